// Melting temperatures: the Wallace rule and nearest-neighbour thermodynamics.
#include <limits>

#include "procedures/sequences/sequence_library.h"
#include "sequence_test_support.h"

namespace orvane::seqtest {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const std::string kExample = "CGTTCCAAAGATGTGGGCATGAGCTTAC";

PyResult wallace(const std::string& seq) { return bio_tm_wallace(s(seq)); }
// The numbers are doubles, so integer literals in the cases are converted before x wraps them. The
// case with a bool for Na therefore has to call the procedure directly.
PyResult nn(const std::string& seq, double na, double c1, double c2) {
    return bio_tm_nearest_neighbor(s(seq), x(na), x(c1), x(c2));
}

// Each A or T adds 2 and each G or C adds 4: ACGTTGCAATGCCGTA has eight of each kind, so 8 x 2 + 8
// x 4 = 48. The result is a whole number and prints without a decimal point. U is refused, not
// read as T.
TEST(SeqMelting, Wallace) {
    run_cases({
        {[] { return wallace("ACGTTGCAATGCCGTA"); }, "{'tm': 48}"},
        {[] { return wallace("A"); }, "{'tm': 2}"},
        {[] { return wallace("T"); }, "{'tm': 2}"},
        {[] { return wallace("G"); }, "{'tm': 4}"},
        {[] { return wallace("C"); }, "{'tm': 4}"},
        {[] { return wallace("ATATATATATATATAT"); }, "{'tm': 32}"},
        {[] { return wallace("acgttgcaatgccgta"); }, "{'tm': 48}"},
        {[] { return wallace("ACGU"); }, "refused: seq must be a DNA sequence of A, C, G and T only"},
        // Bytes that are not UTF-8 are refused like any other letter.
        {[] { return wallace("\xff"); }, "refused: seq must be a DNA sequence of A, C, G and T only"},
        {[] { return wallace("ACG\xff\xffTA"); }, "refused: seq must be a DNA sequence of A, C, G and T only"},
    });
}

// The strand concentrations enter through k = c1 - c2/2, so kExample has k = 12.5 with c2 = 25 and
// k = 25 with c2 = 0, which raises the result from 60.3 to 61.0. GCGCATGCGC is its own reverse
// complement, and there c2 plays no part: 25 and 50 give the same value, although c2 = 50 would
// make k zero for an ordinary sequence. The far negative result for AT is a valid outcome, not a
// refusal.
TEST(SeqMelting, NearestNeighbour) {
    run_cases({
        {[] { return nn(kExample, 50, 25, 25); }, "{'tm': 60.3209194992}"},
        {[] { return nn(kExample, 50, 25, 0); }, "{'tm': 61.0094528446}"},
        {[] { return nn(kExample, 1000, 25, 25); }, "{'tm': 75.8628100788}"},
        {[] { return nn("AT", 50, 25, 0); }, "{'tm': -220.607395073}"},
        {[] { return nn("GCGCATGCGC", 50, 25, 50); }, "{'tm': 40.0189530904}"},
        {[] { return nn("GCGCATGCGC", 50, 25, 25); }, "{'tm': 40.0189530904}"},
        {[] { return nn("ACGTTGCAATGCCGTA", 50, 25, 25); }, "{'tm': 48.4480065184}"},
        {[] { return nn("acgttgcaatgccgta", 50, 25, 25); }, "{'tm': 48.4480065184}"},
    });
}

// With c1 = 25 and c2 = 50, k is 25 - 25 = 0, and the bound is strict, so this is refused. For
// dnac2 a negative number and a non-finite one have separate messages, while Na and dnac1 use one
// message for both. A bool is not accepted as Na, unlike k in the k-mer counts.
TEST(SeqMelting, NearestNeighbourRefusals) {
    run_cases({
        {[] { return nn("A", 50, 25, 25); }, "refused: the sequence needs at least 2 bases"},
        {[] { return nn("AU", 50, 25, 25); }, "refused: seq must be a DNA sequence of A, C, G and T only"},
        {[] { return nn(kExample, 50, 25, 50); }, "refused: dnac1 must exceed dnac2/2 (k = c1 - c2/2 must be positive)"},
        {[] { return nn(kExample, 0, 25, 25); }, "refused: Na must be a positive number"},
        {[] { return nn(kExample, -5, 25, 25); }, "refused: Na must be a positive number"},
        {[] { return nn(kExample, kInf, 25, 25); }, "refused: Na must be a positive number"},
        {[] { return nn(kExample, kNaN, 25, 25); }, "refused: Na must be a positive number"},
        {[] { return nn(kExample, 50, -25, 25); }, "refused: dnac1 must be a positive number"},
        {[] { return nn(kExample, 50, kInf, 25); }, "refused: dnac1 must be a positive number"},
        {[] { return nn(kExample, 50, 25, -1); }, "refused: dnac2 must be zero or positive"},
        {[] { return nn(kExample, 50, 25, kInf); }, "refused: dnac2 must be a finite number"},
        {[] { return nn(kExample, 50, 25, kNaN); }, "refused: dnac2 must be a finite number"},
        {[] { return bio_tm_nearest_neighbor(s(kExample), PyValue::from_bool(true), x(25), x(25)); },
         "refused: Na must be a positive number"},
        // A bad sequence is reported before the numbers.
        {[] { return nn("", 0, 0, -1); }, "refused: seq must be a sequence of letters"},
    });
}

// The routine's unrounded results for the sequences of its own examples.
TEST(SeqMelting, NearestNeighbourRoutine) {
    // Expected values are strings because their length selects the comparison below: the 17
    // characters of the first one mean an exact match, the shorter ones a tolerance. A new
    // five-decimal value must stay within 12 characters.
    const std::vector<std::tuple<std::string, double, double, double, std::string>> cases = {
        {kExample, 50, 25, 25, "60.32091949919129"},
        {"GCGAATTCGC", 100, 500, 0, "39.52727"},
        {"GGGGCCCC", 1000, 1000, 0, "49.98908"},
        {"AAAA", 50, 25, 25, "-77.98477"},
        {"TTAA", 50, 25, 25, "-83.43681"},
        {"AT", 50, 25, 0, "-220.60740"},
    };
    for (const auto& [seq, na, c1, c2, expected] : cases) {
        // This calls the inner routine, not the bio_ procedure, whose result for the first case is
        // cut to 12 significant digits, 60.3209194992, and comes inside a dictionary.
        PyResult r = tm_nearest_neighbor(s(seq), x(na), x(c1), x(c2));
        // ASSERT leaves the test on failure, so r is dereferenced below only when it holds a
        // value.
        ASSERT_TRUE(r) << seq;
        // The first case is known to the last digit, the others to five decimals.
        if (expected.size() > 12) {
            EXPECT_EQ(qo::repr(*r), expected);
        } else {
            // The tolerance is half a unit in the fifth decimal, the most that rounding to five
            // places can move a value.
            EXPECT_NEAR(r->as_float(), std::stod(expected), 5e-6) << seq;
        }
    }
    // Concentrations so small that k is 0: the logarithm's own refusal.
    EXPECT_EQ(procedure_outcome(tm_nearest_neighbor(s("ACGT"), x(50), x(1e-320), x(0))), "refused: math domain error");
}

TEST(SeqMelting, LongestSequence) {
    // Ten letters repeated 10000 times reach the limit of 100000 exactly. Each unit has six A or T
    // and four G or C, so the Wallace value is 10000 x (6 x 2 + 4 x 4) = 280000.
    const std::string longest = repeat("ACGTTGCAAT", 10000);
    // Only success is required of the nearest-neighbour result at this length; its value is not
    // compared.
    PyResult r = nn(longest, 50, 25, 25);
    ASSERT_TRUE(r);
    EXPECT_EQ(procedure_outcome(wallace(longest)), "{'tm': 280000}");
    EXPECT_EQ(procedure_outcome(nn(longest + "A", 50, 25, 25)), "refused: seq: at most 100000 letters");
}

}  // namespace
}  // namespace orvane::seqtest
