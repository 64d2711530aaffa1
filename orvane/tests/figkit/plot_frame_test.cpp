// Axis ranges and ticks, the frame's grid and titles, label placement and
// the log-bar frame.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "orvane/figkit/axis.h"
#include "orvane/figkit/plot_frame.h"
#include "figkit/svg_text.h"
#include "gallery_check.h"

namespace orvane::figkit {
namespace {

// Checks the frame that plots are drawn in, from the raw ends of the data to the text of the
// figure. axis_range orders, repairs and pads the ends, Axis maps values to pixels, axis_ticks
// chooses the marks, and plot_frame writes grid, titles and clip path into a body that later calls
// append to. The writer's non-finite mark lives outside the frame, so a test that reads it has to
// clear it first.
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Ticks are compared as text of four digits, so a computed tick such as 3 * 0.1, which is not
// exactly 0.3, still matches "0.3".
std::vector<std::string> tick_texts(const Axis& axis) {
    std::vector<std::string> texts;
    for (double t : axis_ticks(axis)) texts.push_back(qo::format_sig(t, 4));
    return texts;
}

TEST(FigkitAxis, RangesAndTicks) {
    struct Case {
        double a, b;
        bool log, padded;
        double lo, hi;
        std::vector<std::string> ticks;
    };
    // Linear padding adds 5% of the span at each end: 0 to 10 becomes -0.5 to 10.5. Log padding
    // divides and multiplies by 1.25: 1 to 1000 becomes 0.8 to 1250. Equal ends are spread first,
    // 5 to 4.5 and 5.5, or a decade each way on a log axis. A log axis cannot start at 0, so 0 to
    // 50 becomes 0.5 to 50. Over the nine decades from 0.0001 to 10000, every second one gets a
    // tick.
    const Case cases[] = {
        {0, 10, false, false, 0, 10, {"0", "2", "4", "6", "8", "10"}},
        {10, 0, false, true, -0.5, 10.5, {"0", "2", "4", "6", "8", "10"}},
        {5, 5, false, false, 4.5, 5.5, {"4.6", "4.8", "5", "5.2", "5.4"}},
        {0, 0, false, false, -1, 1, {"-1", "-0.5", "0", "0.5", "1"}},
        {0, 1000, false, false, 0, 1000, {"0", "200", "400", "600", "800", "1000"}},
        {0, 0.7, false, false, 0, 0.7, {"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7"}},
        {1, 1000, true, true, 0.8, 1250, {"1", "10", "100", "1000"}},
        {2e-5, 5e4, true, false, 2e-5, 5e4, {"0.0001", "0.01", "1", "100", "1e+04"}},
        {2, 5, true, false, 2, 5, {"2", "5"}},
        {3.1, 3.9, true, false, 3.1, 3.9, {}},
        {0, 50, true, false, 0.5, 50, {"1", "10"}},
        {10, 10, true, false, 1, 100, {"1", "10", "100"}},
        {10, 10, true, true, 0.8, 125, {"1", "10", "100"}},
    };
    for (const Case& c : cases) {
        const auto [lo, hi] = axis_range(c.a, c.b, c.log, c.padded);
        EXPECT_DOUBLE_EQ(lo, c.lo) << c.a << " " << c.b;
        EXPECT_DOUBLE_EQ(hi, c.hi) << c.a << " " << c.b;
        EXPECT_EQ(tick_texts(Axis{lo, hi, 84, 500, c.log}), c.ticks) << c.a << " " << c.b;
    }
    // The first padded tick is computed as ceil(-0.25) * 2 and still written "0".
    EXPECT_FALSE(std::signbit(linear_ticks(-0.5, 10.5).front()));
    // A range without width gives its one value and must not lead to a step of zero.
    EXPECT_EQ(linear_ticks(3, 3), (std::vector<double>{3}));
    EXPECT_EQ(linear_ticks(0, 1e6).size(), 6u);
}

// An end near the largest double, padded, becomes infinite: the count of
// decades must not overflow and the ticks stay few.
TEST(FigkitAxis, InfiniteLogEndKeepsTheTickCountBounded) {
    // 1.5e308 * 1.25 is above the largest double, about 1.8e308, so the upper end becomes
    // infinity.
    const auto [lo, hi] = axis_range(1, 1.5e308, true, true);
    EXPECT_EQ(hi, inf);
    const std::vector<double> ticks = axis_ticks(Axis{lo, hi, 84, 500, true});
    EXPECT_GE(ticks.size(), 2u);
    EXPECT_LE(ticks.size(), 7u);
    EXPECT_EQ(ticks.front(), 1);
    // The ticks past the largest double have no pixel: the frame carries the
    // writer's non-finite mark, so its figure is dropped.
    qo::clear_svg_nonfinite_mark();
    const PlotFrame frame = plot_frame(0, 1, 1, 1.5e308, false, true, false, true, "", "", "");
    EXPECT_TRUE(qo::take_svg_nonfinite_mark());
    EXPECT_EQ(frame.body.find("=\"inf"), std::string::npos);  // coordinates stay numbers
    // Zero, NaN, infinite and reversed ends are passed straight to axis_ticks, without the repairs
    // of axis_range. What counts is that the tick loop ends and the list stays bounded.
    for (const Axis& odd : {Axis{0, 0, 0, 1, true}, Axis{nan, nan, 0, 1, true}, Axis{inf, inf, 0, 1, true},
                            Axis{0, nan, 0, 1, true}, Axis{1e-300, -inf, 0, 1, true}})
        EXPECT_LE(axis_ticks(odd).size(), 1000u);
}

TEST(FigkitAxis, FiniteAndPositiveRanges) {
    const std::vector<double> mixed{nan, 3, inf, -2};
    // NaN and infinity are skipped; an empty list falls back to 0 to 1.
    EXPECT_EQ(finite_range(mixed), (std::pair<double, double>{-2, 3}));
    EXPECT_EQ(finite_range({}), (std::pair<double, double>{0, 1}));
    const std::vector<double> signs{-1, 0, 2, 8};
    EXPECT_EQ(positive_range(signs), (std::pair<double, double>{2, 8}));
    const std::vector<double> none{-1, 0};
    // The fallback starts at 0 even though nothing positive was found, so for a log axis it still
    // needs axis_range to replace the 0.
    EXPECT_EQ(positive_range(none), (std::pair<double, double>{0, 1}));
}

TEST(FigkitAxis, PixelsAndContainment) {
    const Axis x{0, 10, 84, 500, false};
    EXPECT_DOUBLE_EQ(x.to_pixel(5), 292);
    EXPECT_DOUBLE_EQ(x.to_pixel(20), 916);  // not clamped
    // The range has a small slack for rounding error: on a span of 10, an excess of 5e-12 passes
    // and 2e-11 does not.
    EXPECT_TRUE(x.contains(10 + 5e-12));
    EXPECT_FALSE(x.contains(10 + 2e-11));
    const Axis y{1, 100, 280, 44, true};
    // 10 is halfway between 1 and 100 in decades, so it lies halfway between 280 and 44.
    EXPECT_DOUBLE_EQ(y.to_pixel(10), 162);
    // The logarithm of 0 is not finite, and to_pixel passes that on. Callers have to test the
    // pixel before drawing.
    EXPECT_FALSE(std::isfinite(y.to_pixel(0)));
}

TEST(FigkitPlotFrame, GridTitlesAndClipPath) {
    const PlotFrame frame = plot_frame(0, 10, 0, 1, false, false, false, false, "", "rate", "");
    // Ticks at 0, 2, 4, 6, 8 and 10 are 416 / 5 = 83.2 pixels apart.
    for (const char* px : {"84.0", "167.2", "250.4", "333.6", "416.8", "500.0"})
        EXPECT_NE(frame.body.find(std::string("<line class=\"qop-g\" x1=\"") + px + "\" y1=\"44\" x2=\"" + px +
                                  "\" y2=\"280\"/>"),
                  std::string::npos)
            << px;
    EXPECT_NE(frame.body.find("<text class=\"qop-t\" x=\"500.0\" y=\"300\" text-anchor=\"middle\">10</text>"),
              std::string::npos);
    EXPECT_NE(frame.body.find("<line class=\"qop-g\" x1=\"84\" y1=\"280.0\" x2=\"500\" y2=\"280.0\"/>"
                              "<text class=\"qop-t\" x=\"78\" y=\"285.0\" text-anchor=\"end\">0</text>"),
              std::string::npos);
    EXPECT_NE(frame.body.find("<text class=\"qop-l\" x=\"292.0\" y=\"326\" text-anchor=\"middle\"></text>"),
              std::string::npos);
    EXPECT_NE(frame.body.find("<text class=\"qop-l\" transform=\"translate(16,162.0) rotate(-90)\" "
                              "text-anchor=\"middle\">rate</text>"),
              std::string::npos);
    // An empty axis title still writes an empty text element, as above, but an empty figure title
    // writes none.
    EXPECT_EQ(frame.body.find("qop-mt"), std::string::npos);
    const std::string tail = "<rect class=\"qop-f\" x=\"84\" y=\"44\" width=\"416\" height=\"236\"/>";
    EXPECT_NE(frame.body.find(tail), std::string::npos);
    // The clip path's id has to match the url(#CLIPID) that curves refer to.
    EXPECT_TRUE(frame.body.ends_with(
        "<clipPath id=\"CLIPID\"><rect x=\"84\" y=\"44\" width=\"416\" height=\"236\"/></clipPath>"));

    const PlotFrame titled = plot_frame(0, 1, 0, 1, false, false, false, false, std::string(70, 'x'), "",
                                        "Rate & <substrate>");
    // The axis title of 70 characters is cut to 57 plus three dots, 60 in all.
    EXPECT_NE(titled.body.find(">" + std::string(57, 'x') + "...</text>"), std::string::npos);
    EXPECT_NE(titled.body.find("<text class=\"qop-mt\" x=\"84\" y=\"22\">Rate &amp; &lt;substrate&gt;</text>"),
              std::string::npos);
}

TEST(FigkitPlotFrame, LabelsStayInsideTheFigure) {
    struct Case {
        double x, y;
        const char* anchor;
        const char* cls;
        std::string text;
        const char* written;  // empty: nothing written
    };
    // Estimated text width keeps labels 4 units inside a figure of 520 by 340. Ten characters in
    // qop-mt take 90, so the start moves to 516 - 90 = 426; four in qop-lt take 30.4, so the end
    // moves to 34.4. Baselines stay between 14 and 336.
    const Case cases[] = {
        {480, 100, "start", "qop-mt", std::string(10, 'm'), " x=\"426.0\" y=\"100.0\""},
        {10, 100, "end", "qop-lt", "abcd", " x=\"34.4\" y=\"100.0\""},
        {200, 5, "middle", "qop-t", "a<b", " x=\"200.0\" y=\"14.0\""},
        {200, 400, "start", "qop-vt", "v", " x=\"200.0\" y=\"336.0\""},
        {200, 100, "start", "qop-lt", "", ""},
    };
    for (const Case& c : cases) {
        PlotFrame frame;
        frame.label(c.x, c.y, c.anchor, c.cls, c.text);
        if (*c.written == '\0') {
            EXPECT_EQ(frame.body, "");
            continue;
        }
        EXPECT_EQ(frame.body, std::string("<text class=\"") + c.cls + "\"" + c.written + " text-anchor=\"" +
                                  c.anchor + "\">" + xml_escape(c.text) + "</text>");
        // label() does not record its own box in occupied.
        EXPECT_TRUE(frame.occupied.empty());
    }
}

TEST(FigkitPlotFrame, LogBarFrame) {
    const PlotFrame empty = log_bar_frame(0, 400, 0, "count", "");
    EXPECT_EQ(empty.x.hi, 1);
    // The ends 400 and 0 are put in order, 0 is replaced by 400 / 100 = 4, and padding by 1.25
    // gives 3.2 and 500. With no bars, the x axis still needs a width, so it ends at 1.
    EXPECT_DOUBLE_EQ(empty.y.lo, 3.2);
    EXPECT_DOUBLE_EQ(empty.y.hi, 500);
    EXPECT_TRUE(empty.y.log);
    EXPECT_EQ(empty.body.find("y=\"300\""), std::string::npos);  // no x ticks

    PlotFrame frame = log_bar_frame(2, 3, 3000, "count", "Sites");
    const std::vector<std::pair<double, std::string>> items{{0.5, "EcoRI"}, {1.5, "Thirteen char"}};
    log_bars(frame, items);
    // The first of two bars is centred at 0.5 on an axis from 0 to 2: 84 + 416 * 0.25 = 188.
    EXPECT_NE(frame.body.find("<text class=\"qop-t\" x=\"188.0\" y=\"296\" text-anchor=\"middle\" "
                              "style=\"font-size:12px\">EcoRI</text>"),
              std::string::npos);
    // Thirteen characters are too long here: seven are kept and three dots added.
    EXPECT_NE(frame.body.find(">Thirtee...</text>"), std::string::npos);
}

}  // namespace
}  // namespace orvane::figkit
