// The straight-line kinetics plot, point and number lists, and the
// progress-curve re-runs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "figkit/linearised_plot.h"
#include "figkit/point_lists.h"
#include "figkit/progress_points.h"
#include "gallery_check.h"
#include "model_request.h"

namespace orvane::figkit {
namespace {

using test::ModelRequest;

// Checks the path from lists of numbers to a finished plot: list texts, points computed from lists
// or read from a request, points obtained by solving the model again, and the figure drawn from
// them. Where a request is needed, ModelRequest solves the built-in model once and the helpers
// work on its request. The re-runs share the request's solves_used counter, so the order of the
// steps in that test matters.
TEST(FigkitPointLists, NumberListTexts) {
    const std::vector<double> mixed{3, -2, 2.5};
    EXPECT_EQ(number_list_text(mixed), "[3, -2, 2.5]");
    EXPECT_EQ(number_list_text({}), "[]");
    // 1e9 is whole but no longer below a billion, so it goes to six significant digits like
    // 1234567.5, which loses its last places.
    const std::vector<double> big{1e9, 1234567.5};
    EXPECT_EQ(number_list_text(big), "[1e+09, 1.23457e+06]");
    const std::vector<double> third{0.333333};
    // float_list_text keeps four significant digits where number_list_text keeps six, and a whole
    // value still has no decimal point.
    EXPECT_EQ(float_list_text(third), "[0.3333]");
    const std::vector<double> whole{3};
    EXPECT_EQ(float_list_text(whole), "[3]");
}

TEST(FigkitPointLists, ComputedPoints) {
    const std::vector<double> values{2, 4, 0};
    const std::vector<double> inverted = reciprocals(values);
    EXPECT_EQ(inverted[0], 0.5);
    EXPECT_EQ(inverted[1], 0.25);
    // A zero gives infinity and is not dropped, so the result stays aligned with the input by
    // index.
    EXPECT_TRUE(std::isinf(inverted[2]));

    const std::vector<double> s{2};
    // With s = 2 equal to the half-saturation value 2, the curve is at half of its maximum: 10 * 2
    // / (2 + 2) = 5.
    const auto hill = hill_curve_points(s, 10, 2, 1);
    ASSERT_EQ(hill.size(), 1u);
    EXPECT_EQ(hill[0].x, 2);
    EXPECT_DOUBLE_EQ(hill[0].y, 5);

    const std::vector<double> x{1, 2, 3}, a{10, 20, 30, 40}, b{2, 4, 5, 8};
    // The last argument shifts a and b against x: with 1 the ratios are 20/4 = 5, 30/5 = 6 and
    // 40/8 = 5, paired with x = 1, 2, 3. With 2, a and b have just two entries left, so two points
    // come back.
    const auto ratios = ratio_points(x, a, b, 0, 3, 1);
    ASSERT_EQ(ratios.size(), 3u);
    EXPECT_EQ(ratios[0].y, 5);
    EXPECT_EQ(ratios[2].x, 3);
    EXPECT_EQ(ratios[2].y, 5);
    EXPECT_EQ(ratio_points(x, a, b, 0, 3, 2).size(), 2u);  // only as far as the lists reach
}

TEST(FigkitPointLists, ReadXyPoints) {
    struct Case {
        const char* inputs;
        std::size_t points;  // 0: none
    };
    // Lists of unequal length, a single pair and a missing input all give no points; two pairs are
    // the fewest accepted here.
    const Case cases[] = {
        {R"({"S": "1, 2, 4", "v": "5, 6, 7, 8"})", 0},
        {R"({"S": "1", "v": "5"})", 0},
        {R"({"S": "1, 2", "v": "5, 6"})", 2},
        {R"({"S": "1, 2"})", 0},
    };
    for (const Case& c : cases) {
        ModelRequest model("bio_eadie_hofstee", c.inputs);
        const auto points = read_xy_points(model.request, "S", "v");
        // The result is optional, and an absent one is counted as 0 to match the table.
        EXPECT_EQ(points ? points->size() : 0u, c.points) << c.inputs;
    }
    ModelRequest model("bio_eadie_hofstee", R"({"S": "1, 2", "v": "5, 6"})");
    EXPECT_EQ((*read_xy_points(model.request, "S", "v"))[1].y, 6);
}

TEST(FigkitProgress, PointsAndHalfTime) {
    ModelRequest model("bio_michaelis_menten_progress", R"({"S0": 10, "Vmax": 1, "Km": 2, "t": 1})");
    const std::vector<double> times{0, 5, 20};
    // next_progress_point takes the span by reference and shortens it as it goes, so the loop
    // needs no index and ends when no time is left to give a point.
    std::span<const double> remaining(times);
    std::vector<Point> points;
    while (const auto p = next_progress_point(remaining, model.request, 10)) points.push_back(*p);
    EXPECT_TRUE(remaining.empty());
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points.front().x, 0);
    // The value 10 passed to each call is also S0, so y is relative to the start: 10 / 10 = 1 at
    // time 0, then falling.
    EXPECT_DOUBLE_EQ(points.front().y, 1);
    for (std::size_t i = 1; i < points.size(); ++i) EXPECT_LT(points[i].y, points[i - 1].y);
    // One solve is counted per time, the one at time 0 included.
    EXPECT_EQ(model.request.solves_used, 3u);

    // A refused run is skipped: here the request's last extra solves run out.
    model.request.solves_used = qo::figure_solve_limit - 1;
    remaining = times;
    // One solve is left, so the first time still gives a point. The next call gets refused for
    // both remaining times, uses them up and returns nothing, which ends a loop like the one
    // above.
    EXPECT_TRUE(next_progress_point(remaining, model.request, 10));
    EXPECT_FALSE(next_progress_point(remaining, model.request, 10));
    EXPECT_TRUE(remaining.empty());
    // The counter stands at the limit after the refused runs, so it is set back before the request
    // is solved again.
    model.request.solves_used = 0;

