// Reading the decimal number texts the question readers accept in tuples and
// lists.
#include "ask/decimal_text.h"

#include <cstddef>

#include "qo/core/parse_float.h"
#include "qo/text/ascii.h"

namespace qo::ask_text {

namespace {

using ascii::is_digit;

std::size_t skip_digits(std::string_view text, std::size_t i) {
    while (i < text.size() && is_digit(text[i])) ++i;
    return i;
}

}  // namespace

bool is_decimal_literal(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t whole_end = skip_digits(text, i);
    std::size_t digits = whole_end - i;
    i = whole_end;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction_end = skip_digits(text, i + 1);
        digits += fraction_end - (i + 1);
        i = fraction_end;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t exponent_end = skip_digits(text, i);
        if (exponent_end == i) return false;
        i = exponent_end;
    }
    return i == text.size();
}

std::optional<double> read_decimal(std::string_view text) {
    if (!is_decimal_literal(text)) return std::nullopt;
    return parse_float(text);
}

}  // namespace qo::ask_text
