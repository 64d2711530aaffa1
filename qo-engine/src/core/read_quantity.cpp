// Reading "3.5 kg", "-2e-3m", "12.", ".5", "3 x 10^-6 M" or "10^-6 M" as a
// number and a unit text.
#include <cmath>
#include <string>
#include <utility>

#include "core/checks.h"
#include "qo/core/parse_float.h"
#include "qo/core/power_of_ten.h"
#include "qo/text/ascii.h"
#include "qo/text/unicode.h"

namespace qo {

namespace {

size_t skip_digits(std::string_view text, size_t i) {
    while (i < text.size() && ascii::is_digit(text[i])) ++i;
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

// The number at the start of text, "3 x 10^-6" read as "3e-6" and "10^-6"
// as "1e-6"; its value and byte length. A power of ten that is not whole, or
// after a mantissa with an exponent of its own, leaves no number.
std::optional<std::pair<double, size_t>> leading_number(std::string_view text) {
    size_t length = number_length(text);
    if (length == 0) return std::nullopt;
    const std::string_view number = text.substr(0, length);
    std::optional<double> x;
    if (const std::optional<PowerOfTenTail> tail = power_of_ten_tail(number, text, length)) {
        const std::optional<std::string> decimal = power_of_ten_number(number, *tail);
        if (!decimal) return std::nullopt;
        x = parse_float(*decimal);
        length += tail->length;
    } else {
        x = parse_float(number);
    }
    if (!x) return std::nullopt;
    return std::pair{*x, length};
}

std::optional<Quantity> text_quantity(std::string_view text, std::string_view default_unit) {
    const std::string_view rest = unicode::trim_white_space(text);
    const auto number = leading_number(rest);
    if (!number) return std::nullopt;
    const auto [x, length] = *number;
    const std::string_view unit = unicode::trim_white_space(rest.substr(length));
    return finite_quantity(x, unit.empty() ? default_unit : unit);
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
