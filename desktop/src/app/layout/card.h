// Cards: the panes of a capability page and the model page's header and
// list. Corner radius 14, fill `surface`, a 1-point `border` line inside the
// edge; contents inset 18 left and right, 14 top and bottom, clipped 1
// inside the border.
#pragma once

#include <string_view>

#include "app/frame_records.h"
#include "theme/palette.h"
#include "window/ui_context.h"

namespace qorvel {

// Paints the card at `rect` (points) and opens a child area for its
// contents; returns whether the area is visible. Always pair with end_card.
bool begin_card(UiContext& context, const Palette& palette, std::string_view id, const Rect& rect);
void end_card();

// The current ImGui window's clip rectangle in points.
Rect clip_rect_points(const UiContext& context);

// An ImGui rectangle (pixels) as points.
Rect to_points(const UiContext& context, ImVec2 min, ImVec2 max);

}  // namespace qorvel
