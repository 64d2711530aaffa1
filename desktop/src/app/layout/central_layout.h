// Where the panes of a capability page go: the answer-height estimate, the
// choice between the three layouts and their rectangles (points), worked out
// from the space left under the page header. Pure functions, so the layout
// of any window size can be checked without drawing.
//
//   answer_height_estimate  the answer pane's wanted height
//   best_figure_cell        widest figure tile of a grid of a given height
//   capability_layout       layout kind and pane rectangles
//   layout_name             the kind as automation reads it
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "app/app_message.h"
#include "app/frame_records.h"
#include "compute/computed_answer.h"

namespace qorvel {

enum class PageLayout { narrow, wide, wide_tabs };

std::string_view layout_name(PageLayout layout);

// The height the answer pane would like, before the layout clamps it.
float answer_height_estimate(const std::optional<ComputedAnswer>& answer);

struct FigureCell {
    float width = 0;          // the best tile width, never below 0
    std::size_t columns = 1;  // the fewest columns that reach it
};

// The widest tile `count` figures of aspect `aspect` (height / width) get in
// a column `width` wide and a grid `height` high.
FigureCell best_figure_cell(std::size_t count, float aspect, float width, float height);

struct CapabilityLayout {
    PageLayout kind = PageLayout::narrow;
    Rect answer;
    Rect inputs;       // wide layouts
    Rect figures;      // "wide"
    Rect explanation;  // "wide"
    Rect tab_strip;    // narrow and tabbed wide layouts
    Rect shared;       // the area the selected tab fills (narrow, tabbed wide)
};

// `area` runs from the top of the panes to the bottom of the panel.
CapabilityLayout capability_layout(const Rect& area, float answer_estimate, std::size_t figure_count,
                                   FigureSize first_figure);

}  // namespace qorvel
