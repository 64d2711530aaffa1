// The aligned-sample figure: markers, row labels, cell classes, caption,
// height, the sample limits and escaped letters.
#include "orvane/figkit/aligned_sample.h"

#include <gtest/gtest.h>

#include "kit_request.h"

namespace orvane::figkit {
namespace {

// Builds a request whose one input is the text seqs. The request lives only for this call, while
// the figure is returned by value. "Tail." is a fixed ending that the caption check can look for.
std::optional<qo::Figure> sample_figure(const std::string& seqs, std::span<const LabelRow> rows = {}) {
    test::KitRequest held(orvane::pack(), "bio_nucleotide_diversity", {test::text_input("seqs", seqs)});
    return aligned_sample_figure(held.request(), "Aligned sample", rows, "Tail.");
}

// Pieces are compared byte for byte, so attribute order and the number of decimals in a coordinate
// matter to these tests.
bool holds(const std::string& svg, const std::string& piece) { return svg.find(piece) != std::string::npos; }

// Columns are 30 apart from x = 60 and rows 34 apart from y = 30. The sequences differ at the
// fourth letter, so the site's cells start at 60 + 3 * 30 = 150 and its marker is centred at 164.
TEST(AlignedSample, TwoSequencesWithOneSegregatingSite) {
    const LabelRow rows[] = {{"returned:", "pi = 0.25"}};
    const auto figure = sample_figure("ACGT ACGA", rows);
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->kind, "sample");
    const std::string& svg = figure->svg;
    EXPECT_TRUE(holds(svg, "<text class=\"qop-bt\" x=\"164.0\" y=\"22\" text-anchor=\"middle\">s</text>"));
    // The first and the last match coincide, so there is exactly one marker.
    EXPECT_EQ(svg.find(">s</text>"), svg.rfind(">s</text>"));
    EXPECT_TRUE(holds(svg, "<text class=\"qop-t\" x=\"52\" y=\"49.8\" text-anchor=\"end\" style=\"font-size:12px\">1</text>"));
    EXPECT_TRUE(holds(svg, "<text class=\"qop-t\" x=\"52\" y=\"83.8\" text-anchor=\"end\" style=\"font-size:12px\">2</text>"));
    // In the site's column the first sequence gets qop-b4 and the differing second one qop-b; the
    // matching first column stays qop-f.
    EXPECT_TRUE(holds(svg, "<rect class=\"qop-b4\" x=\"150.0\" y=\"30.0\""));
    EXPECT_TRUE(holds(svg, "<rect class=\"qop-b\" x=\"150.0\" y=\"64.0\""));
    EXPECT_TRUE(holds(svg, "<rect class=\"qop-f\" x=\"60.0\" y=\"64.0\""));
    EXPECT_TRUE(holds(svg, "<text class=\"qop-lt\" x=\"16\" y=\"114.0\">returned:</text>"));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and ignores whatever follows "Tail.".
    EXPECT_EQ(figure->caption.rfind("A sample of 2 aligned sequences; the 1 segregating sites (marked s, read from "
                                    "the sample) are shaded where a sequence differs from the first. Tail.",
                                    0),
              0u);
    EXPECT_TRUE(holds(svg, "viewBox=\"0 0 520 134\"") || holds(svg, "height=\"134\""));
}

// The comma separates sequences just as the space does elsewhere, and letters are compared without
// regard to case.
TEST(AlignedSample, CaseFoldedEqualSequencesHaveNoSites) {
    const auto figure = sample_figure("acgt,ACGT");
    ASSERT_TRUE(figure);
    EXPECT_FALSE(holds(figure->svg, ">s</text>"));
    EXPECT_FALSE(holds(figure->svg, "class=\"qop-b\""));
    EXPECT_FALSE(holds(figure->svg, "class=\"qop-b4\""));
    EXPECT_TRUE(holds(figure->caption, "the 0 segregating sites"));
    EXPECT_TRUE(holds(figure->svg, "height=\"120\""));  // never below 120
}

// Tries both sides of the limits: 12 sequences pass and 13 do not, 40 letters pass and 41 do not.
// A lone sequence or unequal lengths also give no figure.
TEST(AlignedSample, SamplesOutsideTheLimitsGiveNoFigure) {
    std::string thirteen;
    for (int i = 0; i < 13; ++i) thirteen += "ACGT ";
    std::string twelve;
    for (int i = 0; i < 12; ++i) twelve += "ACGT ";
    const std::string forty = std::string(40, 'A') + " " + std::string(40, 'C');
    const std::string forty_one = std::string(41, 'A') + " " + std::string(41, 'C');
    EXPECT_FALSE(sample_figure("ACGT"));
    EXPECT_FALSE(sample_figure(thirteen));
    EXPECT_FALSE(sample_figure("ACG ACGT"));
    EXPECT_FALSE(sample_figure(forty_one));
    EXPECT_TRUE(sample_figure(twelve));
    const auto wide = sample_figure(forty);
    ASSERT_TRUE(wide);
    // Forty columns of 11 span 440, from x = 60 to 500. The gap of 2 between cells is the same as
    // at pitch 30.
    EXPECT_TRUE(holds(wide->svg, "width=\"9.0\" height=\"9.0\""));  // pitch 11
    // This request has a whole number and no seqs text, so there is no sample to draw.
    test::KitRequest number(orvane::pack(), "bio_ne_sex_ratio", {{"N_m", qo::InputValue::Integer{3}}});
    EXPECT_FALSE(aligned_sample_figure(number.request(), "t", {}, ""));
}

// Left raw, these letters would break the SVG markup. The strings differ only in the fourth
// letter, & against T, which makes one site.
TEST(AlignedSample, LettersAreEscaped) {
    const auto figure = sample_figure("A<G& A<GT");
    ASSERT_TRUE(figure);
    EXPECT_TRUE(holds(figure->svg, ">&lt;</text>"));
    EXPECT_TRUE(holds(figure->svg, ">&amp;</text>"));
    EXPECT_FALSE(holds(figure->svg, "><</text>"));
    EXPECT_FALSE(holds(figure->svg, ">&</text>"));
    EXPECT_TRUE(holds(figure->caption, "the 1 segregating sites"));
}

}  // namespace
}  // namespace orvane::figkit
