// value_field_text splits a read value into what the value field and the
// unit field show; drop_point_zero tidies a whole number read as "5.0".
#include <cstddef>

#include "qo/json/json_writer.h"
#include "search/reading.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qorvel {
namespace {

// Turns JSON values into the plain texts that the value and unit fields show. Only strings are
// searched for a unit: a leading number is measured and split off when white space follows it.
// Other kinds leave the unit empty, and nested arrays and objects fall back to their JSON text.
// Tidying a trailing ".0" is a separate step that value_field_text does not apply.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The length of the number at the start of `t` (sign, digits and points,
// then an exponent only when a digit follows it), or 0 when there is none.
std::size_t numeric_prefix_length(std::string_view t) {
    const std::size_t start = !t.empty() && (t[0] == '+' || t[0] == '-') ? 1 : 0;
    std::size_t end = start;
    // Records that a digit was seen, so a lone "." or "+." is not taken for a number.
    bool digit = false;
    while (end < t.size() && (is_digit(t[end]) || t[end] == '.')) {
        digit = digit || is_digit(t[end]);
        ++end;
    }
    if (end > start && end < t.size() && (t[end] == 'e' || t[end] == 'E')) {
        // `end` moves only once a digit is found after the optional sign: "3e-4" gives length 4,
        // while "3e" keeps length 1.
        std::size_t exponent = end + 1;
        if (exponent < t.size() && (t[exponent] == '+' || t[exponent] == '-')) ++exponent;
        if (exponent < t.size() && is_digit(t[exponent])) {
            while (exponent < t.size() && is_digit(t[exponent])) ++exponent;
            end = exponent;
        }
    }
    return end > start && digit ? end : 0;
}

// "9.8 m/s" has a prefix of 3 followed by a space, giving "9.8" and "m/s". Without the space, as
// in "5kg", the whole text stays in the value and the unit is empty.
std::pair<std::string, std::string> split_number_and_unit(std::string_view text) {
    const std::string_view t = qo::unicode::trim_white_space(text);
    const std::size_t prefix = numeric_prefix_length(t);
    if (prefix == 0 || prefix == t.size()) return {std::string(t), ""};
    // A copy of the position, because decoding advances it and `prefix` is still needed for the
    // split.
    std::size_t after = prefix;
    if (!qo::unicode::is_white_space(qo::utf8::decode(t, after))) return {std::string(t), ""};
    return {std::string(t.substr(0, prefix)), std::string(qo::unicode::trim_white_space(t.substr(prefix)))};
}

bool is_scalar(const qo::json::Value& value) {
    return !value.is_array() && !value.is_object();
}

}  // namespace

std::pair<std::string, std::string> value_field_text(const qo::json::Value& value) {
    switch (value.kind()) {
        case qo::json::Kind::Null: return {"", ""};
        case qo::json::Kind::Bool: return {value.as_bool() ? "true" : "false", ""};
        case qo::json::Kind::Number: return {value.number_text(), ""};
        case qo::json::Kind::String: return split_number_and_unit(value.as_string());
        case qo::json::Kind::Array: {
            const qo::json::Array& items = value.as_array();
            bool flat = true;
            // One nested array or object is enough to show the whole array as JSON.
            for (const qo::json::Value& item : items) flat = flat && is_scalar(item);
            if (!flat) break;
            std::string joined;
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (i > 0) joined += ", ";
                // Strings are added without quotes, so ["a", 2] becomes "a, 2".
                joined += items[i].is_string() ? items[i].as_string() : qo::json::to_text(items[i]);
            }
            return {joined, ""};
        }
        case qo::json::Kind::Object: break;
    }
    return {qo::json::to_text(value), ""};
}

// "-12.0" becomes "-12". Only digits may stand before the ending, apart from one minus sign, so
// "1e5.0" and "-.0" come back unchanged.
std::string drop_point_zero(std::string_view text) {
    if (text.size() <= 2 || !text.ends_with(".0")) return std::string(text);
    std::string_view whole = text.substr(0, text.size() - 2);
    if (whole.starts_with('-')) whole.remove_prefix(1);
    if (whole.empty()) return std::string(text);
    for (char c : whole)
        if (!is_digit(c)) return std::string(text);
    return std::string(text.substr(0, text.size() - 2));
}

}  // namespace qorvel
