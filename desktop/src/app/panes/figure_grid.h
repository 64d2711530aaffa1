// The arithmetic of the figures pane: how many columns of cells fit the
// room best, whether the pane shows a grid or tabs, where each picture sits
// in its cell, and the tab labels.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qorvel {

inline constexpr float kFigureGap = 12;
inline constexpr float kFigureTitleBand = 24;
inline constexpr float kFigureTabsBelow = 250;  // tabs when the best width is below this

struct FigureGrid {
    std::size_t columns = 1;
    std::size_t rows = 1;
    float best_width = 0;
    bool tabs = false;
};

// For n >= 1 figures whose first has height / width `aspect`, in a room
// `width` x `height` points.
FigureGrid choose_figure_grid(std::size_t n, float aspect, float width, float height);

struct PictureRect {
    float left = 0, top = 0, width = 0, height = 0;
};

// The picture of a figure_width x figure_height figure in a cell of
// `cell_width` whose picture area runs from `area_top` down to `cell_bottom`
// (at least 40 high): scaled to fit (at least 0.05), centred across.
PictureRect fit_picture(float cell_left, float cell_width, float area_top, float cell_bottom, float figure_width,
                        float figure_height);

// A tab's label: the title when it has at most 34 characters, else its
// first 32 and "…".
std::string figure_tab_label(std::string_view title);

}  // namespace qorvel
