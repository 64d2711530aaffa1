// What the capability page's panes share: the pane's region and card, the
// named scroll area that keeps its offset in the frame records, exact
// vertical gaps, and one-line labels placed inside rows.
#pragma once

#include <string_view>

#include "app/layout/card.h"
#include "app/frame_records.h"
#include "app/layout/row_layout.h"
#include "theme/palette.h"
#include "window/ui_context.h"

namespace qorvel {

// Records the pane's part inside the parent's clip under `region` and opens
// its card. Always pair with end_pane.
void begin_pane(UiContext& context, const Palette& palette, std::string_view region, const Rect& rect,
                FrameRecord& current);
void end_pane();

// The pane rectangle shrunk by 1 point: where its contents may show.
Rect pane_inside(const Rect& rect);

// A vertical scroll area filling the rest of the pane; `id` keys the
// toolkit's scroll state, `scroll_name` the frame records. Pair with
// end_scroll_area.
void begin_scroll_area(UiContext& context, FrameBookkeeping& bookkeeping, const char* id,
                       std::string_view scroll_name);
void end_scroll_area(UiContext& context, FrameBookkeeping& bookkeeping, std::string_view scroll_name);

// Makes the next item start `points` below the previous item's bottom,
// whatever the style's item spacing.
void gap_after_item(UiContext& context, float points);

// Paints one line at `at` (pixels) in `family`, cut with "…" at `width`
// pixels; when cut, hovering shows the whole text. Returns its width.
float paint_label(UiContext& context, ImVec2 at, FontFamily family, float size_points, Rgba colour,
                  std::string_view text, float width);

// Shows `text` as hover text while the pointer is over the rectangle.
void hover_rect_text(UiContext& context, ImVec2 min, ImVec2 max, std::string_view text);

}  // namespace qorvel
