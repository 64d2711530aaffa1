// Typographic characters of unit texts turned into plain notation.
#include "core/unit_chars.h"

#include "qo/text/utf8.h"

namespace qo {

std::string unit_char_text(char32_t c) {
    switch (c) {
    case U'\u00B2': return "^2";
    case U'\u00B3': return "^3";
    case U'\u00B7':
    case U'\u22C5': return "*";
    case U'\u2212': return "-";
    default: break;
    }
    const bool scalar = c <= U'\U0010FFFF' && (c < 0xD800 || c > 0xDFFF);
    std::string out;
    utf8::append(out, scalar ? c : U'\uFFFD');
    return out;
}

}  // namespace qo
