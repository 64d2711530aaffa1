// Tests of the category bar chart.
#include "qo/figures/bar_chart.h"

#include <gtest/gtest.h>

#include "figures/live_figure.h"
#include "qo/figures/svg_number.h"

namespace qo {
namespace {

std::size_t count(const std::string& text, const std::string& piece) {
    std::size_t n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

std::string chart(std::vector<std::vector<std::optional<double>>> series_values, std::size_t categories,
                  std::vector<std::size_t> highlighted = {}) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < categories; ++i) names.push_back("category" + std::to_string(i));
    std::vector<BarSeries> series;
    for (std::size_t j = 0; j < series_values.size(); ++j) series.push_back({"s" + std::to_string(j), series_values[j]});
    return category_bar_chart(names, series, highlighted, "x", "y", "");
}

// The tick labels of the value axis, top to bottom order as written.
std::vector<std::string> tick_labels(const std::string& svg) {
    std::vector<std::string> labels;
    const std::string open = "text-anchor=\"end\">";
    for (std::size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at + 1)) {
        const std::size_t from = at + open.size();
        const std::size_t end = svg.find('<', from);
        if (end != std::string::npos && svg.compare(end, 7, "</text>") == 0) labels.push_back(svg.substr(from, end - from));
    }
    return labels;
}

TEST(CategoryBarChart, EmptyInputsDrawNothing) {
    EXPECT_EQ(category_bar_chart({}, std::vector<BarSeries>{{"a", {1.0}}}, {}, "x", "y", "n"), "");
    EXPECT_EQ(chart({{std::nullopt, std::nullopt}}, 2), "");
}

TEST(CategoryBarChart, ValueAxisAndBaselines) {
    // 3, 5, 4: linear -0.3..5.3, bars rising from y(0) = 278 - 234 * 0.3 / 5.6.
    const std::string linear = chart({{3.0, 5.0, 4.0}}, 3);
    EXPECT_NE(linear.find("y=\"56.5\" width=\"59.0\" height=\"208.9\"/>"), std::string::npos) << linear;
    // 0.001 and 100: logarithmic, bars from the bottom of the plot.
    const std::string log = chart({{0.001, 100.0}}, 2);
    EXPECT_EQ(tick_labels(log), (std::vector<std::string>{"0.001", "0.01", "0.1", "1", "10", "100"}));
    EXPECT_EQ(count(log, "<rect class=\"qop-b\""), 2u);
    // 0.001 and 10 (ratio exactly 10000): linear from -0.6 to 10.6.
    EXPECT_EQ(tick_labels(chart({{0.001, 10.0}}, 2)).front(), "0");
    // All zero: -1.12..1.12, bars 0.5 high at y(0) = 161.
    const std::string zeros = chart({{0.0, 0.0}}, 2);
    EXPECT_EQ(count(zeros, "y=\"161.0\" width=\"59.0\" height=\"0.5\"/>"), 2u);
    // A negative value hangs from the baseline; its label is 13 under it.
    const std::string negative = chart({{-2.0, 2.0}}, 2);
    EXPECT_NE(negative.find("<text class=\"qop-bt\" x=\"198.0\" y=\"278.5\" text-anchor=\"middle\">-2</text>"),
              std::string::npos)
        << negative;
    // A tall bar's label is held at y 55.
    EXPECT_NE(linear.find("y=\"55.0\" text-anchor=\"middle\">5</text>"), std::string::npos);
    // Entries past the last category take part in the range but draw nothing.
    EXPECT_EQ(tick_labels(chart({{0.001, 100.0, 1e9}}, 2)).back(), "1e+09");
    EXPECT_EQ(count(chart({{0.001, 100.0, 1e9}}, 2), "<rect class=\"qop-b\""), 2u);
}

TEST(CategoryBarChart, LabelsClassesAndLegend) {
    std::vector<std::optional<double>> eight(8, 1.0), nine(9, 1.0);
    EXPECT_EQ(count(chart({eight, eight}, 8), "qop-bt"), 16u);
    EXPECT_EQ(count(chart({nine, nine}, 9), "qop-bt"), 0u);
    std::vector<std::optional<double>> thirty(30, 1.0);
    const std::string many = chart({thirty}, 30);
    EXPECT_EQ(count(many, "y=\"298\" text-anchor=\"middle\">"), 10u);
    EXPECT_EQ(count(many, ">cat...</text>"), 10u);
    const std::string lit = chart({{1.0, 2.0, 3.0, 4.0}}, 4, {1, 3});
    EXPECT_EQ(count(lit, "<rect class=\"qop-b\""), 2u);
    EXPECT_EQ(count(lit, "<rect class=\"qop-b4\""), 2u);
    EXPECT_EQ(count(chart({{1.0, 2.0}, {1.0, 2.0}}, 2, {1}), "<rect class=\"qop-b4\""), 0u);
    const std::string five = chart({{1.0}, {2.0}, {3.0}, {4.0}, {5.0}}, 1);
    EXPECT_EQ(count(five, "<rect class=\"qop-b\" x="), 2u + 1u);  // two bars and the legend box of series 5
    EXPECT_EQ(count(five, "<text class=\"qop-lt\""), 4u);
    EXPECT_EQ(five.find(">s0</text>"), std::string::npos);
    EXPECT_LT(five.find(">s4</text>"), five.find(">s1</text>"));
}

TEST(CategoryBarChart, ValuesNearTheLargestDoubleMarkTheFigure) {
    // -1e308 and 1e308 widen the linear axis to infinite ends: the positions
    // are not finite, the writer marks the figure and it is not shown.
    clear_svg_nonfinite_mark();
    const std::string body = chart({{-1e308, 1e308}}, 2);
    EXPECT_EQ(body.find("nan"), std::string::npos);
    std::vector<Figure> live;
    push_live_figure("", "k", live, "bars", FigureDraft{"t", body, "c"});
    EXPECT_TRUE(live.empty());
    push_live_figure("", "k", live, "bars", FigureDraft{"t", chart({{1.0, 2.0}}, 2), "c"});
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0].slug, "k-live-1");
}

}  // namespace
}  // namespace qo
