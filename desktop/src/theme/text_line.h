// One line of text painted at a given place, cut with "…" (U+2026) where it
// would pass a width: the painter of list rows, hit rows and captions that
// must not wrap.
//
// Positions are ImGui screen pixels (as item rectangles give them); the font
// size and the width limit are points. The width limit is at least 10 points.
#pragma once

#include <string>
#include <string_view>

#include <imgui.h>

#include "theme/palette.h"
#include "window/ui_context.h"

namespace qorvel {

inline constexpr float kLeastLineWidth = 10;  // points

// The text as it fits in `width` pixels at `size` pixels of `font`: whole
// when it fits, else its longest prefix (whole UTF-8 characters) followed by
// "…" that fits, or "…" alone.
std::string fit_text_line(const ImFont& font, float size, std::string_view text, float width);

// Paints `text` on one line with its top-left corner at `at`, in the
// proportional family (the "bold" family when `bold`), into the current
// window's draw list and clip rectangle. An empty text paints nothing.
void paint_line(UiContext& context, ImVec2 at, std::string_view text, float size_points, Rgba colour,
                float width_limit_points, bool bold);

}  // namespace qorvel
