// Curves, markers, bars, reference lines, the answer ring and the legend
// placement of PlotFrame::finish.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "orvane/figkit/plot_frame.h"
#include "gallery_check.h"

namespace orvane::figkit {
namespace {

// Checks what is drawn into a PlotFrame and where the legend ends up. Curves, markers, bars and
// lines append text to body and record pixel positions in occupied. mark_answer reads those
// positions to find a clear place for its label, and finish reads them to place the legend, so
// both depend on the marks having been drawn before. Tests clear body, and at times occupied,
// between steps to look at one call alone.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Data units equal to pixels: x = 84 + data, y = 280 - data.
PlotFrame pixel_frame() {
    // Built by hand and not by plot_frame, so body starts empty and a test can compare the whole
    // text.
    PlotFrame frame;
    frame.x = Axis{0, 416, 84, 500, false};
    frame.y = Axis{0, 236, 280, 44, false};
    return frame;
}

// Inverse of the mapping above, so a test can give a position in pixels where the frame expects
// data.
Point at_pixel(double px, double py) { return {px - 84, 280 - py}; }

TEST(FigkitPlotMarks, CurveBreaksAtPointsItCannotDraw) {
    PlotFrame frame = plot_frame(0, 3, 0, 3, false, false, false, false, "", "", "");
    frame.body.clear();
    // The NaN breaks the path, so the next point starts again with M: x = 84 + 416 * 2 / 3 = 361.3
    // and y = 280 - 236 * 2 / 3 = 122.7. The lone first point keeps its M, and the three drawable
    // points are recorded.
    const std::vector<Point> points{{0, 0}, {1, nan}, {2, 2}, {3, 3}};
    frame.curve(points, "qop-c", "fit", false);
    EXPECT_EQ(frame.body, "<g clip-path=\"url(#CLIPID)\"><path class=\"qop-c\" d=\"M84.0,280.0 M361.3,122.7 "
                          "L500.0,44.0\"/></g>");
    EXPECT_EQ(frame.occupied.size(), 3u);
    ASSERT_EQ(frame.legend.size(), 1u);
    EXPECT_EQ(frame.legend[0].class_name, "qop-c");

    frame.body.clear();
    frame.curve(points, "qop-c2", "", true);
    EXPECT_NE(frame.body.find("<path class=\"qop-c2\" stroke-dasharray=\"6 4\" d=\"M84.0"), std::string::npos);
    EXPECT_EQ(frame.legend.size(), 1u);  // an empty label adds no entry

    frame.body.clear();
    // Each point lacks one coordinate, so there is no path, and the label must not add a legend
    // entry for a curve nobody sees.
    const std::vector<Point> lost{{nan, 1}, {2, nan}};
    frame.curve(lost, "qop-c3", "lost", false);
    EXPECT_EQ(frame.body, "");
    EXPECT_EQ(frame.legend.size(), 1u);

    // On a log axis, 0 has no finite pixel and breaks the curve just as NaN does.
    PlotFrame log_y = plot_frame(0, 3, 1, 100, false, true, false, false, "", "", "");
    log_y.body.clear();
    const std::vector<Point> with_zero{{0, 1}, {1, 0}, {2, 10}, {3, 100}};
    log_y.curve(with_zero, "qop-c", "", false);
    EXPECT_EQ(log_y.body, "<g clip-path=\"url(#CLIPID)\"><path class=\"qop-c\" d=\"M84.0,280.0 M361.3,162.0 "
                          "L500.0,44.0\"/></g>");
}

TEST(FigkitPlotMarks, MarkersInsideTheRangesOnly) {
    PlotFrame frame = pixel_frame();
    // The third point is 1e-9 past the right end, more than the slack that contains() allows on
    // this range, so it is left out like the NaN one.
    const std::vector<Point> points{at_pixel(100, 100), at_pixel(200, 200), {416 + 1e-9, 10}, {nan, 3}};
    frame.markers(std::span(points).first(1), "qop-d2", 5);
    frame.markers(std::span(points).subspan(1), "qop-d3", 3.5);
    EXPECT_EQ(frame.body, "<circle class=\"qop-d2\" cx=\"100.0\" cy=\"100.0\" r=\"5\"/>"
                          "<circle class=\"qop-d3\" cx=\"200.0\" cy=\"200.0\" r=\"3.5\"/>");
    EXPECT_EQ(frame.occupied.size(), 2u);
}

TEST(FigkitPlotMarks, BarsAreClampedAndAtLeastHalfAUnitHigh) {
    PlotFrame frame = plot_frame(0, 1, 0, 10, false, false, false, false, "", "", "");
    frame.body.clear();
    frame.bar(0.5, 0, 0, 20, "qop-b");
    // The bar is centred on its x: 84 + 208 - 20 / 2 = 282. A bar of height zero would not show,
    // so it is drawn half a unit high.
    EXPECT_EQ(frame.body, "<rect class=\"qop-b\" x=\"282.0\" y=\"280.0\" width=\"20.0\" height=\"0.5\"/>");
    EXPECT_TRUE(frame.occupied.empty());  // no height to mark down
    frame.body.clear();
    frame.occupied.clear();
    // The top value 20 is clamped to the axis end 10, so the bar fills the full 236 units.
    frame.bar(0.5, 0, 20, 20, "qop-b2");
    EXPECT_EQ(frame.body, "<rect class=\"qop-b2\" x=\"282.0\" y=\"44.0\" width=\"20.0\" height=\"236.0\"/>");
    EXPECT_EQ(frame.occupied.size(), 20u);  // every 12 units down 236

    PlotFrame log = plot_frame(0, 1, 1, 100, false, true, false, false, "", "", "");
    log.body.clear();
    // The base 0 has no pixel on a log axis, so nothing is drawn.
    log.bar(0.5, 0, 10, 20, "qop-b");
    EXPECT_EQ(log.body, "");
}

TEST(FigkitPlotMarks, ReferenceLinesAndTheirLabels) {
    PlotFrame frame = pixel_frame();
    // The line is at 84 + 216 = 300, in the right half, so the label ends 4 units to its left. The
    // next one, at 292, has its label start 4 units to its right, which gives the same x of 296.
    frame.vline(216, "right half");
    EXPECT_EQ(frame.body, "<path class=\"qop-c4\" stroke-dasharray=\"5 4\" d=\"M300.0,44 L300.0,280\"/>"
                          "<text class=\"qop-lt\" x=\"296.0\" y=\"58.0\" text-anchor=\"end\">right half</text>");
    frame.body.clear();
    frame.vline(208, "k");
    EXPECT_NE(frame.body.find("x=\"296.0\" y=\"58.0\" text-anchor=\"start\">k</text>"), std::string::npos);
    frame.body.clear();
    frame.hline(100, "y = 100");
    EXPECT_EQ(frame.body, "<path class=\"qop-c4\" stroke-dasharray=\"5 4\" d=\"M84,180.0 L500,180.0\"/>"
                          "<text class=\"qop-lt\" x=\"496.0\" y=\"175.0\" text-anchor=\"end\">y = 100</text>");
    // Both lines are recorded along their length, so a legend keeps off them.
    EXPECT_EQ(frame.occupied.size(), 2 * 20u + 35u);
    // Marks are spaced 12 units apart: 20 for each vertical line of 236 and 35 for the horizontal
    // one of 416.
    EXPECT_EQ(frame.occupied.back().y, 180.0);
    frame.body.clear();
    frame.occupied.clear();
    // Lines outside the range, or at NaN, must leave no marks either, or the legend would avoid
    // empty space.
    frame.hline(300, "outside");
    frame.vline(-1, "outside");
    frame.vline(nan, "");
    EXPECT_EQ(frame.body, "");
    EXPECT_TRUE(frame.occupied.empty());
}

TEST(FigkitPlotMarks, AnswerRingAndItsLabel) {
    PlotFrame frame = pixel_frame();
    const Point p = at_pixel(450, 100);
    // A label to the right would run from 460 to 550, past the figure's edge, so it goes to the
    // left and ends at 440.
    frame.mark_answer(p.x, p.y, "Km = 2.5 s");
    EXPECT_EQ(frame.body, "<circle class=\"qop-m\" cx=\"450.0\" cy=\"100.0\" r=\"6\"/>"
                          "<text class=\"qop-mt\" x=\"440.0\" y=\"90.0\" text-anchor=\"end\">Km = 2.5 s</text>");
    // The label's box is recorded, left end to right end.
    ASSERT_EQ(frame.occupied.size(), 6u);
    // Ten characters at 9 units each make the box 90 wide. Its marks lie 4 units above the
    // baseline of 90.
    EXPECT_EQ(frame.occupied[0].x, 440 - 90);
    EXPECT_EQ(frame.occupied[5].x, 440);
    EXPECT_EQ(frame.occupied[5].y, 86);

    frame.body.clear();
    const Point low = at_pixel(200, 60);
    frame.mark_answer(low.x, low.y, "answer");
    // The ring is just 16 units below the frame's top edge at 44, so the label goes below it, 20
    // units down.
    EXPECT_NE(frame.body.find("x=\"210.0\" y=\"80.0\" text-anchor=\"start\">answer</text>"), std::string::npos);

    frame.body.clear();
    frame.mark_answer(500, 10, "out of range");
    EXPECT_EQ(frame.body, "");
}

TEST(FigkitPlotMarks, AnswerLabelMovesOffDotsItWouldCover) {
    // Dots under the label's usual place (right of and above the ring) push it
    // to the first clear offset: 14 px above.
    PlotFrame frame = pixel_frame();
    // The label would start at 210 and run for 12 * 9 = 108 units, so both dots lie within its
    // width. Raising the baseline from 190 to 186 is enough to clear them.
    frame.occupied = {{230, 195}, {260, 195}};
    const Point p = at_pixel(200, 200);
    frame.mark_answer(p.x, p.y, "1/Vmax = 0.1");
    EXPECT_NE(frame.body.find("x=\"210.0\" y=\"186.0\" text-anchor=\"start\">1/Vmax"), std::string::npos)
        << frame.body;

    // Crowded above and beside on the right: it goes below.
    frame = pixel_frame();
    // The label covers x from 210 to 264, so this column at 240 cuts through the places above the
    // ring, and the row at 194 blocks the place beside it.
    for (double y = 100; y <= 200; y += 4) frame.occupied.push_back({240, y});
    for (double x = 210; x <= 330; x += 6) frame.occupied.push_back({x, 194});
    frame.mark_answer(p.x, p.y, "answer");
    const std::size_t at = frame.body.find("<text");
    ASSERT_NE(at, std::string::npos);
    // Searching from the text element on keeps the ring's cy attribute from matching. The baseline
    // is 24 below the ring's centre.
    EXPECT_NE(frame.body.find("y=\"224.0\"", at), std::string::npos) << frame.body;
}

TEST(FigkitPlotLegend, KeepsOffAReferenceLineAcrossTheTop) {
    PlotFrame frame = pixel_frame();
    frame.hline(at_pixel(300, 54).y, "Vmax");
    frame.legend.push_back({"qop-c", "I = 0"});
    // The line at pixel 54 crosses both top corners, so the box moves to the bottom right. It ends
    // at 254 + 22 = 276, 4 units above the frame's bottom edge.
    EXPECT_NE(frame.finish().find("<rect class=\"qop-ka\" x=\"426.0\" y=\"254.0\""), std::string::npos)
        << frame.finish();
}

TEST(FigkitPlotLegend, BoxAtTheTopRightWithoutMarks) {
    PlotFrame frame = pixel_frame();
    frame.legend.push_back({"qop-c", "ten chars!"});
    // The width is 10 * 7.6 for the text plus 38 for the line sample and margins, 114 in all, and
    // the right edge stays at 502 for any width.
    EXPECT_EQ(frame.finish(), "<rect class=\"qop-ka\" x=\"388.0\" y=\"48.0\" width=\"114.0\" height=\"22.0\"/>"
                              "<path class=\"qop-c\" d=\"M392.0,56.0 L412.0,56.0\"/>"
                              "<text class=\"qop-lt\" x=\"418.0\" y=\"60.0\">ten chars!</text>");
    // finish() returns the text without changing the frame, so it can be called again with the
    // same result.
    EXPECT_EQ(frame.finish(), frame.finish());
    EXPECT_EQ(frame.legend.size(), 1u);
}

// Three marks in each corner, so every corner covers three.
PlotFrame crowded_corners() {
    PlotFrame frame = pixel_frame();
    for (const Point corner : {Point{450, 60}, Point{120, 60}, Point{450, 250}, Point{120, 250}})
        for (int k = 0; k < 3; ++k) frame.occupied.push_back({corner.x + k, corner.y});
    return frame;
}

TEST(FigkitPlotLegend, OneRowAboveThePlotWhenEveryCornerIsCrowded) {
    PlotFrame frame = crowded_corners();
    frame.legend = {{"qop-c", "first"}, {"qop-c2", "other"}};
    // Each entry takes 26 units up to its text, 5 * 7.6 for the text and 8 after it, 72 in all, so
    // the second starts at 432. The row ends at 504 and lies above the frame's top edge.
    EXPECT_EQ(frame.finish(), "<path class=\"qop-c\" d=\"M360.0,34 L380.0,34\"/>"
                              "<text class=\"qop-lt\" x=\"386.0\" y=\"38\">first</text>"
                              "<path class=\"qop-c2\" d=\"M432.0,34 L452.0,34\"/>"
                              "<text class=\"qop-lt\" x=\"458.0\" y=\"38\">other</text>");

    // A row wider than the plot: a box at the least covered corner instead.
    frame.occupied.push_back({120, 250});
    frame.occupied.push_back({450, 60});
    frame.occupied.push_back({450, 250});
    // Two entries of 26 + 228 + 8 = 262 units need 524, more than the plot's 416. The extra marks
    // bring three corners to four each, which leaves the top left with the fewest, three.
    frame.legend = {{"qop-c", std::string(30, 'a')}, {"qop-c2", std::string(30, 'b')}};
    EXPECT_TRUE(frame.finish().starts_with("<rect class=\"qop-ka\" x=\"94.0\" y=\"48.0\""));
}

TEST(FigkitPlotLegend, FewestCoveredCornerWinsAndTiesGoTopRight) {
    PlotFrame frame = pixel_frame();
    frame.legend = {{"qop-c", "curve"}};
    frame.occupied = {{480, 60}};  // covers the top right only
    // The box is 76 wide and would cover x from 426 to 502 at the top right, where the mark at 480
    // lies. The top left has none.
    EXPECT_TRUE(frame.finish().starts_with("<rect class=\"qop-ka\" x=\"94.0\" y=\"48.0\""));
    frame.occupied = {{300, 160}};  // covers no corner
    EXPECT_TRUE(frame.finish().starts_with("<rect class=\"qop-ka\" x=\"426.0\" y=\"48.0\""));
}

}  // namespace
}  // namespace orvane::figkit
