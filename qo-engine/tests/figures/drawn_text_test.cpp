// The heat grid's labels as librsvg draws them: at the size written for
// them, not their class's stylesheet size, and clear of one another.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "figures/heat_grid.h"
#include "qo/figures/svg_document.h"
#include "qo/figures/svg_number.h"
#include "svg_check.h"

namespace qo {
namespace {

// With QO_FIGKIT_GALLERY naming a folder, the drawing is kept there as
// <name>.svg to be looked at, as the kit's gallery keeps its pieces.
void keep_for_viewing(const std::string& name, const std::string& svg) {
    const char* folder = std::getenv("QO_FIGKIT_GALLERY");
    if (folder == nullptr || *folder == '\0') return;
    std::filesystem::create_directories(folder);
    std::ofstream(std::filesystem::path(folder) / (name + ".svg"), std::ios::binary) << svg;
}

std::vector<std::string> numbered(const std::string& stem, std::size_t n) {
    std::vector<std::string> out;
    for (std::size_t i = 1; i <= n; ++i) out.push_back(stem + std::to_string(i));
    return out;
}

TEST(DrawnText, CrowdedHeatGridLabelsAtTheirOwnSize) {
    struct Row {
        std::size_t rows, columns;
        std::vector<std::string> row_labels, column_labels;
    };
    // Forty columns: cells 9.85 wide and values written; forty rows and
    // columns: no values, every third label. Labels at 8, the class's size 13.
    const Row cases[] = {
        {1, 40, {"R"}, numbered("S", 40)},
        {40, 40, numbered("R", 40), numbered("", 40)},
    };
    for (const Row& c : cases) {
        const std::vector<std::vector<double>> matrix(c.rows, std::vector<double>(c.columns, 1.0));
        const std::string svg =
            svg_document("qor-t", "t", "d", heat_grid(matrix, c.row_labels, c.column_labels, ""), 340);
        keep_for_viewing("dense-heat-grid-" + std::to_string(c.rows) + "x" + std::to_string(c.columns), svg);
        std::ostringstream faults;
        check::check_drawn_texts(check::text_boxes(svg), "qop-lt", 8, faults);
        EXPECT_EQ(faults.str(), "") << c.rows << " x " << c.columns;
    }
}

TEST(DrawnText, FigureCheckRefusesASizeAttributeUnderAClass) {
    const auto faults_of = [](const std::string& text) {
        std::ostringstream faults;
        return check::check_figure_markup("f", svg_document("qor-t", "t", "d", text, 340), faults);
    };
    EXPECT_EQ(faults_of("<text class=\"qop-lt\" x=\"9\" y=\"9\" font-size=\"8\">a</text>"), 1);
    EXPECT_EQ(faults_of("<text class=\"qop-lt\" x=\"9\" y=\"9\"" + svg_font_size(8) + ">a</text>"), 0);
    EXPECT_EQ(faults_of("<text x=\"9\" y=\"9\" font-size=\"8\">a</text>"), 0);
}

// Where the placement check finds fault: ink past a side of the canvas
// (a turned text by its turned ink), and a value label under a straight
// stroke; grid lines, strokes clipped to a plot area and curved paths are
// not its to judge.
TEST(DrawnText, FigureCheckFindsTextsOffTheCanvasOrUnderStrokes) {
    struct Row {
        const char* name;
        std::string body;
        int faults;
    };
    const std::string label = "<text class=\"qop-vt\" x=\"200\" y=\"100\">0.5775</text>";
    const Row cases[] = {
        {"inside", label, 0},
        {"past the right side", "<text class=\"qop-t\" x=\"504\" y=\"298\" text-anchor=\"middle\">0.0035</text>", 1},
        {"past the left side", "<text class=\"qop-vt\" x=\"44\" y=\"100\" text-anchor=\"end\">0.383882</text>", 1},
        {"under the bottom", "<text class=\"qop-lt\" x=\"16\" y=\"345\">returned</text>", 1},
        {"turned off the bottom",
         "<text class=\"qop-t\" transform=\"translate(120,294.0) rotate(-35)\" text-anchor=\"end\">sample number 1</text>", 1},
        {"turned inside",
         "<text class=\"qop-t\" transform=\"translate(120,294.0) rotate(-35)\" text-anchor=\"end\">sample</text>", 0},
        {"crossed by an elbow", label + "<path class=\"qop-k\" d=\"M210.0,80.0 L210.0,120.0 L300.0,120.0\"/>", 1},
        {"crossed by a line", label + "<line class=\"qop-c4\" x1=\"190\" y1=\"96\" x2=\"260\" y2=\"96\"/>", 1},
        {"a branch just under it", label + "<path class=\"qop-k\" d=\"M150.0,106.0 L300.0,106.0\"/>", 0},
        {"on a grid line", label + "<line class=\"qop-g\" x1=\"190\" y1=\"96\" x2=\"260\" y2=\"96\"/>", 0},
        {"under a clipped curve",
         label + "<g clip-path=\"url(#c)\"><path class=\"qop-c\" d=\"M190,96 L260,96\"/></g>", 0},
        {"under a curved path", label + "<path class=\"qop-c\" d=\"M190,96 C200,90 250,90 260,96\"/>", 0},
    };
    for (const Row& c : cases) {
        std::ostringstream faults;
        EXPECT_EQ(check::check_text_placement(c.name, svg_document("qor-t", "t", "d", c.body, 340), faults), c.faults)
            << c.name << "\n" << faults.str();
    }
}

}  // namespace
}  // namespace qo
