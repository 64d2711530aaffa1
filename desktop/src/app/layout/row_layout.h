// Small layout pieces of the central content's rows: a row that wraps its
// items onto new lines, labels in a given font, and one-line labels cut with
// "…". Positions and widths are ImGui pixels; sizes of text are points.
#pragma once

#include <string>
#include <string_view>

#include <imgui.h>

#include "fonts/font_families.h"
#include "theme/palette.h"
#include "window/ui_context.h"

namespace qorvel {

// Items left to right; an item that would pass the right edge of the
// available region starts a new line.
class WrapRow {
public:
    WrapRow();
    // Call before each item with the item's width.
    void next(float width);

private:
    float right_;
    bool first_ = true;
};

// The font of a family and size, or the current font while none is baked.
ImFont* font_of(UiContext& context, FontFamily family, float size);

// A label in a family and size.
void label(UiContext& context, FontFamily family, float size, Rgba colour, std::string_view text);
float label_width(UiContext& context, FontFamily family, float size, std::string_view text);

// The first line of the text cut with "…" to `width` pixels; a text of more
// than one line always ends with "…".
std::string one_line(UiContext& context, FontFamily family, float size, std::string_view text, float width);

// A label on one line cut to `width` pixels; true when it was cut.
bool cut_label(UiContext& context, FontFamily family, float size, Rgba colour, std::string_view text, float width);

// The whole text as the hover text of the last item.
void hover_text(UiContext& context, std::string_view text);

// "✕" in `colour` without a button frame, hover text "Close", 30 points
// tall; true when clicked. Placed at the right edge of the available region.
bool close_cross(UiContext& context, Rgba colour);

}  // namespace qorvel
