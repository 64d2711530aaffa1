// Tests of the aligned DNA reader and sequence diversity.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "genetics_test_util.h"
#include "qo/py/methods.h"
#include "procedures/genetics/aligned_dna.h"
#include "orvane/procedures/genetics/genetics_procedures.h"
#include "procedures/genetics/harmonic_sum.h"
#include "qo/py/builtins.h"

namespace {

using namespace genetics_test;
using namespace orvane;

// The sample as a list text "['ACGT', 'ACGA']", or the refusal.
std::string sample_text(const std::vector<PyValue>& seqs) {
    std::string out = "[";
    // The length test picks the separator: while out holds only the opening bracket no comma is
    // written, afterwards one precedes each item. An empty list gives "[]".
    for (const PyValue& s : seqs) out += (out.size() > 1 ? ", '" : "'") + std::string(s.str()) + "'";
    return out + "]";
}

// Runs the reader and turns its outcome into one comparable string. The parameter least is the
// smallest number of sequences to accept, which lets the tests try the limits 2 and 4 without
// going through the procedures.
std::string read(const PyValue& seqs, int64_t least) {
    auto sample = genetics::check_aligned_dna(seqs, least);
    if (!sample) return "refused: " + sample.error().message;
    std::vector<PyValue> seq_values;
    // The sequences are taken back out of the sample by index, so the text shows what the reader
    // stored, upper-case letters included, and not what was passed in.
    for (size_t i = 0; i < sample->count; ++i) seq_values.push_back(S(sample->sequence(i)));
    return sample_text(seq_values);
}

std::string diversity(std::string_view seqs) { return procedure_outcome(bio_nucleotide_diversity(S(seqs))); }
// The option must be false here and true in tajima below; the opposite values give an error
// instead of a result.
std::string watterson(std::string_view seqs) { return procedure_outcome(bio_watterson_theta(S(seqs), B(false))); }
std::string tajima(std::string_view seqs) { return procedure_outcome(bio_tajima_d(S(seqs), B(true))); }

// The rows fix the order of the checks: type, then number of sequences, then letters, then equal
// lengths. "AC-T" alone is refused for its count although it has a gap, and "AC-T ACG" for its
// letters although the lengths differ too.
TEST(GeneticsAlignedDna, ReaderRefusalsInOrder) {
    const struct {
        PyValue seqs;
        int64_t least;
        std::string expected;
    } cases[] = {
        {I(5), 2, "refused: give the aligned sequences separated by spaces"},
        {S(""), 2, "refused: at least 2 sequences are needed"},
        {S(" \t\n "), 2, "refused: at least 2 sequences are needed"},
        {S("ACGT ACGT"), 4, "refused: at least 4 sequences are needed"},
        {S("AC-T"), 2, "refused: at least 2 sequences are needed"},
        {S("ACGT AC-T"), 2, "refused: sequences must be DNA (A, C, G, T) without gaps"},
        {S("ACGT ACGN"), 2, "refused: sequences must be DNA (A, C, G, T) without gaps"},
        {S("AC-T ACG"), 2, "refused: sequences must be DNA (A, C, G, T) without gaps"},
        {S("ACGT AÇGT"), 2, "refused: sequences must be DNA (A, C, G, T) without gaps"},
        {S("ACGT ACG"), 2, "refused: the sequences must be aligned (equal lengths)"},
        {S("\tacgt\n ACGT  aCgT "), 2, "['ACGT', 'ACGT', 'ACGT']"},
    };
    for (const auto& c : cases) EXPECT_EQ(read(c.seqs, c.least), c.expected) << qo::repr(c.seqs);
}

// The reader cuts ASCII text itself; it must cut exactly where the
// runtime's str.split() does, for every ASCII character.
TEST(GeneticsAlignedDna, AsciiSplitIsTheRuntimes) {
    // Each character is placed between AC and GT. If it is a blank, two sequences of length 2 come
    // out. Otherwise the text stays one piece and is refused for its count before its letters are
    // examined, so letters, digits and punctuation all expect the same refusal.
    for (int c = 0; c < 128; ++c) {
        // Appending a char keeps character 0 inside the string, where a C string would end at it.
        const std::string text = std::string("AC") + static_cast<char>(c) + "GT";
        const auto pieces = qo::call_method(S(text), "split", {});
        // The expectation comes from the runtime's own split, not from a list of blanks kept here.
        const bool blank = pieces->list().items.size() == 2;
        EXPECT_EQ(read(S(text), 2), blank ? "['AC', 'GT']" : "refused: at least 2 sequences are needed") << c;
    }
}

// The three sequences differ in 1, 2 and 1 places, 4 differences over 3 pairs. The result stays a
// Fraction in lowest terms, so no rounding enters before the procedures turn it into a float.
TEST(GeneticsAlignedDna, PairwiseDifferencesIsAnExactFraction) {
    // The sample is dereferenced without a check, so this helper must be given text the reader
    // accepts.
    auto k_of = [](std::string_view text) {
        auto sample = genetics::check_aligned_dna(S(text), 2);
        return procedure_outcome(genetics::pairwise_differences(*sample));
    };
    EXPECT_EQ(k_of("AAAA AAAT AATT"), "Fraction(4, 3)");
    EXPECT_EQ(k_of("acgt  ACGT"), "Fraction(0, 1)");
    EXPECT_EQ(k_of("ACGT TGCA"), "Fraction(4, 1)");
}

// The site-count forms of k and S against their pairwise and column-set
// definitions, on random samples of every small shape.
TEST(GeneticsAlignedDna, SiteCountsEqualTheDefinitions) {
    // A fixed seed gives the same samples in every run, so a failure can be repeated; the text
    // printed with it is the whole sample.
    std::mt19937 rng(7);
    for (int trial = 0; trial < 200; ++trial) {
        // Samples have 2 to 8 sequences of 1 to 9 letters, drawn from the first 1 to 4 letters of
        // ACGT. An alphabet of one letter yields samples without any difference, which covers k =
        // 0 and S = 0.
        const size_t n = 2 + rng() % 7;
        const size_t length = 1 + rng() % 9;
        const size_t alphabet = 1 + rng() % 4;
        std::vector<std::string> seqs(n);
        std::string text;
        for (auto& s : seqs) {
            for (size_t j = 0; j < length; ++j) s += "ACGT"[rng() % alphabet];
            text += s + " ";
        }
        // Counts the differing places over all pairs i < j directly, the slow definition the site
        // counts must equal.
        int64_t total = 0;
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 1; j < n; ++j)
                for (size_t x = 0; x < length; ++x) total += seqs[i][x] != seqs[j][x];
        // A column segregates when it holds more than one distinct letter; three or four letters
        // still count as one site.
        int64_t segregating = 0;
        for (size_t x = 0; x < length; ++x) {
            std::set<char> column;
            for (const auto& s : seqs) column.insert(s[x]);
            segregating += column.size() > 1;
        }
        const auto sample = *genetics::check_aligned_dna(S(text), 2);
        // The divisor is the number of pairs. It is at least 1 because n is at least 2, and n(n -
        // 1) is even, so the integer division loses nothing.
        const qo::BigRational expected = qo::BigRational::from_big(total, static_cast<long>(n * (n - 1) / 2));
        EXPECT_EQ(genetics::pairwise_differences(sample)->fraction(), expected) << text;
        EXPECT_EQ(genetics::segregating_sites(sample)->as_int(), segregating) << text;
    }
}

