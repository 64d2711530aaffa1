// The busy spinner: a turning arc shown while something is being worked on
// (a question read, an answer or figures computed). It takes one item of
// the current line and keeps the window repainting while it shows. With
// animations off the arc stands still, so automation screenshots repeat.
#pragma once

#include <imgui.h>

#include "theme/palette.h"
#include "window/ui_context.h"

namespace qorvel {

// `size_points` 0 takes the height of the current font's line.
void busy_spinner(UiContext& context, Rgba colour, float size_points = 0);

// The arc alone, painted around `centre` (pixels) without taking an item.
void paint_busy_arc(UiContext& context, ImVec2 centre, float radius, Rgba colour, float thickness);

}  // namespace qorvel
