// The codon and reading-frame figures on the solved model.
#include <gtest/gtest.h>

#include "figures/figure_test_support.h"
#include "figures/sequence_builders.h"

namespace orvane::figures {
namespace {

using test::contains;
using test::count_of;
using test::ModelRequest;

// Checks how a sequence is split into codons with their amino acids, and where the longest open
// reading frame is placed in it. Each case solves the model first and then gives the request to
// codon_figure or orf_figure, which combine the input letters with the returned protein or length.
// A case that should not be drawn ends at the comparison with drawn, before the optional is read.
// Expected texts may stand in the SVG or in the caption, so either place satisfies a part.
TEST(CodonFigures, CodonsCarryTheirAminoAcids) {
    struct CodonCase {
        const char* inputs;
        bool drawn;
        std::size_t codons;
        std::vector<std::string> parts;
    };
    // ATGGCC is ATG and GCC, which read M and A. The 24 letters of the second case make eight
    // codons, and its last, TGA, appears as * because stops is "show". Two letters make no codon
    // and so no figure.
    const CodonCase cases[] = {
        {R"({"seq": "ATGGCC", "stops": "show"})", true, 2, {">M</text>", ">A</text>", "protein = MA, length = 2"}},
        {R"({"seq": "ATGGCCATTGTAATGGGCCGCTGA", "stops": "show"})", true, 8, {">*</text>", ">8</text>"}},
        {R"({"seq": "AT", "stops": "show"})", false, 0, {}},
        {R"({"seq": ")" "ATG" "GCCGCCGCCGCCGCCGCCGCCGCCGCCGCCGCCGCCGCCGCCGCCGCCGCCGCCGCCG" R"(", "stops": "show"})", false, 0, {}},
    };
    for (const CodonCase& c : cases) {
        ModelRequest model("bio_translation", c.inputs);
        std::optional<qo::Figure> figure = codon_figure(model.request);
        ASSERT_EQ(figure.has_value(), c.drawn) << c.inputs;
        if (!figure) continue;
        EXPECT_EQ(figure->slug, "bio-translation-codons");
        EXPECT_EQ(count_of(figure->svg, "style=\"font-size:11px\">"), c.codons) << c.inputs;
        for (const std::string& part : c.parts)
            EXPECT_TRUE(contains(figure->svg, part) || contains(figure->caption, part)) << c.inputs << ": " << part;
    }
}

TEST(CodonFigures, AnIncompleteCodonIsLeftOut) {
    // The model refuses 7 letters; the figure, given them, draws 6.
    ModelRequest model("bio_translation", R"({"seq": "ATGGCC", "stops": "show"})");
    for (qo::NamedInput& input : model.inputs)
        if (input.name == "seq") input.value = qo::InputValue(qo::InputValue::Text{"ATGGCCA"});
    std::optional<qo::Figure> figure = codon_figure(model.request);
    ASSERT_TRUE(figure);
    // There is one box for each letter drawn. Seven letters hold two whole codons, so the boxes
    // end at six and the trailing A gets none.
    EXPECT_EQ(count_of(figure->svg, "<rect class="), 6u);
}

TEST(CodonFigures, FrameIsTheLeftmostAtgOfTheReturnedLength) {
    struct FrameCase {
        const char* seq;
        bool drawn;
        std::vector<std::string> parts;
    };
    // The returned length counts the stop codon: ATG AAA TTT GGG TAA is 15 letters but only four
    // amino acids. In the second sequence ATG TAA is 6 letters and ATG AAA CCC TGA is 12, so the
    // builder must pass over the first ATG, whose frame does not have the returned length. A
    // sequence without ATG has no frame to draw.
    const FrameCase cases[] = {
        // length 12 from the ATG at 2: M K F G, then TAA
        {"CCATGAAATTTGGGTAACC", true, {"the model's translation of that frame, MKFG.", "length_nt = 15"}},
        // the first ATG closes after 6 letters, the longest frame starts at the second
        {"ATGTAAATGAAACCCTGA", true, {"length_nt = 12", "translation of that frame, MKP."}},
        {"CCCCCCCC", false, {}},
    };
    for (const FrameCase& c : cases) {
        ModelRequest model("bio_longest_orf", std::string(R"({"seq": ")") + c.seq + "\"}");
        std::optional<qo::Figure> figure = orf_figure(model.request);
        ASSERT_EQ(figure.has_value(), c.drawn) << c.seq;
        if (!figure) continue;
        EXPECT_EQ(figure->slug, "bio-longest-orf-orf");
        // One box belongs to the legend and three to the letters of the chosen ATG. Marking the
        // other ATG of the second sequence as well would give seven.
        EXPECT_EQ(count_of(figure->svg, "<rect class=\"qop-b2\""), 4u);  // legend and the start codon
        for (const std::string& part : c.parts)
            EXPECT_TRUE(contains(figure->svg, part) || contains(figure->caption, part)) << c.seq << ": " << part;
    }
}

}  // namespace
}  // namespace orvane::figures