// The fixed-point harmonic sums against math.fsum over the listed terms.
TEST(GeneticsDiversity, HarmonicSumsAreFsums) {
    std::mt19937 rng(11);
    // Fixed lengths cover the shortest sums and the longest ones: a sample of 100,000 sequences
    // needs the sum up to 99,999. The random ones add lengths from 1 to 5000.
    std::vector<int64_t> lasts{1, 2, 3, 10, 99999, 100000};
    for (int i = 0; i < 40; ++i) lasts.push_back(1 + static_cast<int64_t>(rng() % 5000));
    for (int64_t last : lasts) {
        for (bool squared : {false, true}) {
            std::vector<PyValue> terms;
            // The square is exact in a double, as 100000^2 = 1e10 is below 2^53, so each term is
            // rounded once, in the division.
            for (int64_t i = 1; i <= last; ++i) terms.push_back(F(1.0 / (squared ? double(i) * double(i) : double(i))));
            const auto expected = qo::math_fsum(PyValue::new_list(std::move(terms)));
            const auto got = genetics::harmonic_fsum(last, squared);
            // Exact equality is intended: the sums must agree to the last bit, not within a
            // tolerance.
            EXPECT_EQ(got->as_float(), expected->as_float()) << last << (squared ? " squared" : "");
        }
    }
}

