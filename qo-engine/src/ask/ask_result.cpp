// Building the AskResult JSON of a question: refusals, answers solved from a
// reading, and the alternatives.
#include "ask/ask_result.h"

#include "ask/form_match.h"
#include "qo/core/solve.h"
#include "qo/core/solve_result_json.h"
#include "text/join.h"

namespace qo {

namespace {

json::Value text_array(std::span<const std::string> texts) {
    json::Value array = json::Value::array();
    for (const std::string& t : texts) array.push_back(json::Value::string(t));
    return array;
}

json::Value optional_text(const std::optional<std::string>& text) {
    return text ? json::Value::string(*text) : json::Value::null();
}

}  // namespace

// Writes the capability and target as null and the inputs as an empty object instead of leaving
// them out, so whoever reads the result finds these keys here as in build_answer's.
json::Value outcome_result(Outcome outcome, std::string_view message) {
    json::Value result = json::Value::object();
    result.set("outcome", outcome_json(outcome));
    result.set("capability", json::Value::null());
    result.set("inputs", json::Value::object());
    result.set("target", json::Value::null());
    result.set("message", json::Value::string(std::string(message)));
    return result;
}

// Formulas are looked up first, so a key that were both would count as a formula. An unknown key
// gives two empty strings: alternatives_json then lists it with an empty name, and build_answer
// handles it as not a formula.
std::pair<std::string, std::string> capability_info(const Pack& pack, std::string_view key) {
    if (const Formula* f = pack.find_formula(key)) return {f->name, "formula"};
    if (const Procedure* p = pack.find_procedure(key)) return {p->name, "procedure"};
    return {"", ""};
}

std::vector<json::Value> alternatives_json(const Pack& pack, std::span<const std::string> keys) {
    std::vector<json::Value> out;
    for (const std::string& key : keys) {
        json::Value alt = json::Value::object();
        alt.set("capability", json::Value::string(key));
        alt.set("name", json::Value::string(capability_info(pack, key).first));
        out.push_back(std::move(alt));
    }
    return out;
}

// The answer is copied before the removal because `found` points into `result`. Without an
// "answer", as after outcome_result or an incomplete reading, `result` stays as it was and a
// default json::Value comes back.
json::Value remove_answer(json::Value& result) {
    json::Value answer;
    if (const json::Value* found = result.find("answer")) {
        answer = *found;
        result.remove("answer");
    }
    return answer;
}

json::Value build_answer(const Pack& pack, const CandidateReading& reading, std::string_view how,
                         std::vector<json::Value> alternatives) {
    const auto [name, kind] = capability_info(pack, reading.key);
    const bool formula = kind == "formula";
    json::Value inputs = json::Value::object();
    for (const NamedInput& in : reading.inputs) inputs.set(in.name, input_to_json(in.value));
    // Only a formula's target reaches the request and `solve`. A procedure's target is still shown
    // under the result's own "target", while the request holds null.
    const bool request_target = formula && reading.target.has_value();

    // The request repeats the key, inputs and target that `solve` is given below, so the two must
    // be changed together.
    json::Value request = json::Value::object();
    request.set("key", json::Value::string(reading.key));
    request.set("inputs", inputs);
    request.set("target", request_target ? json::Value::string(*reading.target) : json::Value::null());

    json::Value result = json::Value::object();
    result.set("capability", json::Value::string(reading.key));
    result.set("name", json::Value::string(name));
    result.set("kind", json::Value::string(kind));
    result.set("inputs", inputs);
    result.set("target", optional_text(reading.target));
    result.set("request", std::move(request));
    result.set("reading", json::Value::string(std::string(how)));
    if (!alternatives.empty()) result.set("alternatives", json::Value::array(std::move(alternatives)));

    // An incomplete reading returns here without being solved, so its result has no "answer".
    if (!reading.complete()) {
        // Reasons go in the order needs, unread values, doubts. Needs Km and Vmax with one unread
        // value give "(it needs: Km, Vmax; 1 stated value(s) could not be placed)".
        std::vector<std::string> reasons;
        if (!reading.needs.empty()) reasons.push_back("it needs: " + text::join(reading.needs, ", "));
        if (reading.unread > 0) reasons.push_back(std::to_string(reading.unread) + " stated value(s) could not be placed");
        for (const Doubt& d : reading.doubts) reasons.push_back(d.text);
        result.set("outcome", outcome_json(Outcome::NeedsInput));
        result.set("needs", text_array(reading.needs));
        result.set("message", json::Value::string("This looks like " + name +
                                                  ", but the question could not be read completely (" +
                                                  text::join(reasons, "; ") +
                                                  "). Check the inputs and solve it from the form."));
        return result;
    }

    // A view into `reading.target`, which outlives the call; it stays empty for a procedure or
    // when no target was read.
    std::optional<std::string_view> target;
    if (request_target) target = *reading.target;
    const SolveResult solved = solve(pack, reading.key, reading.inputs, target);
    const bool ok = solved.outcome == Outcome::Solved;
    result.set("outcome", outcome_json(solved.outcome));
    result.set("message", json::Value::string(ok ? name + "." : solved.message));
    // Set whatever the outcome, so a failed solve keeps its details here too. Outcome and message
    // are also written at the top level and remain after remove_answer.
    result.set("answer", solve_result_json_value(solved));
    return result;
}

}  // namespace qo
