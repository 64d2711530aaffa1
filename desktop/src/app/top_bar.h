// The 52-point strip across the top of the window: the program's name, the
// model's display name and, at the right end, the theme button.
#pragma once

#include "app/app.h"
#include "theme/palette.h"

namespace qorvel {

inline constexpr float kTopBarHeight = 52;

void draw_top_bar(App& app, UiContext& context, const Palette& palette);

}  // namespace qorvel
