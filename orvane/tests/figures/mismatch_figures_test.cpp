// The Hamming and k-mer figures on the solved model.
#include <gtest/gtest.h>

#include "figures/figure_test_support.h"
#include "figures/sequence_builders.h"

namespace orvane::figures {
namespace {

using test::contains;
using test::count_of;
using test::ModelRequest;

// Checks how the Hamming and k-mer figures turn a comparison or a count into shaded letter boxes.
// In the Hamming figure a differing position shades both letters and an equal one gets a bar, so
// ACGT against ACCT gives 2 boxes and 3 bars; case is ignored, and unequal lengths give no figure.
// In the k-mer figure the builder takes the most frequent k-mer from the solved outputs and shades
// the letters it covers. The last k-mer check relies on this by changing that output between
// solving and building.
TEST(MismatchFigures, HammingShadesDifferencesAndJoinsEqualLetters) {
    struct HammingCase {
        const char* seq1;
        const char* seq2;
        bool drawn;
        std::size_t shaded, bars;
    };
    const HammingCase cases[] = {
        {"ACGT", "ACCT", true, 2, 3},
        {"acgt", "ACGT", true, 0, 4},
        {"ACGT", "ACG", false, 0, 0},
    };
    for (const HammingCase& c : cases) {
        ModelRequest model("bio_hamming_distance",
                           std::string(R"({"seq1": ")") + c.seq1 + R"(", "seq2": ")" + c.seq2 + "\"}");
        std::optional<qo::Figure> figure = hamming_figure(model.request);
        ASSERT_EQ(figure.has_value(), c.drawn) << c.seq1 << " " << c.seq2;
        if (!figure) continue;
        EXPECT_EQ(count_of(figure->svg, "<rect class=\"qop-b\""), c.shaded);
        EXPECT_EQ(count_of(figure->svg, "<path class=\"qop-k\""), c.bars);
        EXPECT_EQ(figure->slug, "bio-hamming-distance-alignment");
    }
    // The captions and the numbers in the SVG are checked on one pair: one mismatch in four
    // positions gives p_distance = 1/4 and identity = 3/4.
    ModelRequest differing("bio_hamming_distance", R"({"seq1": "ACGT", "seq2": "ACCT"})");
    std::optional<qo::Figure> figure = hamming_figure(differing.request);
    ASSERT_TRUE(figure);
    EXPECT_TRUE(contains(figure->caption, "Two aligned sequences of 4 letters")) << figure->caption;
    EXPECT_TRUE(contains(figure->svg, "mismatches = 1, p_distance = 0.25, identity = 0.75")) << figure->svg;
}

TEST(MismatchFigures, KmerShadesEveryOccurrence) {
    struct KmerCase {
        std::string inputs;
        std::size_t shaded;
        std::vector<std::string> parts;
    };
    // Occurrences may overlap, and a letter covered twice is shaded once. In AAAA, AA starts at
    // positions 1, 2 and 3, which makes three occurrences but four boxes. In ATATAT, AT occurs
    // three times against two for TA and covers all six letters. The 45 C also check that a later
    // row is numbered from 31.
    const KmerCase cases[] = {
        {R"({"seq": "AAAA", "k": 2})", 4, {"Counting 2-mers along a sequence", "the most frequent being AA (3 times"}},
        {R"({"seq": "ATATAT", "k": 2})", 6, {"the most frequent being AT (3 times"}},
        {R"({"seq": ")" + std::string(45, 'C') + R"(", "k": 3})", 45, {">31<"}},
    };
    for (const KmerCase& c : cases) {
        ModelRequest model("bio_kmer_counts", c.inputs);
        std::optional<qo::Figure> figure = kmer_figure(model.request);
        ASSERT_TRUE(figure) << c.inputs;
        EXPECT_EQ(figure->slug, "bio-kmer-counts-sequence");
        EXPECT_EQ(count_of(figure->svg, "<rect class=\"qop-b\""), c.shaded) << c.inputs;
        for (const std::string& part : c.parts)
            EXPECT_TRUE(contains(figure->svg, part) || contains(figure->title, part) || contains(figure->caption, part))
                << c.inputs << ": " << part;
    }
    // A most frequent k-mer of another length shades nothing but keeps the figure.
    ModelRequest model("bio_kmer_counts", R"({"seq": "AAAA", "k": 2})");
    // AAA does occur in AAAA, so the missing shading comes from its length of 3 against k = 2 and
    // not from a failed search. Were no output named most_frequent, AA would stay and the count
    // below would be 4, so the test cannot pass by skipping the edit.
    for (qo::OutputValue& value : model.solved.values)
        if (value.symbol == "most_frequent") value.value = qo::json::Value::string("AAA");
    std::optional<qo::Figure> figure = kmer_figure(model.request);
    ASSERT_TRUE(figure);
    EXPECT_EQ(count_of(figure->svg, "<rect class=\"qop-b\""), 0u);
}

}  // namespace
}  // namespace orvane::figures
