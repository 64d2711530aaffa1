// The text operations of title cards, captions and thumbnails: escaping
// for SVG, measuring a line in the card fonts, and wrapping words to a width.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qorvel {

// "&", "<", ">" and the double quote as entities; apostrophes stay.
std::string escape_markup(std::string_view text);

// The width in pixels of one line at the font size (bold or normal); 0 for
// blank text.
float measure_text_width(std::string_view text, float font_size, bool bold);

// Words (split at white space) packed greedily into lines no wider than the
// limit; a word wider than the limit stands alone.
std::vector<std::string> wrap_text(std::string_view text, float font_size, bool bold, float limit);

// A number with one decimal, as the card documents write positions.
std::string one_decimal(double value);
// The shortest decimal form of a size.
std::string svg_size(double value);

}  // namespace qorvel
