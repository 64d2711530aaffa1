// The program's buttons and captions, drawn with Dear ImGui at the current
// cursor position (sizes in points; every button at least 30 tall):
//
//   chip_button      13 pt, fully rounded, field / accent_soft when selected
//   outline_button   13 pt, transparent, 1-point outline, radius 8
//   primary_button   14.5 pt bold white on #e02a6f, radius 10; disabled:
//                    accent at 75 % on accent_soft, not clickable
//   caption_label    11.5 pt bold label
//
// Each returns whether it was clicked this frame; hovering the clickable
// ones shows the pointing hand (outline buttons leave the cursor alone).
#pragma once

#include <string_view>

#include "theme/palette.h"
#include "window/ui_context.h"

namespace qorvel {

struct ButtonResult {
    bool clicked = false;
    bool hovered = false;
    ImVec2 min, max;  // the button's rectangle, pixels
};

ButtonResult chip_button(UiContext& context, const Palette& palette, std::string_view label, bool selected);
ButtonResult outline_button(UiContext& context, Rgba outline, Rgba text, std::string_view label);
ButtonResult primary_button(UiContext& context, const Palette& palette, std::string_view label, float width,
                            float height, bool enabled);
void caption_label(UiContext& context, Rgba colour, std::string_view text);

// The width, pixels, a chip or outline button with this label takes: for
// laying out a row from its right end before drawing it.
float text_button_width(UiContext& context, std::string_view label);

}  // namespace qorvel
