// The procedure road: read the inputs, then the checks that need all of them
// (required inputs, whole numbers, conditions), then the computation by the
// model's runner or by the outputs' expressions.
//
//   solve_procedure -> read_procedure_inputs -> missing_inputs_result
//                   -> whole_number_refusal -> condition_refusal
//                   -> run_native_procedure | evaluate_procedure
#include "core/solve_procedure.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "qo/pack/pack.h"

namespace qo {

namespace solve_detail {

namespace {

// A condition's value compared with zero. A value with a noticeable
// imaginary part, or one that could not be computed, is NaN, for which no
// comparison holds.
double condition_value(const Condition& condition, const TextMap<double>& bindings) {
    const auto value = condition.diff.eval(bindings);
    if (!value) return std::nan("");
    if (std::abs(value->im) > std::max(std::abs(value->re), 1.0) * 1e-12) return std::nan("");
    return value->re;
}

bool condition_holds(std::string_view op, double v) {
    if (op == ">") return v > 0;
    if (op == "<") return v < 0;
    if (op == ">=") return v >= 0;
    if (op == "<=") return v <= 0;
    if (op == "!=") return std::abs(v) > 1e-12;
    return false;
}

}  // namespace

std::vector<SiValue> ProcedureInputs::si() const {
    std::vector<SiValue> pairs;
    pairs.reserve(given_order.size());
    for (const std::string& symbol : given_order) pairs.push_back({symbol, bindings.find(symbol)->second});
    return pairs;
}

std::optional<SolveResult> missing_inputs_result(const Procedure& procedure, const ProcedureInputs& inputs) {
    std::vector<std::string_view> symbols;
    std::vector<std::string_view> meanings;
    for (const InputSpec& spec : procedure.inputs) {
        if (!spec.required || inputs.arguments.contains(spec.symbol)) continue;
        symbols.push_back(spec.symbol);
        meanings.push_back(spec.meaning);
    }
    if (symbols.empty()) return std::nullopt;
    return result_with_outcome(Outcome::NeedsInput,
                               fmt::format("{} needs {} ({}). Example: {}.", procedure.key, fmt::join(symbols, ", "),
                                           fmt::join(meanings, "; "), procedure.structured_example));
}

std::optional<SolveResult> whole_number_refusal(const Procedure& procedure, const ProcedureInputs& inputs,
                                                std::span<const SiValue> si) {
    for (const InputSpec& spec : procedure.inputs) {
        if (spec.kind != "integer") continue;
        const auto bound = inputs.bindings.find(spec.symbol);
        if (bound == inputs.bindings.end()) continue;
        // Written so that NaN fails; an infinity equals its floor.
        if (!(bound->second == std::floor(bound->second)))
            return procedure_error_result(procedure, si, fmt::format("{} must be a whole number", spec.symbol));
    }
    return std::nullopt;
}

std::optional<SolveResult> condition_refusal(const Procedure& procedure, const ProcedureInputs& inputs,
                                             std::span<const SiValue> si) {
    for (const Condition& condition : procedure.conditions) {
        if (condition_holds(condition.op, condition_value(condition, inputs.bindings))) continue;
        return procedure_error_result(
            procedure, si, fmt::format("the condition {} does not hold for these inputs", condition.text));
    }
    return std::nullopt;
}

}  // namespace solve_detail

SolveResult solve_procedure(const Pack& pack, const Procedure& procedure, std::span<const NamedInput> inputs) {
    using namespace solve_detail;
    auto read = read_procedure_inputs(pack, procedure, inputs);
    if (!read) return std::move(read).error();
    if (auto missing = missing_inputs_result(procedure, *read)) return std::move(*missing);
    const std::vector<SiValue> si = read->si();
    if (auto refusal = whole_number_refusal(procedure, *read, si)) return std::move(*refusal);
    if (auto refusal = condition_refusal(procedure, *read, si)) return std::move(*refusal);
    return procedure.native ? run_native_procedure(pack, procedure, *read, si)
                            : evaluate_procedure(pack, procedure, *read, si);
}

}  // namespace qo
