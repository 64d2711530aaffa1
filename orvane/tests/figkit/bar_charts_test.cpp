// bar_chart, classed_bar_chart and the pieces builders put around them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "orvane/figkit/bar_charts.h"
#include "gallery_check.h"

namespace orvane::figkit {
namespace {

// The search resumes one character after the last match's start, so overlapping matches would
// count too.
std::size_t count_of(const std::string& text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Numbering starts at 0, so a label's number is also the index of its bar.
std::vector<std::string> names(std::size_t n, std::string_view stem = "c") {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < n; ++i) out.push_back(std::string(stem) + std::to_string(i));
    return out;
}

// A value count that differs from the label count, a NaN, an infinity or no bars at all gives no
// chart, so no such number can reach a coordinate.
TEST(FigkitBarCharts, RefuseUnusableInput) {
    const std::vector<std::string> two{"a", "b"};
    const std::vector<double> one{1};
    const std::vector<double> with_nan{1, std::nan("")};
    const std::vector<double> with_inf{1, std::numeric_limits<double>::infinity()};
    for (std::span<const double> values : {std::span<const double>(one), std::span<const double>(with_nan),
                                           std::span<const double>(with_inf)}) {
        EXPECT_FALSE(bar_chart(two, values, {}, "", ""));
        EXPECT_FALSE(classed_bar_chart(two, values, {}, "", ""));
    }
    EXPECT_FALSE(bar_chart({}, {}, {}, "", ""));
    EXPECT_FALSE(grouped_bar_chart({}, {}, {}, "", ""));
}

// The plot area runs from y = 44 to 280, whose middle is 162. Zeros alone give no span to scale
// by, so the range has to be made up.
TEST(FigkitBarCharts, AllZerosSitOnTheMiddle) {
    const std::vector<std::string> labels{"a", "b"};
    const std::vector<double> zeros{0, 0};
    for (const auto& svg : {*bar_chart(labels, zeros, {}, "", ""), *classed_bar_chart(labels, zeros, {}, "", "")}) {
        // -1.1 to 1.1: y0 = 162; each bar half a unit high; no zero line.
        EXPECT_EQ(count_of(svg, "y=\"162.0\" width=\"70.0\" height=\"0.5\""), 2u);
        EXPECT_EQ(svg.find("qop-c4"), std::string::npos);
    }
}

TEST(FigkitBarCharts, PositiveBarsRiseFromZero) {
    const std::vector<std::string> labels{"a", "b"};
    const std::vector<double> values{1, 2};
    const std::string svg = *bar_chart(labels, values, {}, "mass (Da)", "Masses");
    // lo -0.1, hi 2.1: y0 = 280 - 236 * 0.1 / 2.2 = 269.3; slot 208, bar 70.
    EXPECT_NE(svg.find("<rect class=\"qop-b\" x=\"153.0\" y=\"162.0\" width=\"70.0\" height=\"107.3\"/>"),
              std::string::npos);
    EXPECT_NE(svg.find("<rect class=\"qop-b\" x=\"361.0\" y=\"54.7\" width=\"70.0\" height=\"214.5\"/>"),
              std::string::npos);
    EXPECT_NE(svg.find("<text class=\"qop-vt\" x=\"188.0\" y=\"157.0\" text-anchor=\"middle\">1</text>"),
              std::string::npos);
    EXPECT_NE(svg.find("<text class=\"qop-t\" x=\"188.0\" y=\"298.0\" text-anchor=\"middle\">a</text>"),
              std::string::npos);
    // No value is below zero here, so no zero line is drawn; the chart with a negative bar has
    // one.
    EXPECT_EQ(svg.find("qop-c4"), std::string::npos);
    // SVG paints later elements on top, so the plot outline has to follow the bars or they would
    // cover it. The axis label and the title close the text.
    EXPECT_TRUE(svg.ends_with("<rect class=\"qop-f\" x=\"84\" y=\"44\" width=\"416\" height=\"236\"/>"
                              "<text class=\"qop-l\" transform=\"translate(16,162.0) rotate(-90)\" "
                              "text-anchor=\"middle\">mass (Da)</text>"
                              "<text class=\"qop-mt\" x=\"84\" y=\"22\">Masses</text>"));
}

// The range -1 to 2 is widened by 5% of its span of 3, which is 0.15. A negative bar starts at the
// zero level and its value label goes 15 below its end: 269.3 + 15 = 284.3.
TEST(FigkitBarCharts, NegativeBarHangsAndTheZeroLineComesLast) {
    const std::vector<std::string> labels{"a", "b", "c"};
    const std::vector<double> values{2, -1, 1};
    const std::string svg = *bar_chart(labels, values, {}, "", "");
    // lo -1.15, hi 2.15: y0 = 280 - 236 * 1.15 / 3.3 = 197.8; the bar of -1 ends at 269.3.
    EXPECT_NE(svg.find("<rect class=\"qop-b\" x=\"257.0\" y=\"197.8\" width=\"70.0\" height=\"71.5\"/>"
                       "<text class=\"qop-vt\" x=\"292.0\" y=\"284.3\" text-anchor=\"middle\">-1</text>"),
              std::string::npos);
    const std::size_t zero_line = svg.find("<path class=\"qop-c4\" d=\"M84,197.8 L500,197.8\"/>");
    ASSERT_NE(zero_line, std::string::npos);
    // The line must come after the last bar to stay visible across them, and before the outline.
    EXPECT_GT(zero_line, svg.rfind("<rect class=\"qop-b\""));
    EXPECT_LT(zero_line, svg.find("<rect class=\"qop-f\""));
}

// A slot is 416 / 12 = 34.7 wide, so the first chart tests the width rule label by label. In the
// second, "1" would fit with ease, so only the count of 13 can suppress it.
TEST(FigkitBarCharts, ValueLabelsOnlyForFewBarsThatFit) {
    std::vector<double> twelve(12, 12345);
    twelve[0] = 1.5;
    const std::string svg12 = *bar_chart(names(12), twelve, {}, "", "");
    EXPECT_EQ(count_of(svg12, "qop-vt"), 1u);  // "1.5" fits, "1.234e+04" does not
    const std::vector<double> thirteen(13, 1);
    EXPECT_EQ(count_of(*bar_chart(names(13), thirteen, {}, "", ""), "qop-vt"), 0u);
}

// Once bars are highlighted, those keep qop-b and the rest turn to qop-b4; with an empty list the
// bars stay qop-b. Index 9 has no bar among four and is ignored.
TEST(FigkitBarCharts, HighlightedBars) {
    const std::vector<double> values{1, 2, 3, 4};
    const std::vector<std::size_t> lit{1, 3, 9};
    const std::string svg = *bar_chart(names(4), values, lit, "", "");
    EXPECT_EQ(count_of(svg, "<rect class=\"qop-b\""), 2u);
    EXPECT_EQ(count_of(svg, "<rect class=\"qop-b4\""), 2u);
    EXPECT_EQ(svg.find("<rect class=\"qop-b4\""), svg.find("<rect class"));  // bar 0 is grey
}

// Even the one-letter labels turn, so the axis reads uniformly. Slots are 416 / 7 = 59.4 wide,
// which puts the first label at 84 + 29.7 = 113.7.
TEST(FigkitBarCharts, OneLongLabelTurnsThemAll) {
    const std::vector<std::string> labels{"a", "b", "c", "d", "e", "f", "a rather long name"};
    const std::vector<double> values(7, 1);
    const std::string svg = *bar_chart(labels, values, {}, "", "");
    EXPECT_EQ(count_of(svg, "rotate(-35)"), 7u);
    // Cut to the 10 characters that hang clear of the figure's bottom.
    EXPECT_NE(svg.find("rotate(-35)\" text-anchor=\"end\" style=\"font-size:12px\">a rathe...</text>"), std::string::npos);
    EXPECT_NE(svg.find("transform=\"translate(113.7,294.0) rotate(-35)\""), std::string::npos);
}

// Very large and very small magnitudes get two decimals and a bare exponent. Zero is a case of its
// own, since it has no exponent. 99999 is still below the switch, so it takes the general format
// and rounds to 1e+05, whereas 0.001 stays plain.
TEST(FigkitBarCharts, ClassedValueTexts) {
    const std::pair<double, const char*> cases[] = {
        {123456, "1.23e5"}, {0, "0"}, {0.0005, "5.00e-4"}, {-0.000456, "-4.56e-4"},
        {99999, "1e+05"},   {0.001, "0.001"}, {2.5, "2.5"}, {1e300, "1.00e300"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(classed_value_text(v), text) << v;
}

TEST(FigkitBarCharts, ClassedBarsLabelsAndLines) {
    const std::vector<std::string> labels{"AA\nx", "Aa", "aa"};
    const std::vector<double> values{0.25, 0.5, 0.25};
    const std::vector<std::string> classes{"qop-b2"};
    const std::string svg = *classed_bar_chart(labels, values, classes, "probability", "");
    // The first rectangle in the text is the first bar, which ties qop-b2 to it and not merely to
    // some bar.
    EXPECT_EQ(svg.find("<rect class"), svg.find("<rect class=\"qop-b2\""));
    EXPECT_EQ(count_of(svg, "<rect class=\"qop-b\""), 2u);
    EXPECT_NE(svg.find(">AA</text>"), std::string::npos);
    EXPECT_NE(svg.find("y=\"298\" text-anchor=\"middle\">AA</text>"), std::string::npos);
    EXPECT_NE(svg.find("y=\"314\" text-anchor=\"middle\">x</text>"), std::string::npos);
    EXPECT_NE(svg.find("style=\"font-size:13px\">0.25</text>"), std::string::npos);

    // Crowded: small labels, every second one staggered, turned categories.
    std::vector<double> many(30, 123456);
    const std::string crowded = *classed_bar_chart(names(30, "category "), many, {}, "", "");
    EXPECT_EQ(count_of(crowded, "style=\"font-size:10px\""), 30u);
    // Turned labels 13.9 x sin 30 = 6.9 apart would overlap: every second bar's only.
    EXPECT_EQ(count_of(crowded, "rotate(-30)"), 15u);
    // 416 / 30 = 13.9 units a slot: floor(23.9 / 6) = 3 characters.
    EXPECT_EQ(count_of(crowded, ">...</text>"), 30u);
}

// There are three genotypes but two shares, and the pairing stops at the shorter list.
TEST(FigkitBarCharts, SmallPieces) {
    const std::vector<std::string> genotypes{"AA", "Aa", "aa"};
    const std::vector<double> shares{0.25, 0.5};
    EXPECT_EQ(value_labels(genotypes, shares), (std::vector<std::string>{"AA 0.25", "Aa 0.5"}));
    const std::vector<LegendEntry> entries{{"qop-b", "ab"}, {"qop-b2", "a<b"}};
    // The row is laid out from the right edge at 500, last entry first. The positions fit 22 units
    // plus 7.4 per character: 500 - 44.2 = 455.8, then 455.8 - 36.8 = 419.0. "a<b" counts as three
    // characters, so its width is taken before escaping.
    EXPECT_EQ(box_legend_row(entries),
              "<rect class=\"qop-b2\" x=\"455.8\" y=\"28\" width=\"12\" height=\"10\"/>"
              "<text class=\"qop-lt\" x=\"471.8\" y=\"38\">a&lt;b</text>"
              "<rect class=\"qop-b\" x=\"419.0\" y=\"28\" width=\"12\" height=\"10\"/>"
              "<text class=\"qop-lt\" x=\"435.0\" y=\"38\">ab</text>");
    EXPECT_EQ(box_legend_row({}), "");
    // The rate is written with four significant digits, 1.234567 becoming 1.235.
    EXPECT_EQ(growth_rate_note(1.234567),
              "; growth settles to lambda = 1.235 per step (the model's growth-rate capability)");
    // x = 292 is the middle of the plot area, 84 + 416 / 2.
    EXPECT_EQ(pair_of_taxa_label(), "<text class=\"qop-lt\" x=\"292\" y=\"326\" text-anchor=\"middle\">pair of "
                                    "taxa</text>");
}

}  // namespace
}  // namespace orvane::figkit

namespace orvane::figkit {
namespace {

TEST(FigkitBarCharts, NegativeBarLeavesRoomForItsLabelBelow) {
    // -2 to 2: both ends widened by 6% of the span, then 5%: -2.464 to 2.464,
    // so the bar at -2 ends at 257.8, leaving room for "-2" under it.
    const std::vector<std::string> labels{"a", "b"};
    const std::vector<double> values{-2, 2};
    const std::vector<std::string> classes{"qop-b", "qop-b4"};
    const std::string svg = *classed_bar_chart(labels, values, classes, "", "");
    // The bar is 236 * 2 / 4.928 = 95.8 high. With the 5% step alone it would reach down to 269.3
    // and leave 10.7 above the bottom at 280 instead of 22.2. On failure the whole drawing is
    // printed.
    EXPECT_NE(svg.find("y=\"162.0\" width=\"70.0\" height=\"95.8\"/>"), std::string::npos) << svg;
}

}  // namespace
}  // namespace orvane::figkit
