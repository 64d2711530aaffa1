// parse_ratio: the exact reading of an exponent text ("1/2", "-0.5", "3"),
// shared by unit powers and the dimension texts of quantity kinds. Nothing
// goes through a double, so "0.1" is exactly 1/10.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qo/text/unicode.h"
#include "qo/core/units.h"
#include "qo/text/ascii.h"

namespace qo {

namespace {

// Non-empty ASCII digits as a value up to INT64_MAX; none otherwise.
std::optional<uint64_t> read_digits(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    uint64_t value = 0;
    for (char c : digits) {
        if (!ascii::is_digit(c)) return std::nullopt;
        if (__builtin_mul_overflow(value, uint64_t{10}, &value) ||
            __builtin_add_overflow(value, static_cast<uint64_t>(c - '0'), &value))
            return std::nullopt;
    }
    if (value > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
    return value;
}

// An optional "+" or "-", then digits; the value must fit a signed 64-bit
// integer (so "-9223372036854775808" reads).
std::optional<int64_t> read_signed_integer(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (negative && text == "9223372036854775808") return INT64_MIN;
    auto magnitude = read_digits(text);
    if (!magnitude) return std::nullopt;
    const auto value = static_cast<int64_t>(*magnitude);
    return negative ? -value : value;
}

std::optional<DimExponent> read_quotient(std::string_view text, size_t slash) {
    auto num = read_signed_integer(unicode::trim_white_space(text.substr(0, slash)));
    auto den = read_signed_integer(unicode::trim_white_space(text.substr(slash + 1)));
    if (!num || !den) return std::nullopt;
    return make_exponent(*num, *den);
}

// Leading signs (a "-" for each sign change), integer digits, the point,
// fraction digits: the joined digits over 10^k for k fraction digits.
std::optional<DimExponent> read_decimal(std::string_view text, size_t point) {
    bool negative = false;
    size_t start = 0;
    while (start < point && (text[start] == '+' || text[start] == '-')) {
        negative ^= text[start] == '-';
        ++start;
    }
    const std::string_view whole = text.substr(start, point - start);
    const std::string_view fraction = text.substr(point + 1);
    if (fraction.size() > 18) return std::nullopt;  // 10^19 leaves 64 bits
    std::string joined;
    joined.reserve(whole.size() + fraction.size());
    joined.append(whole).append(fraction);
    auto digits = read_digits(joined);
    if (!digits) return std::nullopt;
    int64_t scale = 1;
    for (size_t i = 0; i < fraction.size(); ++i) scale *= 10;
    const auto value = static_cast<int64_t>(*digits);
    return make_exponent(negative ? -value : value, scale);
}

}  // namespace

std::optional<DimExponent> parse_ratio(std::string_view text) {
    text = unicode::trim_white_space(text);
    if (text.empty()) return std::nullopt;
    if (size_t slash = text.find('/'); slash != std::string_view::npos) return read_quotient(text, slash);
    if (size_t point = text.find('.'); point != std::string_view::npos) return read_decimal(text, point);
    auto value = read_signed_integer(text);
    if (!value) return std::nullopt;
    return DimExponent{*value, 1};
}

}  // namespace qo
