// Tests of plot axes, ticks and curve paths.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "qo/figures/curve_plot.h"
#include "qo/figures/plot_axes.h"
#include "qo/figures/svg_document.h"
#include "qo/figures/svg_number.h"
#include "svg_check.h"

namespace qo {
namespace {

// Stands for an axis end that has overflowed.
constexpr double inf = std::numeric_limits<double>::infinity();

// Counts the places where the piece starts, moving on one character after each hit, so overlapping
// matches count too.
std::size_t count(const std::string& text, const std::string& piece) {
    std::size_t n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

TEST(PlotAxisTicks, LinearAndLogarithmic) {
    struct Case {
        double lo, hi;
        bool log;
        std::vector<double> ticks;
    };
    // Ticks stay inside the range: 0 to 13 in steps of 2 ends at 12. An empty or reversed range
    // gives one tick at its low end. On a log axis the ticks are powers of ten, thinned to every
    // third decade when the range is long; 2 to 8 holds no power of ten, so its single tick is the
    // geometric mean, the root of 2 x 8 = 4. The odd 0.6000000000000001 is what 3 x 0.2 gives in
    // doubles.
    const Case cases[] = {
        {0, 1, false, {0, 0.2, 0.4, 0.6000000000000001, 0.8, 1}},
        {-1, 1, false, {-1, -0.5, 0, 0.5, 1}},
        {0, 0, false, {0}},
        {5, 2, false, {5}},
        {0, 13, false, {0, 2, 4, 6, 8, 10, 12}},
        {0.5, 1500, true, {1, 10, 100, 1000}},
        {0.0005, 5e9, true, {1e-3, 1, 1e3, 1e6, 1e9}},
        {2, 8, true, {4}},
    };
    for (const Case& c : cases) {
        // The pixel ends 0 and 1 are mere fillers here; only the data range and the log flag
        // matter to the expected values.
        const std::vector<double> ticks = plot_axis_ticks({c.lo, c.hi, 0, 1, c.log});
        ASSERT_EQ(ticks.size(), c.ticks.size()) << c.lo << ".." << c.hi;
        for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_DOUBLE_EQ(ticks[i], c.ticks[i]) << c.lo << ".." << c.hi;
    }
    // The comparison above treats -0 and 0 as equal, so the sign of the middle tick needs a check
    // of its own; a negative zero could be labelled "-0".
    EXPECT_EQ(std::signbit(plot_axis_ticks({-1, 1, 0, 1, false})[2]), false);
    for (double hi : {1e-300, 1.0, 123.0, 1e300})
        EXPECT_LE(plot_axis_ticks({-1e-300, hi, 0, 1, false}).size(), 12u);
}

TEST(PlotAxisTicks, InfiniteLogEndsStayBounded) {
    // A value near 1.5e308 padded by 1.3 overflows to infinity: the decade
    // count must not overflow, and the ticks stay few.
    for (auto [lo, hi] : {std::pair{1.0, inf}, std::pair{0.0, 10.0}, std::pair{0.0, inf}, std::pair{1e-320, 1.5e308 * 1.3}}) {
        const std::vector<double> ticks = plot_axis_ticks({lo, hi, 0, 1, true});
        EXPECT_GE(ticks.size(), 1u);
        EXPECT_LE(ticks.size(), 7u) << lo << ".." << hi;
    }
}

TEST(DrawPlotAxes, LabelsGridAndNote) {
    std::string svg;
    draw_plot_axes(svg, PlotAxis{0, 1, 96, 504, false}, std::nullopt, std::string(63, 'x'), std::string(34, 'y'),
                   "a < b");
    // The range 0 to 1 has six ticks, and without a y axis each grid line belongs to one of them.
    EXPECT_EQ(count(svg, "<line class=\"qop-g\" x1=\""), 6u);
    EXPECT_NE(svg.find("<line class=\"qop-g\" x1=\"96.0\" y1=\"44\" x2=\"96.0\" y2=\"278\"/>"
                       "<text class=\"qop-t\" x=\"96.0\" y=\"298\" text-anchor=\"middle\">0</text>"),
              std::string::npos);
    // The frame spans the pixel ranges of the plot: 504 - 96 = 408 wide and 278 - 44 = 234 high.
    EXPECT_NE(svg.find("<rect class=\"qop-f\" x=\"96\" y=\"44\" width=\"408\" height=\"234\"/>"), std::string::npos);
    // Cut to the 51 characters the canvas holds, centred left of the plot's middle.
    EXPECT_NE(svg.find("x=\"263.8\" y=\"326\" text-anchor=\"middle\">" + std::string(48, 'x') + "...</text>"),
              std::string::npos);
    // The y label of 34 characters still fits and must come through uncut.
    EXPECT_NE(svg.find("rotate(-90)\" text-anchor=\"middle\">" + std::string(34, 'y') + "</text>"), std::string::npos);
    EXPECT_NE(svg.find("<text class=\"qop-mt\" x=\"96\" y=\"20\">a &lt; b</text>"), std::string::npos);
}

// As librsvg draws them, tick labels at the right end, long axis labels and
// long notes keep their ink on the canvas; short ones stand where they did.
TEST(DrawPlotAxes, TextsStayOnTheCanvas) {
    struct Case {
        const char* name;
        PlotAxis x;
        std::string x_label;
        std::string note;
        std::string kept;  // a text written as before
    };
    const Case cases[] = {
        {"last tick", {0.05, 0.35, 96, 504, false}, "p", "", "x=\"300.0\" y=\"326\" text-anchor=\"middle\">p<"},
        {"long tick", {0, 1.2345e-5, 96, 504, false}, "", "", "x=\"96.0\" y=\"298\" text-anchor=\"middle\">0<"},
        {"x label", {0, 1, 96, 504, false}, "number of Aa heterozygotes, heterozygous individuals", "",
         "x=\"96.0\" y=\"298\" text-anchor=\"middle\">0<"},
        {"long x label", {0, 1, 96, 504, false}, std::string(80, 'W'), "", ""},
        {"note", {0, 1, 96, 504, false}, "", "p_all_dominant = 0.5625;  p_all_recessive = 0.0625", ""},
        {"long note", {0, 1, 96, 504, false}, "", std::string(90, 'n'), ""},
        {"short note", {0, 1, 96, 504, false}, "", "FST = 0.36", "<text class=\"qop-mt\" x=\"96\" y=\"20\">"},
    };
    for (const Case& c : cases) {
        std::string body;
        draw_plot_axes(body, c.x, PlotAxis{0, 1, 278, 44, false}, c.x_label, "y", c.note);
        // The placement check works on a whole document, so the axes are wrapped in one of height
        // 340 first.
        const std::string svg = svg_document("qor-t", "t", "d", body, 340);
        std::ostringstream faults;
        // The checker returns the number of faults and writes their details to the stream, which
        // is printed if the test fails.
        EXPECT_EQ(check::check_text_placement(c.name, svg, faults), 0) << faults.str();
        if (!c.kept.empty()) {
            EXPECT_NE(body.find(c.kept), std::string::npos) << c.name;
        }
    }
}

TEST(CurvePathData, BreaksAtGapsAndSignJumps) {
    const PlotScale x{0, 1, 96, 504, false};
    // The low value maps to the larger pixel, 278, because SVG y grows downwards.
    const PlotScale y{0, 1, 278, 44, false};
    const std::vector<PlotPoint> gap = {{true, 0, 0}, {false, 0.5, 0.5}, {true, 1, 1}};
    // An invalid point ends the current stretch, and the next valid one starts with a new M, so no
    // line crosses the gap.
    EXPECT_EQ(curve_path_data(gap, x, y), "M96.0,278.0 M504.0,44.0");
    const PlotScale ylog{0.1, 10, 278, 44, true};
    const std::vector<PlotPoint> zero = {{true, 0, 1}, {true, 0.5, 0}, {true, 1, 10}};
    // Zero has no place on a log axis and acts as a gap. The value 1 lies halfway between 0.1 and
    // 10 in logarithms, hence (278 + 44) / 2 = 161.
    EXPECT_EQ(curve_path_data(zero, x, ylog), "M96.0,161.0 M504.0,44.0");
    const PlotScale ysym{-5, 5, 278, 44, false};
    // A change of sign across the whole height is taken for a jump, as at a pole, and is not
    // joined.
    EXPECT_EQ(curve_path_data(std::vector<PlotPoint>{{true, 0, 5}, {true, 1, -5}}, x, ysym), "M96.0,44.0 M504.0,278.0");
    // This sign change covers just a fifth of the height, so the line goes on. The value 1 lies at
    // 278 - 0.6 x 234 = 137.6 and -1 at 278 - 0.4 x 234 = 184.4.
    EXPECT_EQ(curve_path_data(std::vector<PlotPoint>{{true, 0, 1}, {true, 1, -1}}, x, ysym), "M96.0,137.6 L504.0,184.4");
    EXPECT_EQ(curve_path_data(std::vector<PlotPoint>{{false, 0, 1}}, x, ysym), "");
}

TEST(CurvePlot, LegendDotsBandsAndMark) {
    std::vector<PlotPoint> thirteen;
    for (int i = 0; i < 13; ++i) thirteen.push_back({true, double(i), double(i * i)});
    const std::vector<Curve> one = {{"a", thirteen}};
    const std::string plain = curve_plot(one, {}, 0, 12, "x", "y", std::nullopt, "", "", false, false);
    EXPECT_EQ(count(plain, "<circle"), 0u);
    EXPECT_EQ(count(plain, "<path class=\"qop-c\""), 1u);
    // A single curve gets no legend; the two curves further down get one entry each.
    EXPECT_EQ(count(plain, "qop-lt"), 0u);
    EXPECT_EQ(count(curve_plot(one, {}, 0, 12, "", "", std::nullopt, "", "", true, false), "<circle class=\"qop-d\""), 13u);
    std::vector<PlotPoint> hundred;
    for (int i = 0; i < 100; ++i) hundred.push_back({true, double(i), double(i)});
    // Dots are limited: a hundred points give 64 circles, not one each.
    EXPECT_EQ(count(curve_plot(std::vector<Curve>{{"h", hundred}}, {}, 0, 99, "", "", std::nullopt, "", "", true, false),
                    "<circle"),
              64u);
    const std::vector<Curve> two = {{"a", thirteen}, {"b", thirteen}};
    const std::string legend = curve_plot(two, {}, 0, 12, "", "", std::nullopt, "", "", false, false);
    EXPECT_EQ(count(legend, "<text class=\"qop-lt\""), 2u);

    // Each band reaches halfway to the neighbouring samples, and one unit of x is 408 / 4 = 102
    // pixels. The first A is thus 1.5 units or 153 pixels wide, B starts at 96 + 2.5 x 102 = 351,
    // and the last A is half a unit, 51 pixels. The sample without a label leaves 1.5 to 2.5
    // unshaded, and A keeps its class when it returns.
    const std::vector<BandMark> bands = {{0, "A"}, {1, "A"}, {2, std::nullopt}, {3, "B"}, {4, "A"}};
    const std::string shaded = curve_plot(one, bands, 0, 4, "", "", std::nullopt, "", "", false, false);
    // x 0..4 maps to 96..504: A from 0 to 1.5, B from 2.5 to 3.5, A from 3.5 to 4.
    EXPECT_NE(shaded.find("<rect class=\"qop-s\" x=\"96.0\" y=\"44\" width=\"153.0\""), std::string::npos);
    EXPECT_NE(shaded.find("<rect class=\"qop-s2\" x=\"351.0\" y=\"44\" width=\"102.0\""), std::string::npos);
    EXPECT_NE(shaded.find("<rect class=\"qop-s\" x=\"453.0\" y=\"44\" width=\"51.0\""), std::string::npos);
    EXPECT_LT(shaded.find(">A</text>"), shaded.find(">B</text>"));

    const std::string marked = curve_plot(one, {}, 0, 12, "", "", MarkPoint{12, 144}, "y = 144 at x = 12", "", false, false);
    EXPECT_NE(marked.find("<circle class=\"qop-m\""), std::string::npos);
    // The mark sits at the right end of the axis, so its label is anchored at its end and runs
    // back to the left.
    EXPECT_NE(marked.find("text-anchor=\"end\">y = 144 at x = 12</text>"), std::string::npos);
}

TEST(CurvePlot, AxisRangesWidenAndTurnLogarithmic) {
    // y 0.01 and 50: a logarithmic y axis; its ticks are powers of ten.
    const std::vector<Curve> wide = {{"w", {{true, 0, 0.01}, {true, 1, 50}}}};
    // On a linear axis from about 0 to 50 no tick would read 0.1, so this label shows that the
    // axis turned logarithmic.
    EXPECT_NE(curve_plot(wide, {}, 0, 1, "", "", std::nullopt, "", "", false, false).find(">0.1</text>"), std::string::npos);
    // x low equal to x high: widened by 10 % and 6 %, no non-finite position.
    clear_svg_nonfinite_mark();
    // The mark is shared state that earlier drawings may have set, so it has to be cleared before
    // this plot is drawn. The returned SVG is not needed: a division by the zero width of 5 to 5
    // would show up in the mark.
    curve_plot(std::vector<Curve>{{"p", {{true, 5, 1}, {true, 5, 2}}}}, {}, 5, 5, "", "", MarkPoint{5, 1}, "m", "", false, true);
    EXPECT_FALSE(take_svg_nonfinite_mark());
}

}  // namespace
}  // namespace qo
