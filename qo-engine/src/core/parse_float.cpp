// parse_float: a text read as Python's float() reads it.
#include "qo/core/parse_float.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "qo/text/ascii.h"
#include "qo/text/unicode.h"

namespace qo {

namespace {

bool equals_ascii_nocase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i]) return false;
    }
    return true;
}

// Reads a run of digits in which "_" may only stand between two digits,
// starting at text[i]; appends the digits to `out` and advances i. False
// when an underscore is misplaced. An empty run is allowed (the caller
// decides whether digits were required).
bool read_digit_run(std::string_view text, size_t& i, std::string& out) {
    while (i < text.size()) {
        const char c = text[i];
        if (ascii::is_digit(c)) {
            out.push_back(c);
            ++i;
        } else if (c == '_') {
            const bool after_digit = i > 0 && ascii::is_digit(text[i - 1]);
            const bool before_digit = i + 1 < text.size() && ascii::is_digit(text[i + 1]);
            if (!after_digit || !before_digit) return false;
            ++i;
        } else {
            break;
        }
    }
    return true;
}

// A decimal exponent's digits, saturated far beyond any double's range so
// that an absurdly long exponent cannot overflow the arithmetic below.
int64_t saturated_exponent(std::string_view digits, bool negative) {
    constexpr int64_t cap = int64_t{1} << 40;
    int64_t e = 0;
    for (char c : digits) {
        e = e * 10 + (c - '0');
        if (e > cap) { e = cap; break; }
    }
    return negative ? -e : e;
}

// The magnitude (no sign) of an unsigned decimal literal, or nothing.
std::optional<double> parse_unsigned_decimal(std::string_view text) {
    size_t i = 0;
    std::string int_digits;
    std::string frac_digits;
    if (!read_digit_run(text, i, int_digits)) return std::nullopt;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!read_digit_run(text, i, frac_digits)) return std::nullopt;
    }
    if (int_digits.empty() && frac_digits.empty()) return std::nullopt;
    int64_t exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negative = text[i] == '-';
            ++i;
        }
        std::string exp_digits;
        if (!read_digit_run(text, i, exp_digits) || exp_digits.empty()) return std::nullopt;
        exponent = saturated_exponent(exp_digits, negative);
    }
    if (i != text.size()) return std::nullopt;

    // value = digits x 10^exponent with the digits stripped of zeros at both
    // ends, so the exponent handed to from_chars stays small.
    std::string digits = int_digits + frac_digits;
    exponent -= static_cast<int64_t>(frac_digits.size());
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0.0;
    const size_t last = digits.find_last_not_of('0');
    exponent += static_cast<int64_t>(digits.size() - 1 - last);
    digits = digits.substr(first, last - first + 1);

    // The decimal position of the leading digit decides overflow and
    // underflow outright when it lies well outside the double range.
    const int64_t leading_exponent = exponent + static_cast<int64_t>(digits.size()) - 1;
    if (leading_exponent > 400) return std::numeric_limits<double>::infinity();
    if (leading_exponent < -400) return 0.0;

    digits += 'e';
    digits += std::to_string(exponent);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec == std::errc::result_out_of_range)
        return leading_exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> parse_float(std::string_view text) {
    text = unicode::trim_white_space(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::optional<double> magnitude;
    if (equals_ascii_nocase(text, "inf") || equals_ascii_nocase(text, "infinity"))
        magnitude = std::numeric_limits<double>::infinity();
    else if (equals_ascii_nocase(text, "nan"))
        magnitude = std::numeric_limits<double>::quiet_NaN();
    else
        magnitude = parse_unsigned_decimal(text);
    if (!magnitude) return std::nullopt;
    return negative ? -*magnitude : *magnitude;
}

}  // namespace qo
