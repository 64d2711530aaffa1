// The figures pane's arithmetic: columns, grid or tabs, and cell places.
#include "app/panes/figure_grid.h"

#include <algorithm>
#include <cmath>

#include "app/panes/text_runs.h"
#include "qo/text/utf8.h"

namespace qorvel {

// Tries every column count from 1 to n and keeps the one giving the widest picture. Two figures of
// aspect 0.5 in 800 x 400: one column allows min(800, 340) = 340, two allow min(394, 752) = 394,
// so two columns win and 394 is wide enough for a grid.
FigureGrid choose_figure_grid(std::size_t n, float aspect, float width, float height) {
    FigureGrid grid;
    for (std::size_t k = 1; k <= n; ++k) {
        // Division rounded up: 5 figures in 2 columns need (5 + 1) / 2 = 3 rows.
        const std::size_t r = (n + k - 1) / k;
        const float by_columns = (width - kFigureGap * static_cast<float>(k - 1)) / static_cast<float>(k);
        const float by_rows =
            ((height - kFigureGap * static_cast<float>(r - 1)) / static_cast<float>(r) - kFigureTitleBand) / aspect;
        const float candidate = std::isnan(by_rows) ? by_columns : std::min(by_columns, by_rows);
        // The strict comparison lets the smaller column count win a tie. If no candidate is above
        // 0, the defaults of one column and one row stay.
        if (candidate > grid.best_width) {
            grid.best_width = candidate;
            grid.columns = k;
            grid.rows = r;
        }
    }
    grid.tabs = n > 1 && grid.best_width < kFigureTabsBelow;
    return grid;
}

PictureRect fit_picture(float cell_left, float cell_width, float area_top, float cell_bottom, float figure_width,
                        float figure_height) {
    const float available = std::max(cell_bottom - area_top, 40.0f);
    float s = std::min(cell_width / figure_width, available / figure_height);
    // Written as a negation so that a NaN scale, as from a 0 / 0 size, also becomes 0.05.
    if (!(s >= 0.05f)) s = 0.05f;
    PictureRect rect;
    rect.width = s * figure_width;
    rect.height = s * figure_height;
    rect.left = cell_left + (cell_width - rect.width) / 2;
    rect.top = area_top;
    return rect;
}

std::string figure_tab_label(std::string_view title) {
    // The limit is 34 but the cut is at 32, so the ellipsis always replaces at least three
    // characters.
    if (qo::utf8::length(title) <= 34) return std::string(title);
    return std::string(first_characters(title, 32)) + "\u2026";
}

}  // namespace qorvel
