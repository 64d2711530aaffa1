// Building an input form's solve request, and the typed input values the
// explanation templates are filled with.
#include "compute/answer_request.h"

#include <charconv>
#include <cmath>

#include "qo/core/parse_float.h"
#include "qo/core/power_of_ten.h"
#include "qo/json/json_writer.h"
#include "qo/text/unicode.h"
#include "qo/text/ascii.h"

namespace qorvel {
namespace {

// Turns a form into two parallel objects: plain text inputs for the engine, and typed values with
// units for the explanation. build_request walks the fields once and fills both under the same
// names. It relies on typed_input_value, which tries a boolean, a whole number, a decimal, a power
// of ten and then plain text. The number helpers return text rather than a double, so a whole
// number of any length keeps its digits.
std::string_view without_sign(std::string_view text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    return text;
}

// "+007" -> "7", "-0" -> "-0": the digits without leading zeros, the minus
// kept, so the explanation shows the whole number as typed.
std::optional<std::string> integer_text(std::string_view value) {
    const std::string_view digits = without_sign(value);
    if (digits.empty()) return std::nullopt;
    // A point, an exponent or a second sign ends the attempt here, which leaves "1.5" to
    // decimal_text.
    for (char c : digits)
        if (!qo::ascii::is_digit(c)) return std::nullopt;
    // With no non-zero digit the result is a single zero: "000" gives "0" and "-000" gives "-0".
    const std::size_t first = digits.find_first_not_of('0');
    std::string text = first == std::string_view::npos ? "0" : std::string(digits.substr(first));
    if (value.front() == '-') text.insert(0, "-");
    return text;
}

std::optional<std::string> decimal_text(std::string_view value) {
    const std::string_view rest = without_sign(value);
    // Requiring a digit or point after the sign keeps words such as "inf" and "nan" from passing
    // as numbers.
    if (rest.empty() || !(qo::ascii::is_digit(rest.front()) || rest.front() == '.')) return std::nullopt;
    for (char c : rest) {
        if (!qo::ascii::is_digit(c) && c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E') return std::nullopt;
    }
    const std::optional<double> number = qo::parse_float(value);
    if (!number || !std::isfinite(*number)) return std::nullopt;
    // Shortest text that reads back to the same double.
    char buffer[32];
    // The shortest form of a double takes at most 24 characters, so the buffer cannot run out.
    // "2.50" comes out as "2.5".
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, *number);
    return std::string(buffer, written.ptr);
}

qo::json::Value unit_entry(qo::json::Value value, const std::string& unit) {
    qo::json::Value entry = qo::json::Value::object();
    entry.set("value", std::move(value));
    entry.set("unit", qo::json::Value::string(unit));
    return entry;
}

}  // namespace

qo::json::Value typed_input_value(std::string_view value, std::string_view type) {
    // A boolean input with other text falls through, so "1" becomes the number 1.
    if (type == "boolean") {
        if (qo::ascii::equals_folded(value, "true")) return qo::json::Value::boolean(true);
        if (qo::ascii::equals_folded(value, "false")) return qo::json::Value::boolean(false);
    }
    // Whole numbers go first because decimal_text passes through a double, which would round an
    // integer of twenty digits.
    if (auto text = integer_text(value)) return qo::json::Value::number_text(std::move(*text));
    if (auto text = decimal_text(value)) return qo::json::Value::number_text(std::move(*text));
    // "3 x 10^-6" shows as the number the engine reads it as.
    if (auto decimal = qo::power_of_ten_decimal(value))
        if (auto text = decimal_text(*decimal)) return qo::json::Value::number_text(std::move(*text));
    return qo::json::Value::string(std::string(value));
}

BuiltRequest build_request(const CapabilityForm& form) {
    qo::json::Value inputs = qo::json::Value::object();
    BuiltRequest built{{}, qo::json::Value::object()};
    for (const InputField& field : form.inputs) {
        if (form.target && field.name == *form.target) continue;
        const std::string_view value = qo::unicode::trim_white_space(field.value);
        // A blank field is left out of both objects.
        if (value.empty()) continue;
        std::string unit;
        if (!field.kind_unit.empty() && field.kind_unit != "1") unit = qo::unicode::trim_white_space(field.unit);
        std::string sent(value);
        // A value "5" with unit "kPa" is sent as "5 kPa", while the explanation gets 5 and "kPa"
        // apart.
        if (!unit.empty()) sent += " " + unit;
        // `set` keeps a repeated name in its first place with its last value.
        inputs.set(field.name, qo::json::Value::string(std::move(sent)));
        built.explain_inputs.set(field.name, unit_entry(typed_input_value(value, field.type), unit));
    }
    qo::json::Value request = qo::json::Value::object();
    request.set("key", qo::json::Value::string(form.key));
    request.set("inputs", std::move(inputs));
    // Without a target the member is still written, as null.
    request.set("target", form.target ? qo::json::Value::string(*form.target) : qo::json::Value::null());
    built.text = qo::json::to_text(request);
    return built;
}

}  // namespace qorvel
