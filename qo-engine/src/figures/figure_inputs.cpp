// Extra solves and readers of the figure API.
#include "qo/figures/figure_inputs.h"

#include <charconv>
#include <cmath>

#include "qo/core/coerce.h"
#include "qo/core/number_format.h"
#include "qo/core/solve.h"
#include "qo/json/json_writer.h"
#include "qo/pack/pack.h"

namespace qo {
namespace {

// Runs extra solves for figures under one shared limit, and reads request inputs and solve results
// as plain C++ values. solve_varied, solve_capability and solve_with_number all end in
// counted_solve, which counts the attempt before solving, so a failed solve uses up the allowance
// too. Callers get nullopt both when the limit is reached and when the outcome is not Solved. The
// number readers likewise give nullopt for a missing, unreadable or non-finite value, so a number
// they return can be plotted without another finiteness check.
std::optional<SolveResult> counted_solve(FigureRequest& request, std::string_view key,
                                         std::span<const NamedInput> inputs,
                                         std::optional<std::string_view> target) {
    if (request.solves_used >= request.solve_limit) return std::nullopt;
    ++request.solves_used;
    SolveResult result = solve(request.pack, key, inputs, target);
    if (result.outcome != Outcome::Solved) return std::nullopt;
    return result;
}

const OutputValue* first_named(std::span<const OutputValue> values, std::string_view name) {
    for (const OutputValue& v : values)
        if (v.symbol == name) return &v;
    return nullptr;
}

std::optional<double> finite(double x) {
    if (!std::isfinite(x)) return std::nullopt;
    return x;
}

}  // namespace

// Parses the number's own text and insists that all of it is consumed. A literal outside the range
// of double, such as 1e999, makes from_chars report an error and gives none rather than infinity.
std::optional<double> json_finite_number(const json::Value& value) {
    if (!value.is_number()) return std::nullopt;
    const std::string& text = value.number_text();
    double x = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), x);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    return finite(x);
}

std::vector<NamedInput> clone_inputs(std::span<const NamedInput> inputs) {
    return std::vector<NamedInput>(inputs.begin(), inputs.end());
}

InputValue clone_input_value(const InputValue& value) { return value; }

// Overlays the extras on a copy, so the request's own inputs stay as they are. An extra replaces
// the first input of its name or is appended; if two extras share a name, the later one wins. The
// request's target is kept.
std::optional<SolveResult> solve_varied(FigureRequest& request, std::span<const ExtraInput> extras) {
    std::vector<NamedInput> inputs = clone_inputs(request.inputs);
    for (const ExtraInput& extra : extras) {
        bool found = false;
        for (NamedInput& input : inputs) {
            if (input.name == extra.name) {
                input.value = clone_input_value(extra.value);
                found = true;
                break;
            }
        }
        if (!found) inputs.push_back({extra.name, clone_input_value(extra.value)});
    }
    std::optional<std::string_view> target;
    if (request.target) target = *request.target;
    return counted_solve(request, request.key, inputs, target);
}

// Starts from the extras alone: neither the request's inputs nor its target carry over to the
// other key, yet the solve still counts against the request's limit.
std::optional<SolveResult> solve_capability(FigureRequest& request, std::string_view key,
                                            std::span<const ExtraInput> extras) {
    std::vector<NamedInput> inputs;
    for (const ExtraInput& extra : extras) inputs.push_back({extra.name, clone_input_value(extra.value)});
    return counted_solve(request, key, inputs, std::nullopt);
}

std::optional<SolveResult> solve_with_number(FigureRequest& request, std::string_view name, double value) {
    // Rejected before counted_solve is reached, so a non-finite value costs no solve.
    if (!std::isfinite(value)) return std::nullopt;
    const ExtraInput extra{std::string(name), InputValue::Float{value}};
    return solve_varied(request, std::span(&extra, 1));
}

// Works only when the key names a procedure, since the declaration is needed to interpret the
// value. The first input with the name decides: if it does not coerce, a later duplicate is not
// tried.
std::optional<CoercedInput> read_input(const FigureRequest& request, std::string_view name) {
    const Procedure* procedure = request.pack.find_procedure(request.key);
    if (procedure == nullptr) return std::nullopt;
    const InputSpec* spec = procedure->find_input(name);
    if (spec == nullptr) return std::nullopt;
    for (const NamedInput& input : request.inputs) {
        if (input.name != name) continue;
        CoerceResult coerced = coerce_input(*spec, input.value);
        if (!coerced) return std::nullopt;
        return std::move(*coerced);
    }
    return std::nullopt;
}

