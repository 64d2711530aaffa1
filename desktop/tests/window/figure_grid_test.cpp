// The figures pane's arithmetic: columns, grid or tabs, picture fitting,
// tab labels and the pixel widths asked of figure jobs.
#include <gtest/gtest.h>

#include "app/panels/enlarged_view.h"
#include "app/panes/figure_grid.h"

namespace {

using namespace qorvel;

TEST(FigureGrid, ColumnsAndMode) {
    struct Case {
        std::size_t n;
        float width, height;
        std::size_t columns, rows;
        float best;
        bool tabs;
    };
    const float a = 340.0f / 520.0f;
    const Case cases[] = {
        // One column of two rows wins 260 against 244; a grid since 260 >= 250.
        {2, 500, 400, 1, 2, 260, false},
        // One figure is always a grid, even in a pane too low for any width.
        {1, 30, 20, 1, 1, 0, false},
        // Three figures with every width below 250: two by two is best, but tabs.
        {3, 400, 300, 2, 2, ((300 - 12) / 2.0f - 24) / a, true},
        // Room for all: two columns of 520-wide cells.
        {2, 1100, 500, 2, 1, 544, false},
        // No positive width at all: the best stays 0, tabs.
        {2, 5, 5, 1, 1, 0, true},
    };
    for (const Case& c : cases) {
        const FigureGrid grid = choose_figure_grid(c.n, a, c.width, c.height);
        EXPECT_EQ(grid.columns, c.columns) << c.n << " in " << c.width << "x" << c.height;
        EXPECT_EQ(grid.rows, c.rows) << c.n << " in " << c.width << "x" << c.height;
        EXPECT_NEAR(grid.best_width, c.best, 0.5f) << c.n << " in " << c.width << "x" << c.height;
        EXPECT_EQ(grid.tabs, c.tabs) << c.n << " in " << c.width << "x" << c.height;
    }
}

TEST(FigureGrid, PicturesFitTheirCellAtTheFigureShape) {
    const PictureRect wide = fit_picture(10, 520, 50, 100, 520, 340);
    EXPECT_NEAR(wide.height, 50, 1e-3);
    EXPECT_NEAR(wide.width, 50 * 520.0f / 340, 1e-3);
    EXPECT_NEAR(wide.left, 10 + (520 - wide.width) / 2, 1e-3);
    EXPECT_EQ(wide.top, 50);
    // The height is never taken below 40; the scale never below 0.05.
    EXPECT_NEAR(fit_picture(0, 1000, 50, 55, 520, 340).height, 40, 1e-3);
    EXPECT_NEAR(fit_picture(0, 1, 0, 100, 520, 340).width, 0.05f * 520, 1e-3);
}

TEST(FigureGrid, TabLabels) {
    const std::string exact(34, 'a');
    EXPECT_EQ(figure_tab_label(exact), exact);
    EXPECT_EQ(figure_tab_label(std::string(35, 'b')), std::string(32, 'b') + "\u2026");
    // Characters, not bytes.
    const std::string greek = "\u03bc\u03bc\u03bc\u03bc\u03bc\u03bc\u03bc\u03bc\u03bc\u03bc\u03bc\u03bc\u03bc\u03bc"
                              "\u03bc\u03bc\u03bc\u03bc\u03bc\u03bc\u03bc\u03bc\u03bc\u03bc\u03bc\u03bc\u03bc\u03bc"
                              "\u03bc\u03bc";
    EXPECT_EQ(figure_tab_label(greek), greek);
}

TEST(FigureGrid, PixelWidthsInStepsOf48) {
    struct Case {
        float points, ppp;
        std::uint32_t pixels;
    };
    for (const Case& c : {Case{100, 1.5f, 192}, Case{10, 1, 96}, Case{3000, 2, 4096}, Case{719, 1.5f, 1104}}) {
        EXPECT_EQ(enlarged_pixel_width(c.points, c.ppp), c.pixels) << c.points << " at " << c.ppp;
    }
}

}  // namespace
