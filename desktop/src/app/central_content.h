// The central area of the window, below the top bar: for now the carried
// model's name, field and summary.
#pragma once

#include "app/app.h"
#include "theme/palette.h"

namespace qorvel {

void draw_central_content(App& app, UiContext& context, const Palette& palette);

}  // namespace qorvel
