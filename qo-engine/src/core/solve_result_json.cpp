// Writing a SolveResult, and an outcome, as JSON.
#include "qo/core/solve_result_json.h"

#include <cmath>

#include "qo/core/number_format.h"
#include "qo/json/json_writer.h"

namespace qo {

namespace {

// A double as a JSON number; NaN and the infinities have none and are null.
json::Value number_or_null(double x) {
    if (!std::isfinite(x)) return json::Value::null();
    // The digits are produced by json_double_text and handed over as ready text, so the number's
    // form is settled here.
    return json::Value::number_text(json_double_text(x));
}

// Keeps "not set" apart from "set but empty": an absent text becomes null, while the empty unit
// that solved_result stores for a plain number becomes "".
json::Value optional_string(const std::optional<std::string>& text) {
    return text ? json::Value::string(*text) : json::Value::null();
}

// Each entry is a [symbol, value] pair in an array rather than an object member, which keeps the
// given order explicit, as in [["m", 2.5], ["a", 3.5]].
json::Value si_array(const std::vector<SiValue>& si) {
    json::Array items;
    items.reserve(si.size());
    for (const SiValue& entry : si)
        items.push_back(json::Value::array({json::Value::string(entry.symbol), number_or_null(entry.value)}));
    return json::Value::array(std::move(items));
}

// Each entry is a [symbol, value, unit] triple. The value goes in as it stands, without passing
// through number_or_null.
json::Value values_array(const std::vector<OutputValue>& values) {
    json::Array items;
    items.reserve(values.size());
    for (const OutputValue& v : values)
        items.push_back(json::Value::array({json::Value::string(v.symbol), v.value, json::Value::string(v.unit)}));
    return json::Value::array(std::move(items));
}

json::Value string_array(const std::vector<std::string>& texts) {
    json::Array items;
    items.reserve(texts.size());
    for (const std::string& text : texts) items.push_back(json::Value::string(text));
    return json::Value::array(std::move(items));
}

}  // namespace

json::Value outcome_json(Outcome outcome) { return json::Value::string(std::string(outcome_code(outcome))); }

// Outcome, message, value and unit are written for every result; the other members appear only
// when they hold something, so a reader must take an absent key as unset or empty.
json::Value solve_result_json_value(const SolveResult& result) {
    json::Object members;
    // Appends without looking for an existing key, so each key must be added at most once.
    auto add = [&](const char* key, json::Value value) { members.push_back({key, std::move(value)}); };
    add("outcome", outcome_json(result.outcome));
    add("message", json::Value::string(result.message));
    // Null has two sources here: no value at all, or one that is not finite.
    add("value", result.value ? number_or_null(*result.value) : json::Value::null());
    add("unit", optional_string(result.unit));
    // Tested for being set, not for being empty, so an empty symbol would still be written, unlike
    // an empty phrase or name below.
    if (result.solved_for) add("solved_for", json::Value::string(*result.solved_for));
    if (!result.si.empty()) add("si", si_array(result.si));
    if (!result.values.empty()) add("values", values_array(result.values));
    if (result.target) add("target", json::Value::string(*result.target));
    if (!result.phrase.empty()) add("phrase", json::Value::string(result.phrase));
    if (!result.assumptions.empty()) add("assumptions", string_array(result.assumptions));
    if (!result.name.empty()) add("name", json::Value::string(result.name));
    if (!result.equation.empty()) add("equation", json::Value::string(result.equation));
    return json::Value::object(std::move(members));
}

std::string solve_result_json(const SolveResult& result) { return json::to_text(solve_result_json_value(result)); }

}  // namespace qo
