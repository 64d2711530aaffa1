// Drawing typeset formulas in the explanation pane: the capability's
// formula inside its card, and one typeset condition of "Holds when".
#pragma once

#include <optional>
#include <vector>

#include "qo/json/json_value.h"
#include "math/math_box.h"
#include "theme/palette.h"
#include "window/ui_context.h"

namespace qorvel {

// The typeset lines of a formula tree for a room `room_pixels` wide, or
// none when the tree fails its check (the caller then shows the plain
// equation parts).
std::optional<std::vector<MathBox>> typeset_formula(UiContext& context, const qo::json::Value* tree, Rgba colour,
                                                    float room_pixels);

// The height (pixels) the lines take when drawn one below the other.
float formula_lines_height(UiContext& context, const std::vector<MathBox>& lines);

// Draws the lines at the cursor, each in a rectangle of its own that takes
// no clicks; painting is clipped 2 points around each rectangle.
void draw_formula_lines(UiContext& context, const std::vector<MathBox>& lines, float room_pixels, Rgba colour);

// A condition's bullet and its typeset tree (already checked), within the
// row's width.
void condition_row_formula(UiContext& context, Rgba text, Rgba accent, const qo::json::Value& tree,
                           float row_pixels);

}  // namespace qorvel
