// Crowded kit pieces as librsvg draws them: texts whose size the piece sets
// below their class's stylesheet size are drawn at that size, and labels
// stay clear of one another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "figkit/letter_grid.h"
#include "gallery_check.h"
#include "orvane/figkit/bar_charts.h"
#include "orvane/figkit/figure_tree.h"
#include "orvane/figkit/heat_table.h"
#include "orvane/figkit/plot_frame.h"
#include "orvane/figkit/tree_drawing.h"

namespace orvane::figkit {
namespace {

std::vector<std::string> numbered(const std::string& stem, std::size_t n) {
    std::vector<std::string> out;
    for (std::size_t i = 1; i <= n; ++i) out.push_back(stem + std::to_string(i));
    return out;
}

TEST(FigkitDrawnText, CrowdedPiecesDrawTheirOwnSizes) {
    // Thirty classed bars: value labels at 10 (class 13), every second one
    // raised; the turned category labels are not measured.
    EXPECT_TRUE(test::drawn_at_size(
        "dense-classed-bars",
        [] {
            std::vector<double> values;
            for (int i = 0; i < 30; ++i) values.push_back(100 + i);
            return *classed_bar_chart(numbered("category ", 30), values, {}, "count", "");
        },
        340, "qop-vt", 10));
    // A 20 x 20 heat table: cells 22 wide, headers at 11 (class 13).
    const std::vector<HeatRow> rows(20, HeatRow(20, 1.0));
    const std::vector<std::string> labels(20, "H");
    const HeatTable table = heat_table(rows, labels, labels, "", "", "", std::nullopt, {}, 4);
    EXPECT_TRUE(test::drawn_at_size("dense-heat-table", [&] { return table.svg; }, table.height, "qop-bt", 11));
    // Log bars: category labels at 12 (class 14).
    EXPECT_TRUE(test::drawn_at_size(
        "dense-log-bars",
        [] {
            const std::vector<double> sizes{12, 450, 3100, 87000, 640, 25};
            PlotFrame frame = log_bar_frame(sizes.size(), 12, 87000, "length (bp)", "Fragments");
            std::vector<std::pair<double, std::string>> labels;
            for (std::size_t i = 0; i < sizes.size(); ++i) {
                frame.bar(static_cast<double>(i) + 0.5, frame.y.lo, sizes[i], 40, "qop-b");
                labels.push_back({static_cast<double>(i) + 0.5, "F" + std::to_string(i + 1)});
            }
            log_bar_labels(frame, labels);
            return frame.finish();
        },
        340, "qop-t", 12));
    // Row numbers of a letter grid at 12 (class 14).
    EXPECT_TRUE(test::drawn_at_size(
        "dense-letter-grid", [] { return letter_grid(std::u32string(95, U'A'), 30, 30, nullptr).svg; }, 200, "qop-t",
        12));
    // Branch lengths of a tree at 11 (class 13).
    EXPECT_TRUE(test::drawn_at_size(
        "dense-tree-lengths",
        [] {
            const auto tree = read_figure_tree("((A:1,B:2):3,(C:4,D:5):6,E:7)");
            return tree ? draw_tree(*tree, TreeBox{50, 46, 380, 26}, true, true, plain_edges).svg : std::string();
        },
        200, "qop-vt", 11));
}

}  // namespace
}  // namespace orvane::figkit