    const qo::ExtraInput extras[] = {{"S0", qo::InputValue::Float{10}},
                                     {"Vmax", qo::InputValue::Float{1}},
                                     {"Km", qo::InputValue::Float{2}},
                                     {"X", qo::InputValue::Float{0.5}}};
    const auto t = solve_half_time(model.request, extras);
    ASSERT_TRUE(t);
    // Integrated Michaelis-Menten rate law: t = (X * S0 - Km * ln(1 - X)) / Vmax = (0.5 * 10 + 2 *
    // ln 2) / 1, about 6.386.
    EXPECT_NEAR(*t, 2 * std::log(2.0) + 5, 1e-9);
    // The first three inputs leave out X, and without it there is no time to return.
    EXPECT_FALSE(solve_half_time(model.request, std::span(extras).first(3)));
    EXPECT_EQ(half_time_note(12.3456), "; half the substrate is converted at t = 12.35 (the model's time capability)");
}

TEST(FigkitLinearisedPlot, AxesThroughZeroAndMarkedPoints) {
    ModelRequest model("bio_eadie_hofstee", R"({"S": "1, 2, 4, 8", "v": "5, 6.6666666667, 8, 8.8888888889"})");
    // Lineweaver-Burk: 1/v over 1/S, fitted line 1/v = (Km/Vmax) 1/S + 1/Vmax with Vmax 10, Km 1.
    const std::vector<Point> points{{1, 0.2}, {0.5, 0.15}, {0.25, 0.125}, {0.125, 0.1125}};
    // The first mark is where the fitted line meets zero, 0.1 * -1 + 0.1 = 0, and it widens the x
    // range down to -1. The third, at 9, leaves the ranges as they are and is not drawn.
    const std::vector<MarkedPoint> marked{{-1, 0, "-1/Km"}, {0.95, 0.05, "second & last"}, {9, 9, "not ranged"}};
    std::optional<qo::Figure> figure;
    // The lambda returns the figure to gallery_figure and also stores it outside, so the text can
    // be searched afterwards. The ASSERT has to come before the first use of the optional.
    EXPECT_TRUE(test::gallery_figure("linearised", [&] {
        figure = linearised_plot_figure(model.request, "Lineweaver-Burk plot", points, 0.1, 0.1, "1/S", "1/v",
                                        "Double reciprocal", marked, "The measured rates.");
        return figure;
    }));
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->kind, "linear");
    EXPECT_NE(figure->svg.find("viewBox=\"0 0 520 340\""), std::string::npos);
    // x from -1 to 1, padded to -1.1 .. 1.1: x = 0 at pixel 292.
    EXPECT_NE(figure->svg.find("<path class=\"qop-c4\" stroke-dasharray=\"5 4\" d=\"M292.0,44 L292.0,280\"/>"),
              std::string::npos);
    EXPECT_NE(figure->svg.find("stroke-dasharray=\"5 4\" d=\"M84,"), std::string::npos);
    EXPECT_NE(figure->svg.find("<circle class=\"qop-m\""), std::string::npos);
    // The second point lies right of 300: its label ends 8 units left of it.
    EXPECT_NE(figure->svg.find("<circle class=\"qop-d3\" cx=\"471.6\""), std::string::npos);
    // x = 0.95 lies at 84 + 416 * 2.05 / 2.2 = 471.6, hence the label anchored at its end. The
    // ampersand must be escaped, as the text goes into XML.
    EXPECT_NE(figure->svg.find("text-anchor=\"end\">second &amp; last</text>"), std::string::npos);
    EXPECT_EQ(figure->svg.find("not ranged"), std::string::npos);  // outside the ranges
}

// The data starts at x = 2, yet the range is extended to 0 so that the dashed line at x = 0 is in
// view.
TEST(FigkitLinearisedPlot, PositiveDataStillShowsTheVerticalAxis) {
    ModelRequest model("bio_eadie_hofstee", R"({"S": "1, 2", "v": "5, 6"})");
    const std::vector<Point> points{{2, 1}, {8, 3}};
    const std::vector<MarkedPoint> marked{{4, 2, "answer"}};
    const qo::Figure figure =
        linearised_plot_figure(model.request, "t", points, 1.0 / 3, 1.0 / 3, "x", "y", "", marked, "");
    // x from 0 to 8 padded to -0.4 .. 8.4: x = 0 at 84 + 416 * 0.4 / 8.8 = 102.9.
    EXPECT_NE(figure.svg.find("d=\"M102.9,44 L102.9,280\""), std::string::npos);
    EXPECT_FALSE(figure.nonfinite);
}

TEST(FigkitLinearisedPlot, LowSecondPointKeepsItsLabelAboveTheAxisText) {
    ModelRequest model("bio_eadie_hofstee", R"({"S": "1, 2", "v": "5, 6"})");
    const std::vector<Point> points{{0, 0}, {10, 10}};
    const std::vector<MarkedPoint> marked{{5, 5, "a"}, {1, 0, "low"}};
    const qo::Figure figure = linearised_plot_figure(model.request, "t", points, 0, 1, "x", "y", "", marked, "");
    // Both ranges are -0.5 to 10.5, so y = 0 is at 280 - 236 * 0.5 / 11 = 269.3, close to the
    // frame's bottom edge at 280. The label's baseline is held at 276, 4 units above that edge.
    EXPECT_NE(figure.svg.find("y=\"276.0\" text-anchor=\"start\">low</text>"), std::string::npos);
}

}  // namespace
}  // namespace orvane::figkit