std::optional<std::string> read_text_input(const FigureRequest& request, std::string_view name) {
    auto input = read_input(request, name);
    if (!input) return std::nullopt;
    if (const auto* t = input->get_if<CoercedInput::Text>()) return t->value;
    return std::nullopt;
}

// Widens a single number or integer to a list of one, so an input of 12 reads as {12.0} and
// callers handle one shape. One non-finite entry rejects the whole list.
std::optional<std::vector<double>> read_number_list_input(const FigureRequest& request, std::string_view name) {
    auto input = read_input(request, name);
    if (!input) return std::nullopt;
    if (const auto* n = input->get_if<CoercedInput::Number>()) {
        if (!std::isfinite(n->value)) return std::nullopt;
        return std::vector<double>{n->value};
    }
    if (const auto* i = input->get_if<CoercedInput::Integer>())
        return std::vector<double>{static_cast<double>(i->value)};
    if (const auto* v = input->get_if<CoercedInput::Vector>()) {
        for (double x : v->values)
            if (!std::isfinite(x)) return std::nullopt;
        return v->values;
    }
    return std::nullopt;
}

// An empty matrix gives none, as does a single non-finite entry, so callers may rely on at least
// one row.
std::optional<std::vector<std::vector<double>>> read_matrix_input(const FigureRequest& request,
                                                                  std::string_view name) {
    auto input = read_input(request, name);
    if (!input) return std::nullopt;
    const auto* m = input->get_if<CoercedInput::Matrix>();
    if (m == nullptr || m->rows.empty()) return std::nullopt;
    for (const auto& row : m->rows)
        for (double x : row)
            if (!std::isfinite(x)) return std::nullopt;
    return m->rows;
}

// A result carries either a list of named values or one bare value. If the list has entries it
// alone decides, and a name missing from it gives none even when a bare value exists. The bare
// value answers to the solved_for name or the target name.
std::optional<double> result_number(const SolveResult& result, std::string_view name) {
    if (!result.values.empty()) {
        const OutputValue* entry = first_named(result.values, name);
        if (entry == nullptr) return std::nullopt;
        return json_finite_number(entry->value);
    }
    const bool named = (result.solved_for && *result.solved_for == name) || (result.target && *result.target == name);
    if (!named || !result.value) return std::nullopt;
    return finite(*result.value);
}

// All or nothing: dropping just the bad entry would shift the later ones away from their original
// positions.
std::optional<std::vector<double>> result_number_list(std::span<const OutputValue> values, std::string_view name) {
    const OutputValue* entry = first_named(values, name);
    if (entry == nullptr || !entry->value.is_array() || entry->value.as_array().empty()) return std::nullopt;
    std::vector<double> numbers;
    for (const json::Value& item : entry->value.as_array()) {
        auto x = json_finite_number(item);
        if (!x) return std::nullopt;
        numbers.push_back(*x);
    }
    return numbers;
}

// Booleans become "yes" or "no", numbers are written with six significant digits, and arrays and
// objects fall back to their JSON text.
std::optional<std::string> result_text(std::span<const OutputValue> values, std::string_view name) {
    const OutputValue* entry = first_named(values, name);
    if (entry == nullptr) return std::nullopt;
    const json::Value& v = entry->value;
    switch (v.kind()) {
    case json::Kind::Null: return std::nullopt;
    case json::Kind::Bool: return std::string(v.as_bool() ? "yes" : "no");
    case json::Kind::Number: {
        auto x = json_finite_number(v);
        if (!x) return std::nullopt;
        return format_sig(*x, 6);
    }
    case json::Kind::String: return v.as_string();
    case json::Kind::Array:
    case json::Kind::Object: return json::to_text(v);
    }
    // Reached only if kind() returns something other than the kinds listed above.
    return std::nullopt;
}

// The first pair with the name decides, and an absent name counts as not finite.
bool named_value_is_finite(std::span<const std::pair<std::string, double>> pairs, std::string_view name) {
    for (const auto& [n, x] : pairs)
        if (n == name) return std::isfinite(x);
    return false;
}

}  // namespace qo
