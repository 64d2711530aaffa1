// Reading the decimal number texts the question readers accept in tuples and
// lists.
#include "ask/decimal_text.h"

#include <cstddef>
#include <cstdlib>
#include <string>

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
    // Digits on both sides of the point are added up, so ".5" and "2." each have one, while "."
    // and "+" have none and are refused.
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
        // An exponent mark needs a digit: "2e" and "2e+" are no literals.
        if (exponent_end == i) return false;
        i = exponent_end;
    }
    // Anything left over, even a trailing space, makes the text no literal.
    return i == text.size();
}

std::optional<double> read_decimal(std::string_view text) {
    // The shape is checked first, so words such as "inf" or "nan" never reach the parser.
    if (!is_decimal_literal(text)) return std::nullopt;
    return parse_float(text);
}

// Expects a decimal literal and does not check for one. Working on the characters leaves the only
// rounding to whoever reads the result.
std::string shifted_decimal(std::string_view text, int power) {
    const std::size_t e = text.find_first_of("eE");
    if (e != std::string_view::npos) {
        // strtol takes a signed exponent, so "2e+3" with power 3 becomes "2e6"; the digits before
        // the exponent stay as written.
        const long exponent = std::strtol(std::string(text.substr(e + 1)).c_str(), nullptr, 10);
        return std::string(text.substr(0, e + 1)) + std::to_string(exponent + power);
    }
    std::string sign;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        if (text[0] == '-') sign = "-";
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    std::string digits(text.substr(0, point));
    const std::size_t whole = digits.size();
    if (point != std::string_view::npos) digits += text.substr(point + 1);
    // The point's new place, counted in digits from the left; zeros pad either end.
    long place = static_cast<long>(whole) + power;
    // "0.5" with power -3 has digits "05" and place -2; two zeros in front give "0005", which ends
    // as "0.0005".
    if (place < 0) {
        digits.insert(0, static_cast<std::size_t>(-place), '0');
        place = 0;
    }
    // "1.5" with power 3 has digits "15" and place 4, so two zeros are appended to give "1500".
    if (static_cast<std::size_t>(place) > digits.size()) digits.append(static_cast<std::size_t>(place) - digits.size(), '0');
    std::string int_part = digits.substr(0, static_cast<std::size_t>(place));
    std::string fraction = digits.substr(static_cast<std::size_t>(place));
    while (int_part.size() > 1 && int_part[0] == '0') int_part.erase(0, 1);
    // Happens when the point lands before all the digits: "250" with power -3 leaves no whole part
    // and becomes "0.25".
    if (int_part.empty()) int_part = "0";
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return sign + int_part + (fraction.empty() ? "" : "." + fraction);
}

std::optional<double> decimal_complement(std::string text) {
    if (!is_decimal_literal(text) || text.find_first_of("eE+-") != std::string::npos) return std::nullopt;
    const std::size_t point = text.find('.');
    const std::size_t places = point == std::string::npos ? 0 : text.size() - point - 1;
    if (point != std::string::npos) text.erase(point, 1);
    // At most 17 digits keeps both the written number and the power of ten within 64 bits, so
    // stoull cannot overflow and throw.
    if (text.empty() || text.size() > 17 || places > 17) return std::nullopt;
    const unsigned long long written = std::stoull(text);
    unsigned long long one = 1;
    for (std::size_t k = 0; k < places; ++k) one *= 10;
    // Above 1 the unsigned subtraction below would wrap around; exactly 1 passes and gives 0.
    if (written > one) return std::nullopt;
    std::string digits = std::to_string(one - written);
    // Zeros lost in the subtraction are put back, with one digit kept before the point: "0.95"
    // leaves 100 - 95 = 5, padded to "005" and written "0.05".
    if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
    if (places > 0) digits.insert(digits.size() - places, ".");
    return read_decimal(digits);
}

}  // namespace qo::ask_text
