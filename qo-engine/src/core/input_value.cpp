// Reading input values and a request's named inputs from JSON, and the
// request cache key.
#include "qo/core/input_value.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

#include "qo/core/parse_float.h"
#include "qo/json/json_writer.h"
#include "qo/text/ascii.h"

namespace qo {

namespace {

// The value of an integer text (optional sign, then digits only) when it
// fits 64 bits.
std::optional<int64_t> integer_of(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    for (char c : digits) {
        if (!ascii::is_digit(c)) return std::nullopt;
    }
    // from_chars takes a "-" but not a "+"; reading the sign with the digits
    // keeps -9223372036854775808 in range.
    if (text.front() == '+') text.remove_prefix(1);
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A decimal number text read as a double; NaN when it does not read or is
// not finite. The words inf and nan would only give NaN here, so the text is
// held to digits, sign, point and exponent, which also keeps out the white
// space and "_" that the float reader accepts.
double double_of(std::string_view text) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    if (text.find_first_not_of("0123456789+-.eE") != std::string_view::npos) return nan;
    const std::optional<double> x = parse_float(text);
    if (!x || !std::isfinite(*x)) return nan;
    return *x;
}

}  // namespace

InputValue input_from_json(const json::Value& value) {
    switch (value.kind()) {
    case json::Kind::Number: {
        const std::string& text = value.number_text();
        if (std::optional<int64_t> i = integer_of(text)) return InputValue::Integer{*i};
        return InputValue::Float{double_of(text)};
    }
    case json::Kind::String:
        return InputValue::Text{value.as_string()};
    case json::Kind::Null:
    case json::Kind::Bool:
    case json::Kind::Array:
    case json::Kind::Object:
        break;
    }
    return InputValue::Json{value};
}

std::expected<std::vector<NamedInput>, std::string> named_inputs_from_json(const json::Value& inputs) {
    if (inputs.is_null()) return std::vector<NamedInput>{};
    if (!inputs.is_object()) return std::unexpected(std::string("the inputs must be an object of names and values"));
    std::vector<NamedInput> named;
    named.reserve(inputs.size());
    for (const json::Member& member : inputs.as_object()) named.push_back({member.key, input_from_json(member.value)});
    return named;
}

std::string request_cache_key(const json::Value& request) {
    auto member = [&](std::string_view key) {
        const json::Value* v = request.find(key);
        return v != nullptr ? *v : json::Value::null();
    };
    return json::to_text(json::Value::array({member("key"), member("inputs"), member("target")}));
}

}  // namespace qo
