// Crowded kit pieces as librsvg draws them: texts whose size the piece sets
// below their class's stylesheet size are drawn at that size, and labels
// stay clear of one another.
#include <gtest/gtest.h>

#include <sstream>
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
            std::vector<std::pair<double, std::string>> bar_labels;
            for (std::size_t i = 0; i < sizes.size(); ++i) {
                frame.bar(static_cast<double>(i) + 0.5, frame.y.lo, sizes[i], 40, "qop-b");
                bar_labels.push_back({static_cast<double>(i) + 0.5, "F" + std::to_string(i + 1)});
            }
            log_bar_labels(frame, bar_labels);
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

std::size_t turned_count(const std::vector<qo::check::TextBox>& texts) {
    std::size_t count = 0;
    for (const auto& t : texts) count += t.turned && t.cls == "qop-t" ? 1 : 0;
    return count;
}

// Crowded turned category labels are thinned to every k-th bar (the first and
// the highlighted ones always kept) so that none overlaps another as drawn;
// a chart whose turned labels do not crowd (8 bars, or 20 at 35 degrees)
// writes every one of them.
TEST(FigkitDrawnText, TurnedCategoryLabelsNeverOverlap) {
    struct Case {
        const char* name;
        std::size_t bars;
        bool classed;
        std::vector<std::size_t> highlighted;
        std::size_t labels;  // turned category labels written
    };
    const std::vector<Case> cases{
        {"bars-8", 8, false, {}, 8},
        {"bars-20", 20, false, {}, 20},
        {"bars-30", 30, false, {}, 15},
        {"bars-30-lit", 30, false, {5, 11}, 13},
        {"bars-64", 64, false, {}, 16},
        {"classed-8", 8, true, {}, 8},
        {"classed-20", 20, true, {}, 10},
        {"classed-30", 30, true, {}, 15},
        {"classed-64", 64, true, {}, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> values;
        for (std::size_t i = 0; i < c.bars; ++i) values.push_back(static_cast<double>(i % 7) + 1);
        const auto labels = numbered("category ", c.bars);
        const auto body = c.classed ? classed_bar_chart(labels, values, {}, "count", "")
                                    : bar_chart(labels, values, c.highlighted, "count", "");
        ASSERT_TRUE(body);
        const qo::Figure figure =
            qo::make_figure(test::gallery_request(), "gallery", c.name, "A kit gallery piece.", *body, 340);
        test::save_gallery_svg(std::string("turned-") + c.name, figure.svg);
        const auto texts = qo::check::text_boxes(figure.svg);
        std::ostringstream faults;
        std::size_t turned = 0;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (!texts[i].turned || texts[i].cls != "qop-t") continue;
            ++turned;
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                if (qo::check::turned_overlap(texts[i], texts[j]))
                    faults << texts[i].text << " / " << texts[j].text << "\n";
        }
        EXPECT_EQ(turned, c.labels);
        EXPECT_EQ(faults.str(), "");
        // The first bar and the highlighted ones keep their labels (turned
        // about the middle of their slots).
        const auto turned_at = [&](std::size_t i) {
            const double slot = 416.0 / static_cast<double>(c.bars);
            return "translate(" + qo::svg_fixed1(84 + (static_cast<double>(i) + 0.5) * slot) + ",294.0)";
        };
        for (std::size_t i : c.highlighted)
            EXPECT_NE(figure.svg.find(turned_at(i)), std::string::npos) << labels[i];
        EXPECT_NE(figure.svg.find(turned_at(0)), std::string::npos);
    }
}

// The measure itself: every label of a crowded chart, all written at its
// pitch, is found overlapping its neighbour.
TEST(FigkitDrawnText, TurnedOverlapFindsCrowdedLabels) {
    std::string body;
    for (int i = 0; i < 30; ++i)
        body += "<text class=\"qop-t\" transform=\"translate(" + std::to_string(84 + 13.9 * i) +
                ",294.0) rotate(-35)\" text-anchor=\"end\" style=\"font-size:12px\">category " +
                std::to_string(i) + "</text>";
    const qo::Figure figure =
        qo::make_figure(test::gallery_request(), "gallery", "crowded", "A kit gallery piece.", body, 340);
    const auto texts = qo::check::text_boxes(figure.svg);
    ASSERT_EQ(turned_count(texts), 30u);
    std::size_t overlapping = 0;
    for (std::size_t i = 0; i + 1 < texts.size(); ++i)
        overlapping += qo::check::turned_overlap(texts[i], texts[i + 1]) ? 1 : 0;
    EXPECT_GE(overlapping, 25u);
    // Two steps apart, they clear each other.
    EXPECT_FALSE(qo::check::turned_overlap(texts[texts.size() - 3], texts[texts.size() - 1]));
}

}  // namespace
}  // namespace orvane::figkit
