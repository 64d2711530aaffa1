// The characters baked into the window's font atlas. Every size of every
// family holds its glyphs, so the time to bake the atlas (on the way to the
// first frame) grows with each one:
//   - text families (proportional, bold, monospace): Latin, Greek, general
//     punctuation, super- and subscripts, the symbols of the window's own
//     texts, and every other character of the built-in documents (manifest,
//     catalogue, pack), found when the ranges are first asked for;
//   - formula families ("math", "math-it", "math-bf"): all of that and the
//     whole letter-like, arrow, mathematical, technical and shape blocks.
#pragma once

#include <span>

#include <imgui.h>

#include "fonts/font_families.h"

namespace qorvel {

// Inclusive (first, last) pairs, ascending, closed by a 0 as ImGui wants.
std::span<const ImWchar> text_glyph_ranges();
std::span<const ImWchar> formula_glyph_ranges();
std::span<const ImWchar> glyph_ranges_for(FontFamily family);

// True when every family's atlas holds the character (when one of its fonts
// has a glyph for it) or the window never draws it as a glyph: line breaks
// and tabs are layout.
bool glyph_is_baked(char32_t c);
// The same for the formula families alone, which the typesetter draws with.
bool formula_glyph_is_baked(char32_t c);

}  // namespace qorvel
