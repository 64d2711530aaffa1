// Newton steps on a formula's summed residual terms, f(u) with the unknown
// bound to u, and the uncertainty of the value they end at.
//
// The slope is a central difference over a relative step of 1e-7, which
// balances its truncation error against the rounding of f. A step is taken
// only while it shrinks |f|, stays within a thousandth of x (the closed form
// is already close; a bigger jump means the slope is not to be trusted), and
// |f| still exceeds twice its own rounding bound. The uncertainty is the
// residual's size, with its rounding, carried back through the slope.
#include <cmath>
#include <limits>
#include <optional>

#include "expr/error_bounds.h"
#include "expr/solve_unknown_detail.h"
#include "qo/pack/pack.h"

namespace qo::detail {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

constexpr int max_newton_steps = 6;
constexpr double slope_step = 1e-7;
constexpr double max_step = 1e-3;
// Keeps the difference step and the step limit above zero near x = 0.
constexpr double tiny_scale = 1e-300;

}  // namespace

PolishedValue newton_polish(const Formula& formula, std::string_view unknown, const ExprBindings& bindings, double x) {
    const auto f = [&](double u) { return residual_at(formula.residual_terms, bindings, unknown, u); };
    std::optional<ResidualSum> fx = f(x);
    if (!fx) return {x, infinity};
    double slope = std::numeric_limits<double>::quiet_NaN();
    for (int step = 0; step < max_newton_steps; ++step) {
        const double s = slope_step * std::fmax(std::fabs(x), tiny_scale);
        const std::optional<ResidualSum> up = f(x + s);
        const std::optional<ResidualSum> down = f(x - s);
        if (!up || !down) return {x, infinity};
        slope = (up->value - down->value) / (2 * s);
        if (fx->value == 0 || std::fabs(fx->value) <= 2 * fx->err || slope == 0 || !std::isfinite(slope)) break;
        const double y = x - fx->value / slope;
        if (!std::isfinite(y) || std::fabs(y - x) > max_step * std::fmax(std::fabs(x), tiny_scale)) break;
        const std::optional<ResidualSum> fy = f(y);
        if (!fy) return {x, infinity};
        if (std::fabs(fx->value) <= std::fabs(fy->value)) break;
        x = y;
        fx = fy;
    }
    if (slope == 0 || !std::isfinite(slope)) return {x, infinity};
    return {x, (fx->err + std::fabs(fx->value)) / std::fabs(slope)};
}

}  // namespace qo::detail
