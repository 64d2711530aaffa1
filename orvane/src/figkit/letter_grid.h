// Sequences drawn as rows of letter cells, each cell classed by a chooser,
// and the two built-in choosers (GC bases; the three aromatic residues).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "orvane/figkit/text_blocks.h"

namespace orvane::figkit {

// The class of the letter at a position of the whole sequence (counted from
// 0); an empty name chooses none and the cell stays outlined ("qop-f").
using ClassChooser = std::function<std::string(std::size_t position, char32_t letter)>;

// The characters of a UTF-8 text, one per entry.
std::u32string letters_of(std::string_view text);

// Rows of at most per_row cells (0 counts as 1) from x 60, top y on; each
// letter escaped. The result's y is the y below the last row.
TextBlock letter_grid(std::u32string_view letters, std::size_t per_row, double top, const ClassChooser& chooser);

// "qop-b" for C and G.
std::string gc_class(std::size_t position, char32_t letter);
// "qop-b", "qop-b2", "qop-b3" for F, W, Y.
std::string aromatic_class(std::size_t position, char32_t letter);

}  // namespace orvane::figkit
