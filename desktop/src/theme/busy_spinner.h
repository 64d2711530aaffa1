// The busy spinner: a turning arc shown while something is being worked on
// (a question read, an answer or figures computed). It takes one item of
// the current line and keeps the window repainting while it shows.
#pragma once

#include "theme/palette.h"
#include "window/ui_context.h"

namespace qorvel {

// `size_points` 0 takes the height of the current font's line.
void busy_spinner(UiContext& context, Rgba colour, float size_points = 0);

}  // namespace qorvel
