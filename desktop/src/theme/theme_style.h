// The light and the dark look of the window as Dear ImGui styles (sizes in
// points; the runner scales the active one to pixels every frame), the text
// styles, and the switch that turns animations off for automation runs.
#pragma once

#include <imgui.h>

#include "fonts/font_families.h"
#include "window/ui_context.h"

namespace qorvel {

enum class TextStyle { heading, body, button, small, monospace };

struct TextFont {
    FontFamily family;
    float size;  // points
};

// heading 22 "bold", body 14.5, button 14, small 12.5 proportional,
// monospace 14.
TextFont text_style_font(TextStyle style);

// The window's spacing on one style: 8 x 8 between items, buttons padded
// 12 x 6, scroll bars 10 wide with a handle at least 12 long. The toolkit's
// labels are never selectable with the pointer.
void set_text_styles(ImGuiStyle& style);

// Writes the look of the theme into that theme's style, makes it the one
// shown, and refreshes the spacing of both styles.
void apply_theme(UiContext& context, bool dark);

// No animation in either style: the text cursor stops blinking and the
// window's own animations (the navigation slide) jump to their end.
void disable_animations(UiContext& context);

// The active style scaled to pixels, for the frame about to be drawn.
ImGuiStyle scaled_style(const UiContext& context);

// Registers the sizes of the text styles and of the top bar with the font
// book, so the first frame finds them baked.
void install_fonts(UiContext& context);

}  // namespace qorvel
