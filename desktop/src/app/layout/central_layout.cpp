// Placing a capability page's panes: the answer-height estimate, the layout
// choice and the panes' rectangles.
#include "app/layout/central_layout.h"

#include <algorithm>
#include <cmath>

#include "app/panes/text_count.h"

namespace qorvel {

namespace {

constexpr float kNarrowBelow = 880;     // available width of the page
constexpr float kGap = 14;              // between panes
constexpr float kLeastGoodCell = 250;   // narrower figure tiles are hard to read
constexpr float kTallWindow = 600;      // page height from which figures get room

std::size_t rows_for(std::size_t count, std::size_t columns) { return (count + columns - 1) / columns; }

}  // namespace

std::string_view layout_name(PageLayout layout) {
    switch (layout) {
        case PageLayout::narrow: return "narrow";
        case PageLayout::wide: return "wide";
        case PageLayout::wide_tabs: return "wide, figures and explanation as tabs";
    }
    return "wide";
}

float answer_height_estimate(const std::optional<ComputedAnswer>& answer) {
    if (!answer) return 150;
    if (!answer->solved) {
        // About 70 bytes of message fit on a 20-point line.
        const auto lines = (answer->message.size() + 69) / 70;
        return 20.0f * static_cast<float>(lines) + 110;
    }
    const std::size_t k = answer->values.size();
    // A long first value takes the full-width layout, which is taller.
    const float base = k >= 1 && char_count(answer->values.front().text) >= 41 ? 156.0f : 142.0f;
    float estimate = base + 30.0f * static_cast<float>(k >= 1 ? k - 1 : 0);
    if (!answer->heading.empty()) estimate += 26;
    return estimate;
}

FigureCell best_figure_cell(std::size_t count, float aspect, float width, float height) {
    FigureCell best;
    for (std::size_t c = 1; c <= count; ++c) {
        const auto columns = static_cast<float>(c);
        const auto rows = static_cast<float>(rows_for(count, c));
        const float by_width = (width - 36 - 12 * (columns - 1)) / columns;
        // Each tile carries a 24-point title band; the pane's own margins and
        // heading take 64 of the grid height.
        const float by_height = ((height - 64 - 12 * (rows - 1)) / rows - 24) / aspect;
        const float cell = std::isnan(by_height) ? by_width : std::min(by_width, by_height);
        if (cell > best.width) {
            best.width = cell;
            best.columns = c;
        }
    }
    return best;
}

CapabilityLayout capability_layout(const Rect& area, float answer_estimate, std::size_t figure_count,
                                   FigureSize first_figure) {
    const float x0 = area.left, top = area.top, x1 = area.right, y1 = area.bottom;
    const float w = x1 - x0;
    const float h = y1 - top;
    CapabilityLayout layout;
    if (w < kNarrowBelow) {
        layout.kind = PageLayout::narrow;
        const float a = std::min({std::max(answer_estimate, 130.0f), std::max(0.38f * h, 130.0f),
                                  std::max(h - 252, 110.0f)});
        layout.answer = {x0, top, x1, top + a};
        layout.tab_strip = {x0, top + a + 10, x1, top + a + 44};
        layout.shared = {x0, top + a + 52, x1, y1};
        return layout;
    }
    const float left_width = std::min(600.0f, std::max(360.0f, 0.42f * w));
    const float a = std::min(std::max(answer_estimate, 140.0f), std::max(0.5f * h, 140.0f));
    layout.answer = {x0, top, x0 + left_width, top + a};
    layout.inputs = {x0, top + a + kGap, x0 + left_width, y1};
    const float rx = x0 + left_width + kGap;
    const float rw = x1 - rx;
    if (figure_count == 0) {
        layout.kind = PageLayout::wide;
        const float g = std::min(0.3f * h, 120.0f);  // room for the heading and one line
        layout.figures = {rx, top, x1, top + g};
        layout.explanation = {rx, top + g + kGap, x1, y1};
        return layout;
    }
    const float aspect = first_figure.height / first_figure.width;
    const float g1 = std::min(std::max(0.64f * h, 220.0f), std::max(h - 184, 0.0f));
    if (h < kTallWindow && best_figure_cell(figure_count, aspect, rw, g1).width < kLeastGoodCell) {
        layout.kind = PageLayout::wide_tabs;
        layout.tab_strip = {rx, top, x1, top + 32};
        layout.shared = {rx, top + 40, x1, y1};
        return layout;
    }
    layout.kind = PageLayout::wide;
    float g = h >= kTallWindow ? std::max(0.64f * h, 220.0f) : g1;
    const FigureCell best = best_figure_cell(figure_count, aspect, rw, g);
    if (figure_count == 1 || best.width >= kLeastGoodCell) {
        // Give the figures no more height than their tiles fill.
        const auto rows = static_cast<float>(rows_for(figure_count, best.columns));
        g = std::min(g, rows * (aspect * best.width + 24) + 12 * (rows - 1) + 70);
    }
    layout.figures = {rx, top, x1, top + g};
    layout.explanation = {rx, top + g + kGap, x1, y1};
    return layout;
}

}  // namespace qorvel
