// Hover texts (tooltips): the body face at the body size, padded, at most
// a fixed width wide, placed under the hovered item (above it when there is
// no room below) and always inside the window. The box is sized from its
// own text in the frame it first shows, so it never appears at a stale size.
#pragma once

#include <string_view>

#include <imgui.h>

#include "window/ui_context.h"

namespace qorvel {

inline constexpr float kHoverTextSize = 14.5f;   // points: the body text style
inline constexpr float kHoverPaddingX = 10;      // points
inline constexpr float kHoverPaddingY = 6;       // points
inline constexpr float kHoverMostWidth = 420;    // points of text before wrapping
inline constexpr float kHoverGap = 6;            // points between the item and the box
inline constexpr float kHoverScreenMargin = 4;   // points kept free at the window's edges

// Where a box of `box` size goes for an item spanning item_min to item_max
// with the pointer at `pointer`, in a screen of `screen` size (all pixels):
// left edge at the pointer, top `gap` under the item; above the item when
// it does not fit below; then moved inside the screen less `margin`.
ImVec2 hover_box_position(ImVec2 box, ImVec2 item_min, ImVec2 item_max, ImVec2 pointer, ImVec2 screen, float gap,
                          float margin);

// Shows `text` as a hover box for the item spanning item_min to item_max.
void show_hover_box(UiContext& context, std::string_view text, ImVec2 item_min, ImVec2 item_max);

// Shows `text` when the last item is hovered.
void item_hover_text(UiContext& context, std::string_view text);

}  // namespace qorvel
