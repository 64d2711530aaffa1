// Character normalisation of unit texts: the typographic forms people paste
// ("m²", "kg·m", "−1") become the plain notation the unit reader parses.
#pragma once

#include <string>

namespace qo {

// "²" -> "^2", "³" -> "^3", "·" and "⋅" -> "*", "−" (minus sign) -> "-";
// any other character is written back as itself (UTF-8; a value that is no
// Unicode scalar value gives U+FFFD).
std::string unit_char_text(char32_t c);

}  // namespace qo