TEST(GeneticsDiversity, WorkedExamplesAndEdgeCases) {
    // For the Watterson example S = 2 and the harmonic sum for three sequences is 1 + 1/2, so
    // theta = 1.3333, and a quarter of that per site. In the first Tajima row k = 10 / 6 = 1.667
    // exceeds S / a = 3 / 1.8333 = 1.636, so D is positive; in the singleton row k = 0.5 is below
    // 1 / 1.8333 = 0.545, so D is negative.
    const Case cases[] = {
        {"diversity example", [] { return bio_nucleotide_diversity(S("AAAA AAAT AATT")); },
         "{'k': 1.3333333333333333, 'pi': 0.3333333333333333}"},
        {"diversity identical", [] { return bio_nucleotide_diversity(S("ACGT ACGT ACGT")); }, "{'k': 0.0, 'pi': 0.0}"},
        {"diversity one", [] { return bio_nucleotide_diversity(S("ACGT")); },
         "refused: at least 2 sequences are needed"},
        {"watterson example", [] { return bio_watterson_theta(S("AAAA AAAT AATT"), B(false)); },
         "{'S': 2, 'theta': 1.33333333333, 'theta_site': 0.333333333333}"},
        {"watterson pair", [] { return bio_watterson_theta(S("ACGT ACGA"), B(false)); },
         "{'S': 1, 'theta': 1.0, 'theta_site': 0.25}"},
        {"watterson identical", [] { return bio_watterson_theta(S("ACGT ACGT"), B(false)); },
         "{'S': 0, 'theta': 0.0, 'theta_site': 0.0}"},
        {"watterson four letters", [] { return bio_watterson_theta(S("A C G T"), B(false)); },
         "{'S': 1, 'theta': 0.545454545455, 'theta_site': 0.545454545455}"},
        {"tajima example", [] { return bio_tajima_d(S("AAAAAA AAAAAT AAAATT AAATTT"), B(true)); },
         "{'D': 0.167655795034, 'k': 1.66666666667}"},
        {"tajima singleton",
         [] { return bio_tajima_d(S("ACGTACGTAA ACGTACGTAA ACGTACGTAA TCGTACGTAA"), B(true)); },
         "{'D': -0.612372435696, 'k': 0.5}"},
        {"tajima three", [] { return bio_tajima_d(S("AAAT AAAA AAAA"), B(true)); },
         "refused: at least 4 sequences are needed"},
        {"tajima monomorphic", [] { return bio_tajima_d(S("ACGT ACGT ACGT ACGT"), B(true)); },
         "refused: Tajima's D needs at least one segregating site"},
        {"tajima gap first", [] { return bio_tajima_d(S("AC-T ACGT ACGT ACGT"), B(true)); },
         "refused: sequences must be DNA (A, C, G, T) without gaps"},
    };
    for (const auto& c : cases) EXPECT_EQ(procedure_outcome(c.call()), c.expected) << c.label;
}

// The upper-case diversity and Tajima samples are also rows of the worked examples, so their
// actual values are checked there and only the agreement is checked here.
TEST(GeneticsDiversity, LowerCaseReadsAsUpperCase) {
    EXPECT_EQ(diversity("aaaa aaat aatt"), diversity("AAAA AAAT AATT"));
    EXPECT_EQ(watterson("aaaa aaat aatt"), watterson("AAAA AAAT AATT"));
    EXPECT_EQ(tajima("aaaaaa aaaaat aaaatt aaattt"), tajima("AAAAAA AAAAAT AAAATT AAATTT"));
}

// Both samples are acceptable in themselves; the second has four sequences and one segregating
// site. The option value is therefore the only cause of the outcome, which is an error and not a
// refusal.
TEST(GeneticsDiversity, HiddenOptionsTakeOnlyTheRunnersValue) {
    EXPECT_EQ(procedure_outcome(bio_watterson_theta(S("ACGT ACGA"), B(true))),
              "error: Other(\"unsupported value of the option harmonic_to_n\")");
    EXPECT_EQ(procedure_outcome(bio_tajima_d(S("AAAT AAAA AAAA AAAA"), B(false))),
              "error: Other(\"unsupported value of the option sqrt_denominator\")");
}

// 100,000 one-letter sequences: 40,000 A, 30,000 C, 20,000 G, 10,000 T. The
// differing pairs are (n^2 - sum c^2) / 2 = 3.5e9 of n(n-1)/2 pairs.
TEST(GeneticsDiversity, LargestSampleOfOneLetterSequences) {
    std::string text;
    for (int i = 0; i < 100000; ++i) {
        text += i < 40000 ? 'A' : i < 70000 ? 'C' : i < 90000 ? 'G' : 'T';
        text += ' ';
    }
    const auto sample = *genetics::check_aligned_dna(S(text), 2);
    // Both numbers exceed the signed 32-bit range, so the pair counts need 64-bit arithmetic.
    EXPECT_EQ(genetics::pairwise_differences(sample)->fraction(),
              qo::BigRational::from_big(3500000000, 4999950000));
    // With a single site, pi equals k.
    EXPECT_EQ(diversity(text), "{'k': 0.7000070000700007, 'pi': 0.7000070000700007}");
    // The first eight characters end just after the value of S: four letters in one column still
    // make one site.
    EXPECT_EQ(procedure_outcome(bio_watterson_theta(S(text), B(false))).substr(0, 8), "{'S': 1,");
    EXPECT_TRUE(bio_tajima_d(S(text), B(true)).has_value());
}

// Every third letter from index 0 is changed, 33333 of 99999, so k = 33333 for the only pair and
// pi is exactly one third.
TEST(GeneticsDiversity, LongestPairOfSequences) {
    std::string a(99999, 'A');
    std::string b = a;
    for (size_t i = 0; i < b.size(); i += 3) b[i] = 'G';
    EXPECT_EQ(diversity(a + " " + b), "{'k': 33333.0, 'pi': 0.3333333333333333}");
}

}  // namespace
