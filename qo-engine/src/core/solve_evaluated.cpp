// A procedure the engine computes itself: each output from its own
// expression over the inputs, then the procedure's equations as a check on
// the outputs (the residual that solved_result judges).
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "qo/core/number_format.h"
#include "core/solve_procedure.h"
#include "expr/error_bounds.h"
#include "expr/formula_eval.h"
#include "qo/expr/json_number.h"
#include "qo/pack/pack.h"

namespace qo::solve_detail {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

bool is_finite(ComplexValue z) { return std::isfinite(z.re) && std::isfinite(z.im); }

// The value record of one output, or the refusal that ends the solve.
std::expected<OutputValue, SolveResult> output_value(const Pack& pack, const Procedure& procedure,
                                                     const OutputSpec& output, const TextMap<double>& bindings,
                                                     std::span<const SiValue> si) {
    if (!output.expr) return std::unexpected(internal_error_result());
    const auto value = output.expr->eval(bindings);
    if (!value || !is_finite(*value)) return std::unexpected(internal_error_result());
    if (std::abs(value->im) > std::max(std::abs(value->re), 1.0) * 1e-12)
        return std::unexpected(procedure_error_result(
            procedure, si, fmt::format("{} has no real value for these inputs", output.symbol)));
    const int kind = std::fpclassify(value->re);
    if (kind == FP_ZERO || kind == FP_SUBNORMAL) {
        // The double underflowed or is exactly zero; the estimate of the
        // expression's magnitude sees past an underflow (exp(-1000)) and
        // knows nothing of an exact zero.
        const std::optional<double> magnitude = log10_magnitude(*output.expr, bindings);
        // No full stop here: procedure_error_result ends the sentence.
        if (magnitude && std::isfinite(*magnitude) && *magnitude < -307.0)
            return std::unexpected(procedure_error_result(
                procedure, si,
                fmt::format("with these inputs, {} comes out at about 1e{}, smaller than the smallest number this "
                            "program can represent (about 1e-308): it is effectively zero",
                            output.symbol, static_cast<long long>(std::floor(*magnitude)))));
    }
    // json_double_text writes both zeros as 0.0.
    return OutputValue{output.symbol, json::Value::number_text(json_double_text(value->re)),
                       unit_of_kind(pack, output.kind)};
}

// |L - R| / max(|L| + |R|, 1); +infinity when either side cannot be evaluated.
double equation_residual(const Equation& equation, const TextMap<double>& bindings) {
    const auto left = equation.lhs.eval(bindings);
    const auto right = equation.rhs.eval(bindings);
    if (!left || !right) return infinity;
    const double difference = complex_abs({left->re - right->re, left->im - right->im});
    return difference / std::max(complex_abs(*left) + complex_abs(*right), 1.0);
}

// The largest equation residual with the outputs bound beside the inputs;
// NaN residuals are skipped, and no equations give 0.
double procedure_residual(const Procedure& procedure, const TextMap<double>& bindings,
                          std::span<const OutputValue> values) {
    if (procedure.equations.empty()) return 0.0;
    TextMap<double> extended = bindings;
    for (const OutputValue& v : values) {
        const std::optional<double> x = finite_json_number(v.value);
        extended.insert_or_assign(v.symbol, x.value_or(std::numeric_limits<double>::quiet_NaN()));
    }
    double residual = 0.0;
    for (const Equation& equation : procedure.equations) {
        const double r = equation_residual(equation, extended);
        if (!std::isnan(r)) residual = std::max(residual, r);
    }
    return residual;
}

}  // namespace

SolveResult evaluate_procedure(const Pack& pack, const Procedure& procedure, const ProcedureInputs& inputs,
                               std::span<const SiValue> si) {
    std::vector<OutputValue> values;
    values.reserve(procedure.outputs.size());
    for (const OutputSpec& output : procedure.outputs) {
        auto value = output_value(pack, procedure, output, inputs.bindings, si);
        if (!value) return std::move(value).error();
        values.push_back(std::move(*value));
    }
    const double residual = procedure_residual(procedure, inputs.bindings, values);
    return solved_result(procedure, std::move(values), residual,
                         {si, inputs.given_order, inputs.bindings, inputs.texts}, pack);
}

}  // namespace qo::solve_detail
