// The fonts formula text is drawn with. Formula sizes are continuous
// (script sizes, the shrink of a formula too wide for its pane), so a run is
// drawn scaled from one of a few sizes baked per family, never from a size
// baked for it: the atlas then stays the same whatever the formula or the
// pane's width.
#pragma once

#include <span>

#include "fonts/font_book.h"

namespace qorvel {

// The baked sizes (points) of a formula family, smallest first.
std::span<const float> math_baked_sizes(FontFamily family);

// Registers every baked size of the formula families (math, math-it,
// math-bf, and the proportional family of prose runs) with the book.
void want_math_fonts(FontBook& fonts);

// The baked font a run of this family and size is drawn from: the smallest
// baked size not below it (the largest when none is), so text is mostly
// scaled down.
ImFont* math_font(FontBook& fonts, FontFamily family, float size_points);

}  // namespace qorvel
