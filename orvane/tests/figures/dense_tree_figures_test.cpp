// Tree figures of twelve taxa, the most drawn, as librsvg lays them out:
// every text on the canvas, node heights and branch lengths clear of the
// branches, and the heights of a UPGMA tree wrapped under it.
#include <gtest/gtest.h>

#include <sstream>

#include "figures/figure_test_support.h"
#include "figures/tree_builders.h"
#include "svg_check.h"

namespace orvane::figures {
namespace {

using test::contains;
using test::count_of;
using test::ModelRequest;

// Distances of random trees with branches of uneven length: short inner
// branches put node labels over their parents' edges unless they move.
const char* const upgma_twelve = R"({"D": [
    [0, 0.19514, 0.43131, 0.8768, 0.84352, 0.48988, 0.4641, 0.93322, 0.44602, 0.51759, 0.24714, 0.72063],
    [0.19514, 0, 0.37654, 0.82203, 0.78875, 0.4351, 0.40933, 0.87844, 0.39125, 0.46281, 0.1236, 0.66586],
    [0.43131, 0.37654, 0, 0.82345, 0.79017, 0.12689, 0.16578, 0.87987, 0.39267, 0.46424, 0.42854, 0.66728],
    [0.8768, 0.82203, 0.82345, 0, 0.29843, 0.88202, 0.85624, 0.13907, 0.60102, 0.67259, 0.87403, 0.42412],
    [0.84352, 0.78875, 0.79017, 0.29843, 0, 0.84874, 0.82296, 0.35485, 0.56774, 0.63931, 0.84075, 0.39084],
    [0.48988, 0.4351, 0.12689, 0.88202, 0.84874, 0, 0.22435, 0.93843, 0.45123, 0.5228, 0.4871, 0.72585],
    [0.4641, 0.40933, 0.16578, 0.85624, 0.82296, 0.22435, 0, 0.91265, 0.42546, 0.49703, 0.46133, 0.70007],
    [0.93322, 0.87844, 0.87987, 0.13907, 0.35485, 0.93843, 0.91265, 0, 0.65743, 0.729, 0.93044, 0.48054],
    [0.44602, 0.39125, 0.39267, 0.60102, 0.56774, 0.45123, 0.42546, 0.65743, 0, 0.16858, 0.44324, 0.44485],
    [0.51759, 0.46281, 0.46424, 0.67259, 0.63931, 0.5228, 0.49703, 0.729, 0.16858, 0, 0.51481, 0.51642],
    [0.24714, 0.1236, 0.42854, 0.87403, 0.84075, 0.4871, 0.46133, 0.93044, 0.44324, 0.51481, 0, 0.71786],
    [0.72063, 0.66586, 0.66728, 0.42412, 0.39084, 0.72585, 0.70007, 0.48054, 0.44485, 0.51642, 0.71786, 0]]})";

const char* const nj_twelve = R"({"D": [
    [0, 2.5518, 5.6403, 11.4659, 11.0307, 6.4061, 6.069, 12.2036, 5.8326, 6.7685, 3.2318, 9.4237],
    [2.5518, 0, 4.924, 10.7496, 10.3144, 5.6898, 5.3528, 11.4873, 5.1163, 6.0522, 1.6164, 8.7074],
    [5.6403, 4.924, 0, 10.7682, 10.333, 1.6593, 2.1679, 11.5059, 5.1349, 6.0708, 5.604, 8.726],
    [11.4659, 10.7496, 10.7682, 0, 3.9026, 11.5341, 11.197, 1.8187, 7.8595, 8.7954, 11.4296, 5.5462],
    [11.0307, 10.3144, 10.333, 3.9026, 0, 11.0989, 10.7618, 4.6403, 7.4243, 8.3602, 10.9944, 5.111],
    [6.4061, 5.6898, 1.6593, 11.5341, 11.0989, 0, 2.9338, 12.2718, 5.9007, 6.8367, 6.3698, 9.4918],
    [6.069, 5.3528, 2.1679, 11.197, 10.7618, 2.9338, 0, 11.9347, 5.5637, 6.4996, 6.0328, 9.1548],
    [12.2036, 11.4873, 11.5059, 1.8187, 4.6403, 12.2718, 11.9347, 0, 8.5972, 9.5331, 12.1673, 6.2839],
    [5.8326, 5.1163, 5.1349, 7.8595, 7.4243, 5.9007, 5.5637, 8.5972, 0, 2.2045, 5.7963, 5.8173],
    [6.7685, 6.0522, 6.0708, 8.7954, 8.3602, 6.8367, 6.4996, 9.5331, 2.2045, 0, 6.7322, 6.7532],
    [3.2318, 1.6164, 5.604, 11.4296, 10.9944, 6.3698, 6.0328, 12.1673, 5.7963, 6.7322, 0, 9.3874],
    [9.4237, 8.7074, 8.726, 5.5462, 5.111, 9.4918, 9.1548, 6.2839, 5.8173, 6.7532, 9.3874, 0]]})";

TEST(DenseTreeFigures, TextsStayOnTheCanvasAndOffTheBranches) {
    const std::pair<const char*, const char*> cases[] = {{"bio_upgma", upgma_twelve},
                                                         {"bio_neighbor_joining", nj_twelve}};
    for (const auto& [key, inputs] : cases) {
        ModelRequest model(key, inputs);
        const std::optional<qo::Figure> figure = std::string_view(key) == "bio_upgma"
                                                     ? upgma_tree_figure(model.request)
                                                     : nj_tree_figure(model.request);
        ASSERT_TRUE(figure) << key;
        std::ostringstream faults;
        EXPECT_EQ(qo::check::check_figure_svg(key, figure->svg, faults), 0) << faults.str();
    }
}

TEST(DenseTreeFigures, UpgmaRootLabelAndWrappedHeights) {
    ModelRequest model("bio_upgma", upgma_twelve);
    const std::optional<qo::Figure> figure = upgma_tree_figure(model.request);
    ASSERT_TRUE(figure);
    // The root stands at x 50: its height goes to its right, whole.
    EXPECT_TRUE(contains(figure->svg, "x=\"56.0\" y=\"134.2\" text-anchor=\"start\">0.383882</text>")) << figure->svg;
    // Eleven heights in three lines of at most 40 characters, 18 apart; the
    // figure grows by the two lines added.
    EXPECT_EQ(count_of(figure->svg, "<text class=\"qop-vt\" x=\"191.2\""), 3u);
    EXPECT_TRUE(contains(figure->svg, "y=\"402.0\">0.221291, 0.230381, 0.383882</text>"));
    EXPECT_TRUE(contains(figure->svg, "height=\"416\""));
}

}  // namespace
}  // namespace orvane::figures
