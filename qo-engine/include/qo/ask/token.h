// One token of a question, or of any pack text that is compared with one:
// a word, a number, a bracketed group or a single symbol, with its text as
// written (after character normalisation), its lower-case text, its value
// and whether white space stands before it.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

namespace qo {

enum class TokenKind : uint8_t {
    Word = 0,    // letters, digits, "_", inner "-" and "'"
    Number = 1,  // a decimal number, signed or not, or one with a power of ten ("3 x 10^-6")
    Group = 2,   // "[...]" balanced, or a parenthesised tuple of numbers
    Symbol = 3,  // any other single character
};

struct Token {
    std::string lower;  // full Unicode lower case; a numeric tuple keeps `text`
    std::string text;
    // Number tokens only; NaN for a power of ten that is not a whole number
    // ("3 x 10^2.5"), whose mantissa must not be read alone.
    double value = std::numeric_limits<double>::quiet_NaN();
    bool space_before = false;
    TokenKind kind = TokenKind::Symbol;
};

}  // namespace qo
