// The residual check of a formula: the residual terms should sum to zero.
// Their sum is judged against the size of the terms themselves (and of the
// bounded terms, which only widen the scale), so that a formula over large
// quantities is not held to an absolute tolerance; the summed error bounds
// tell how much of the remainder rounding alone can explain.
#include <algorithm>
#include <cmath>

#include "core/checks.h"
#include "expr/error_bounds.h"
#include "expr/formula_eval.h"
#include "qo/pack/pack.h"

namespace qo {

namespace {

bool is_finite(ComplexValue z) { return std::isfinite(z.re) && std::isfinite(z.im); }

}  // namespace

std::optional<ResidualRatio> residual_ratio(const Formula& formula, const Bindings& bindings) {
    ComplexValue sum{0.0, 0.0};
    double moduli = 0;
    double bounds = 0;
    for (const ExprNode& term : formula.residual_terms) {
        const auto v = eval_with_error(term, bindings);
        if (!v || !is_finite(v->value)) return std::nullopt;
        sum = complex_add(sum, v->value);
        moduli += complex_abs(v->value);
        bounds += v->err;
    }
    double bounded = 0;
    for (const ExprNode& term : formula.residual_bounded) {
        const auto v = term.eval(bindings);
        if (!v || !is_finite(*v)) return std::nullopt;
        bounded += complex_abs(*v);
    }
    const double scale = std::isnan(bounded) ? moduli : std::max(moduli, bounded);
    if (!(scale > 0)) return ResidualRatio{0.0, 0.0};
    return ResidualRatio{complex_abs(sum) / scale, bounds / scale};
}

bool residual_accepted(const ResidualRatio& r) { return r.ratio <= 1e-9 || r.ratio <= 4 * r.error_ratio; }

}  // namespace qo
