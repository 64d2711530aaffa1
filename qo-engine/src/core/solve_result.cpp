// The builders that fill a SolveResult for each kind of outcome.
#include "qo/core/solve_result.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "qo/expr/json_number.h"
#include "qo/pack/pack.h"

namespace qo {

namespace {

// An undeclared symbol gives an empty kind instead of an error. The view points into the
// procedure, which must outlive it.
std::string_view output_kind(const Procedure& procedure, std::string_view symbol) {
    const OutputSpec* output = procedure.find_output(symbol);
    return output != nullptr ? std::string_view(output->kind) : std::string_view();
}

// The primary output's value when the procedure gave it as a finite number.
std::optional<double> primary_value(const Procedure& procedure, std::span<const OutputValue> values) {
    for (const OutputValue& v : values) {
        // The first entry with the primary symbol settles the answer: if its value is not finite,
        // the search does not go on to a later duplicate.
        if (v.symbol == procedure.primary) return finite_json_number(v.value);
    }
    return std::nullopt;
}

// Number inputs first, in the order given; then text inputs: the declared
// ones in declaration order, then any others by byte order, so the list does
// not depend on the hash map's order.
std::vector<InputEcho> used_inputs(const Procedure& procedure, const SolvedInputs& inputs, const Pack& pack) {
    std::vector<InputEcho> echo;
    for (const std::string& symbol : inputs.given_order) {
        const InputSpec* spec = procedure.find_input(symbol);
        const auto bound = inputs.bindings.find(symbol);
        // Both lookups tolerate a miss, so a symbol without a declaration is echoed with an empty
        // unit, and one without a binding with NaN.
        echo.push_back({symbol, spec != nullptr ? unit_of_kind(pack, spec->kind) : std::string(),
                        bound != inputs.bindings.end() ? bound->second : std::numeric_limits<double>::quiet_NaN(),
                        std::string()});
    }
    std::vector<std::string_view> text_symbols;
    for (const InputSpec& spec : procedure.inputs) {
        if (!inputs.texts.contains(spec.symbol)) continue;
        // Two declarations may share a symbol, while the map holds one text for it; this keeps
        // that text from being echoed twice.
        if (std::find(text_symbols.begin(), text_symbols.end(), spec.symbol) != text_symbols.end()) continue;
        text_symbols.push_back(spec.symbol);
    }
    // Marks where the declared symbols end, so that the sort below leaves them alone. Declared z,
    // a followed by undeclared y, b comes out as z, a, b, y.
    const size_t declared = text_symbols.size();
    for (const auto& [symbol, text] : inputs.texts) {
        if (procedure.find_input(symbol) == nullptr) text_symbols.push_back(symbol);
    }
    std::sort(text_symbols.begin() + static_cast<std::ptrdiff_t>(declared), text_symbols.end());
    for (std::string_view symbol : text_symbols) {
        // A text entry carries NaN in the number's place and no unit, the mirror of a number entry
        // with its empty text.
        echo.push_back({std::string(symbol), std::string(), std::numeric_limits<double>::quiet_NaN(),
                        inputs.texts.find(symbol)->second});
    }
    return echo;
}

}  // namespace

// Sets the outcome and message only; every other field keeps its default, so callers with more to
// tell fill it in afterwards.
SolveResult result_with_outcome(Outcome outcome, std::string message) {
    SolveResult result;
    result.outcome = outcome;
    result.message = std::move(message);
    return result;
}

// The message is fixed, so the result does not tell which internal failure led to it.
SolveResult internal_error_result() {
    return result_with_outcome(Outcome::InternalError, std::string(internal_error_message));
}

// Callers pass the message without a final period: "n must be a whole number" becomes "<name>: n
// must be a whole number." Unlike a bare result_with_outcome, the refusal also carries the primary
// symbol and the SI values it was judged on.
SolveResult procedure_error_result(const Procedure& procedure, std::span<const SiValue> si, std::string_view message) {
    std::string text = procedure.name;
    text += ": ";
    text += message;
    text += '.';
    SolveResult result = result_with_outcome(Outcome::InvalidInput, std::move(text));
    result.solved_for = procedure.primary;
    result.si.assign(si.begin(), si.end());
    return result;
}

// A kind the pack does not know gives an empty unit, not a failure. "number" is answered before
// the lookup, so it has no unit even if the pack holds a kind of that name.
std::string unit_of_kind(const Pack& pack, std::string_view kind) {
    if (kind == "number") return {};
    const QuantityKind* found = pack.find_kind(kind);
    return found != nullptr ? found->unit : std::string();
}

// Keeps every output in the runner's order, including one the procedure does not declare; such an
// output is looked up with an empty kind.
std::vector<OutputValue> outputs_to_values(const Procedure& procedure, const Pack& pack,
                                           std::span<const NativeOutput> outputs) {
    std::vector<OutputValue> values;
    values.reserve(outputs.size());
    for (const NativeOutput& output : outputs) {
        values.push_back({output.symbol, output.value, unit_of_kind(pack, output_kind(procedure, output.symbol))});
    }
    return values;
}

SolveResult solved_result(const Procedure& procedure, std::vector<OutputValue> values, double residual,
                          const SolvedInputs& inputs, const Pack& pack) {
    SolveResult result;
    // Written so that a NaN residual fails the check.
    const bool passed = residual <= solved_residual_limit;
    // A residual equal to the limit still passes. On failure value and values stay unset, while
    // the descriptive fields further down are filled in either case.
    if (passed) {
        result.outcome = Outcome::Solved;
        // Must come before the move on the next line, which empties the list that primary_value
        // searches.
        result.value = primary_value(procedure, values);
        result.values = std::move(values);
    } else {
        result.outcome = Outcome::InternalError;
        result.message = withheld_value_message;
    }
    result.unit = unit_of_kind(pack, output_kind(procedure, procedure.primary));
    result.solved_for = procedure.primary;
    result.si.assign(inputs.si.begin(), inputs.si.end());
    // The phrase comes from the first declared output, whichever one is primary. The test for
    // emptiness is needed because front() on an empty vector is undefined.
    result.phrase = procedure.outputs.empty() ? std::string() : procedure.outputs.front().meaning;
    result.assumptions = procedure.assumptions;
    result.name = procedure.name;
    result.equation = procedure.method;
    result.used_inputs = used_inputs(procedure, inputs, pack);
    return result;
}

}  // namespace qo
