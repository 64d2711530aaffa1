// The readings of whole numbers ("integer" inputs) and of plain "number"
// inputs.
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>

#include "core/coerce_readers.h"
#include "core/input_texts.h"
#include "qo/core/number_format.h"
#include "qo/core/parse_float.h"
#include "qo/core/power_of_ten.h"
#include "qo/pack/pack.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qo {

namespace {

constexpr std::string_view minus_sign = "\u2212";

// Every double of magnitude up to 2^53 that equals its integer part is one
// integer exactly; beyond it a double stands for a run of integers, so a
// float such as 2^53 + 2 cannot say which whole number was meant.
constexpr double max_exact_whole = 9007199254740992.0;

// A signed 64-bit integer written as an optional sign and digits only.
std::optional<int64_t> plain_int64(std::string_view text) {
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) return std::nullopt;
    }
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// A digit-group text ("1,000", "-1_000", "−7") as an integer; none when it
// lies beyond 64 bits.
std::optional<int64_t> digit_group_value(std::string_view text) {
    text = unicode::trim_white_space(text);
    std::string digits;
    if (text.starts_with(minus_sign)) {
        digits = "-";
        text.remove_prefix(minus_sign.size());
    }
    digits += strip_digit_separators(text);
    return plain_int64(digits);
}

std::expected<int64_t, std::string> whole_number(const InputValue& value, std::string_view name) {
    if (const auto* i = value.get_if<InputValue::Integer>()) return i->value;
    if (const auto* json = value.get_if<InputValue::Json>()) {
        if (json->value.is_bool())
            return std::unexpected(fmt::format("{}: expected a whole number, got {}", name, input_repr(value)));
        if (json->value.is_number())
            if (auto v = plain_int64(json->value.number_text())) return *v;
    }
    if (const auto* text = value.get_if<InputValue::Text>(); text && is_digit_group_text(text->value)) {
        if (auto v = digit_group_value(text->value)) return *v;
        return std::unexpected(whole_number_error(value, name));
    }
    auto x = input_to_number(value, name);
    if (!x) return std::unexpected(std::move(x.error()));
    if (*x != std::trunc(*x) || std::fabs(*x) > max_exact_whole)
        return std::unexpected(whole_number_error(value, name));
    return static_cast<int64_t>(*x);
}

// The plain decimal grammar of a number input: sign, digits with an optional
// point, exponent, or inf / infinity / nan; no "_" and no blanks.
std::optional<double> plain_float(std::string_view text) {
    if (text.find('_') != std::string_view::npos) return std::nullopt;
    if (unicode::trim_white_space(text).size() != text.size()) return std::nullopt;
    return parse_float(text);
}

std::string without_white_space(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        if (!unicode::is_white_space(utf8::decode(text, i))) out.append(text.substr(start, i - start));
    }
    return out;
}

bool has_letter_besides_e(std::string_view text) {
    for (char32_t c : utf8::code_points(text))
        if (c != 'e' && c != 'E' && unicode::is_alphabetic(c)) return true;
    return false;
}

// A typed number: "2.5", "-1e-3", "3 x 10^-6" (read as "3e-6"), or a
// quotient "1/3" whose sides are read alone (so "inf/1" reads, and is refused
// only for not being finite).
std::optional<double> plain_number_text(std::string_view typed) {
    const std::string text = without_white_space(typed);
    if (const std::optional<std::string> decimal = power_of_ten_decimal(text)) return plain_float(*decimal);
    if (const size_t slash = text.find('/'); slash != std::string::npos) {
        const auto top = plain_float(std::string_view(text).substr(0, slash));
        const auto bottom = plain_float(std::string_view(text).substr(slash + 1));
        if (!top || !bottom || *bottom == 0) return std::nullopt;
        return *top / *bottom;
    }
    if (text.empty() || has_letter_besides_e(text)) return std::nullopt;
    return plain_float(text);
}

}  // namespace

std::expected<double, std::string> read_plain_number(const InputValue& value, std::string_view name) {
    std::optional<double> x;
    if (const auto* i = value.get_if<InputValue::Integer>()) {
        x = static_cast<double>(i->value);
    } else if (const auto* f = value.get_if<InputValue::Float>()) {
        x = f->value;
    } else if (const auto* text = value.get_if<InputValue::Text>()) {
        x = plain_number_text(text->value);
    } else {
        const json::Value& json = value.get_if<InputValue::Json>()->value;
        if (json.is_bool()) x = json.as_bool() ? 1.0 : 0.0;
        else if (json.is_number()) x = plain_float(json.number_text());
        else if (json.is_string()) x = plain_number_text(json.as_string());
    }
    // No procedure is handed an infinity or a NaN, however it was written:
    // "inf/1", "1e999", "1e308/1e-308" and a float NaN are refused alike.
    if (!x || !std::isfinite(*x)) return std::unexpected(fmt::format("{}={} is not a number", name, input_repr(value)));
    return *x;
}

namespace coerce_detail {

CoerceResult coerce_integer(const InputSpec& spec, const InputValue& value) {
    auto n = whole_number(value, spec.symbol);
    if (!n) return refuse(std::move(n.error()));
    const double x = static_cast<double>(*n);
    if (spec.min && x < spec.min->value)
        return refuse(fmt::format("{}: must be at least {}, got {}", spec.symbol, spec.min->text, format_sig(x, 6)));
    if (spec.max && x > spec.max->value)
        return refuse(fmt::format("{}: must be at most {}, got {}", spec.symbol, spec.max->text, format_sig(x, 6)));
    return CoercedInput::Integer{*n};
}

}  // namespace coerce_detail
}  // namespace qo
