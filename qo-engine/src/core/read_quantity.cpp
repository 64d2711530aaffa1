// Reading "3.5 kg", "-2e-3m", "12." or ".5" as a number and a unit text.
#include <cmath>

#include "core/checks.h"
#include "qo/core/parse_float.h"
#include "qo/text/unicode.h"

namespace qo {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

size_t skip_digits(std::string_view text, size_t i) {
    while (i < text.size() && is_digit(text[i])) ++i;
    return i;
}

// Byte length of the decimal number at the start of text: a sign, digits
// with an optional point and optional further digits, or a point and at
// least one digit; then an exponent only when a digit follows its "e" and
// sign. 0 when no number starts there.
size_t number_length(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t int_end = skip_digits(text, i);
    if (int_end > i) {
        i = int_end;
        if (i < text.size() && text[i] == '.') i = skip_digits(text, i + 1);
    } else {
        if (i >= text.size() || text[i] != '.') return 0;
        const size_t frac_end = skip_digits(text, i + 1);
        if (frac_end == i + 1) return 0;
        i = frac_end;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        const size_t exp_end = skip_digits(text, j);
        if (exp_end > j) i = exp_end;
    }
    return i;
}

std::optional<Quantity> finite_quantity(double x, std::string_view unit) {
    if (!std::isfinite(x)) return std::nullopt;
    return Quantity{x, std::string(unit)};
}

std::optional<Quantity> text_quantity(std::string_view text, std::string_view default_unit) {
    const std::string_view rest = unicode::trim_white_space(text);
    const size_t length = number_length(rest);
    if (length == 0) return std::nullopt;
    const std::optional<double> x = parse_float(rest.substr(0, length));
    if (!x) return std::nullopt;
    const std::string_view unit = unicode::trim_white_space(rest.substr(length));
    return finite_quantity(*x, unit.empty() ? default_unit : unit);
}

}  // namespace

std::optional<Quantity> read_quantity(const InputValue& value, std::string_view default_unit) {
    if (const auto* i = value.get_if<InputValue::Integer>())
        return finite_quantity(static_cast<double>(i->value), default_unit);
    if (const auto* f = value.get_if<InputValue::Float>()) return finite_quantity(f->value, default_unit);
    if (const auto* t = value.get_if<InputValue::Text>()) return text_quantity(t->value, default_unit);
    return std::nullopt;
}

}  // namespace qo
