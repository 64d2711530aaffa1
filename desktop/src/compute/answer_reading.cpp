// Reading a solve result's JSON back into the answer the window shows.
#include "compute/answer_reading.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "qo/explain/explain.h"
#include "qo/json/json_reader.h"
#include "qo/json/json_writer.h"
#include "model/json_members.h"

namespace qorvel {
namespace {

using qo::json::Value;

// Turns the JSON text of a solve result into the fields of a ComputedAnswer. read_answer parses
// the text and sets outcome and message, and goes on only for a solved result. It then collects
// name, value and unit entries once and uses them twice: as shown values with labels and display
// text, and as the outputs that fill the explanation template.
struct ResultValue {
    std::string name;
    Value value;
    std::string unit;
};

std::string label_for(std::string_view name, const CapabilityForm& form, const CapData* cap) {
    // A form input's label wins over a capability output of the same name; with no match the label
    // is empty.
    for (const InputField& field : form.inputs)
        if (field.name == name) return field.label;
    if (cap != nullptr) {
        for (const Output& output : cap->outputs)
            if (output.symbol == name) return output.meaning;
    }
    return {};
}

ResultValue triple_of(const Value& item) {
    ResultValue triple;
    // Malformed items are kept rather than dropped: a part that is missing, or a name or unit that
    // is not text, keeps its default, so ["F", 12] gives F and 12 with an empty unit.
    if (!item.is_array()) return triple;
    const qo::json::Array& parts = item.as_array();
    if (!parts.empty() && parts[0].is_string()) triple.name = parts[0].as_string();
    if (parts.size() > 1) triple.value = parts[1];
    if (parts.size() > 2 && parts[2].is_string()) triple.unit = parts[2].as_string();
    return triple;
}

// The "values" triples; else one value named by the result's target, the
// form's target or "value"; else none.
std::vector<ResultValue> result_values(const Value& result, const CapabilityForm& form) {
    std::vector<ResultValue> values;
    const Value* listed = result.find("values");
    // An empty list counts as no list, so the single value below still gets its chance.
    if (listed != nullptr && listed->is_array() && !listed->as_array().empty()) {
        for (const Value& item : listed->as_array()) values.push_back(triple_of(item));
        return values;
    }
    const Value* single = result.find("value");
    if (single == nullptr || single->is_null()) return values;
    std::string name = "value";
    if (const std::string* target = text_member(result, "target")) {
        name = *target;
    } else if (form.target) {
        name = *form.target;
    }
    values.push_back({std::move(name), *single, text_or_empty(result, "unit")});
    return values;
}

std::string heading_of(const Value& result) {
    std::string name = text_or_empty(result, "name");
    const std::string equation = text_or_empty(result, "equation");
    // The equation is added only when it says something new: "Ohm's law" and "V = I R" become
    // "Ohm's law: V = I R", while an equation equal to the name is not repeated.
    if (!equation.empty() && equation != name) name += ": " + equation;
    return name;
}

std::vector<std::string> assumptions_of(const Value& result) {
    std::vector<std::string> assumptions;
    const Value* listed = result.find("assumptions");
    if (listed == nullptr || !listed->is_array()) return assumptions;
    for (const Value& item : listed->as_array())
        if (item.is_string()) assumptions.push_back(item.as_string());
    return assumptions;
}

// The standard template first, then the short one; the first that fills.
std::optional<std::string> explanation_of(const Explain& explain, const Value& explain_inputs,
                                          const std::vector<ResultValue>& values) {
    // Templates see two groups: the inputs as given, and the outputs by name, each with a value
    // and a unit.
    Value outputs = Value::object();
    for (const ResultValue& value : values) {
        Value entry = Value::object();
        entry.set("value", value.value);
        entry.set("unit", Value::string(value.unit));
        outputs.set(value.name, std::move(entry));
    }
    Value context = Value::object();
    context.set("inputs", explain_inputs);
    context.set("outputs", std::move(outputs));
    for (const std::optional<std::string>* text : {&explain.standard_text, &explain.short_text}) {
        // A missing or empty template is skipped, and one that cannot be filled falls through to
        // the next.
        if (!*text || (*text)->empty()) continue;
        if (auto filled = qo::render_explanation(**text, context)) return filled;
    }
    return std::nullopt;
}

}  // namespace

ShownValue shown_value(std::string name, const Value& value, std::string_view unit, const CapabilityForm& form,
                       const CapData* cap) {
    ShownValue shown;
    // Looked up before the name is moved away on the next line.
    shown.label = label_for(name, form, cap);
    shown.name = std::move(name);
    if (value.is_null()) {
        shown.text = "none";
    } else if (value.is_bool()) {
        shown.text = value.as_bool() ? "true" : "false";
    } else if (auto words = qo::explain_value(value)) {
        shown.text = std::move(*words);
    } else {
        shown.text = qo::json::to_text(value);
    }
    // The exact form keeps a number's own text and a string without quotes, independent of the
    // wording chosen for display above; other kinds are written as JSON.
    if (value.is_number()) {
        shown.exact = value.number_text();
    } else if (value.is_string()) {
        shown.exact = value.as_string();
    } else {
        shown.exact = qo::json::to_text(value);
    }
    // A unit of "1" is not shown, so the field keeps its default.
    if (unit != "1") shown.unit = std::string(unit);
    return shown;
}

void read_answer(std::string_view result_text, const CapabilityForm& form, ManifestEntry entry,
                 const Value& explain_inputs, ComputedAnswer& answer) {
    auto parsed = qo::json::parse_json(result_text);
    // Text that does not parse becomes null, which has no outcome and so ends as InternalError,
    // just like an unknown code.
    const Value result = parsed ? std::move(*parsed) : Value::null();
    const std::string* outcome = text_member(result, "outcome");
    answer.outcome = outcome != nullptr ? qo::outcome_from_code(*outcome).value_or(qo::Outcome::InternalError)
                                        : qo::Outcome::InternalError;
    answer.message = text_or_empty(result, "message");
    answer.solved = answer.outcome == qo::Outcome::Solved;
    // An unsolved answer keeps only its outcome and message; the remaining fields are left as the
    // caller passed them.
    if (!answer.solved) return;

    const std::vector<ResultValue> values = result_values(result, form);
    for (const ResultValue& value : values)
        answer.values.push_back(shown_value(value.name, value.value, value.unit, form, entry.cap));
    // The result the question asked for leads; the rest keep their order.
    if (form.asked) {
        const auto asked = std::find_if(answer.values.begin(), answer.values.end(),
                                        [&](const ShownValue& v) { return v.name == *form.asked; });
        // Only the asked value moves: a, b, c with c asked becomes c, a, b. A name that is not
        // found changes nothing.
        if (asked != answer.values.end()) std::rotate(answer.values.begin(), asked, asked + 1);
    }
    answer.heading = heading_of(result);
    answer.assumptions = assumptions_of(result);
    if (entry.explain != nullptr) answer.explanation = explanation_of(*entry.explain, explain_inputs, values);
}

}  // namespace qorvel
