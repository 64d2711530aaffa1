// Values with error bounds: a first-order bound on the rounding error of
// every operation, carried up the tree, plus the residual of a formula at a
// trial value.
//
//   literals, symbols   one unit of rounding of the value: |v| u
//   sums                the terms' bounds plus one rounding of each term
//   products            relative bounds add; an exact zero factor takes its
//                       bound times the other factors
//   powers              the base's relative error scaled by the exponent, the
//                       exponent's absolute error by |ln base|
//   functions           the argument's bound times the derivative's size,
//                       plus two roundings of the result
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "qo/core/math_kernels.h"
#include "expr/error_bounds_detail.h"
#include "expr/formula_eval.h"

namespace qo {

namespace {

constexpr double u = rounding_unit;
constexpr double two_u = 2 * rounding_unit;
constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double smallest_normal = 0x1p-1022;

// The smaller of the linear bound and a square-root bound. Near a branch
// point (asin at +-1, Lambert W at -1/e) the derivative is unbounded and the
// linear bound blows up, while the function itself only moves by about the
// square root of the argument's error.
double near_branch_bound(double linear, double root) { return std::isnan(root) ? linear : std::min(linear, root); }

// The factor by which the argument's error reaches the result of f: the size
// of f's derivative there.
double derivative_factor(ExprFunction function, ComplexValue a, double abs_f) {
    switch (function) {
    case ExprFunction::sin:
    case ExprFunction::cos:
    case ExprFunction::Abs:
    case ExprFunction::tanh: return 1.0;
    case ExprFunction::tan: return abs_f * abs_f + 1.0;
    case ExprFunction::atan: return 1.0 / (a.re * a.re + 1.0);
    case ExprFunction::exp: return abs_f;
    case ExprFunction::expm1: {
        const double e = kernel::exp(a.re);
        return std::isnan(e) ? abs_f + 1.0 : std::max(abs_f + 1.0, e);
    }
    case ExprFunction::log: return 1.0 / complex_abs(a);
    case ExprFunction::log1p: return 1.0 / std::max(std::fabs(a.re + 1.0), smallest_normal);
    case ExprFunction::sinh:
    case ExprFunction::cosh: return kernel::cosh(a.re);
    case ExprFunction::asin:
    case ExprFunction::acos:
    case ExprFunction::LambertW:
    case ExprFunction::LambertWLower: break;  // bounded by near_branch_bound
    }
    return infinity;
}

}  // namespace

namespace detail {

BoundedValue bounded_real(double v) { return {{v, 0.0}, std::fabs(v) * u}; }

BoundedValue bounded_complex(ComplexValue z) { return {z, complex_abs(z) * u}; }

BoundedValue sum_with_error(std::span<const BoundedValue> terms) {
    ComplexValue total{0.0, 0.0};
    double bounds = 0;
    double moduli = 0;
    for (const BoundedValue& t : terms) {
        total = complex_add(total, t.value);
        bounds += t.err;
        moduli += complex_abs(t.value);
    }
    return {total, bounds + u * moduli};
}

BoundedValue product_with_error(std::span<const BoundedValue> factors) {
    ComplexValue product{1.0, 0.0};
    double relative = 0;
    for (const BoundedValue& f : factors) {
        product = complex_mul(product, f.value);
        const double modulus = complex_abs(f.value);
        if (modulus > 0) relative += f.err / modulus;
    }
    // A factor of modulus 0 has no relative error: its absolute bound is
    // carried through the product of the others instead.
    double from_zeros = 0;
    for (std::size_t i = 0; i < factors.size(); ++i) {
        if (complex_abs(factors[i].value) > 0) continue;
        double others = 1;
        for (std::size_t j = 0; j < factors.size(); ++j)
            if (j != i) others *= complex_abs(factors[j].value);
        from_zeros += factors[i].err * others;
    }
    return {product, complex_abs(product) * (u + relative) + from_zeros};
}

ComplexValue power_value(const ExprNode::Power& power, ComplexValue base, ComplexValue exponent) {
    // The evaluator's cube-root rule for an exponent of exactly 1/3 or -1/3.
    const auto* r = power.exponent().get_if<ExprNode::Ratio>();
    if (r != nullptr && r->denominator == 3 && (r->numerator == 1 || r->numerator == -1)) {
        if (base.re >= 0 && base.im == 0) {
            const double root = std::cbrt(base.re);
            return {r->numerator == 1 ? root : 1.0 / root, 0.0};
        }
        return complex_pow(base, {r->numerator / 3.0, 0.0});
    }
    return complex_pow(base, exponent);
}

BoundedValue power_with_error(ComplexValue value, const BoundedValue& base, const BoundedValue& exponent) {
    const double b = complex_abs(base.value);
    const double h = base.err;
    const ComplexValue x = exponent.value;
    // A negative power of a base that may be 0: the value may be infinite.
    if (x.re < 0 && b <= h) return {value, infinity};
    const double p = complex_abs(value);
    double err = p * u;
    if (b > 0) {
        err += (exponent.err * std::fabs(kernel::log(b)) + h * complex_abs(x) / b) * p;
    } else if (b == 0 && h > 0) {
        err += kernel::pow(h, std::fmax(x.re, 0.0));
    }
    return {value, err};
}

ComplexValue log_of_power_value(ComplexValue base, ComplexValue exponent) {
    if (base.re > 0 && base.im == 0 && exponent.im == 0) return {exponent.re * kernel::log(base.re), 0.0};
    return complex_log(complex_pow(base, exponent));
}

BoundedValue call_with_error(ExprFunction function, const BoundedValue& arg, ComplexValue f) {
    const double abs_f = complex_abs(f);
    const double d = arg.err;
    const ComplexValue a = arg.value;
    double propagated = 0;
    switch (function) {
    case ExprFunction::asin:
    case ExprFunction::acos:
        propagated = near_branch_bound(d / std::max(std::sqrt(std::fabs(1.0 - a.re * a.re)), smallest_normal),
                                       std::sqrt(2.0 * d));
        break;
    case ExprFunction::LambertW:
    case ExprFunction::LambertWLower: {
        const double w = f.re;
        // 5.43656365691809 = 2e: W(x) ~ -1 + sqrt(2 e (x + 1/e)) at the branch point.
        propagated = near_branch_bound(d / std::max(std::fabs((w + 1.0) * kernel::exp(w)), smallest_normal),
                                       std::sqrt(5.43656365691809 * d));
        break;
    }
    default: propagated = d * derivative_factor(function, a, abs_f); break;
    }
    return {f, propagated + abs_f * two_u};
}

bool is_value_reliable(const ExprResult<BoundedValue>& value) {
    if (!value) return false;
    const auto& [z, err] = *value;
    if (!std::isfinite(z.re) || !std::isfinite(z.im) || !std::isfinite(err)) return false;
    // err >= 0, so a zero value passes only with a zero bound.
    return err <= complex_abs(z) / 2;
}

}  // namespace detail

ExprResult<BoundedValue> eval_with_error(const ExprNode& node, const ExprBindings& bindings) {
    return detail::expr_facts(node, bindings, 1).value;
}

bool value_reliable(const ExprNode& node, const ExprBindings& bindings) {
    return detail::is_value_reliable(eval_with_error(node, bindings));
}

std::optional<ResidualSum> residual_at(std::span<const ExprNode> nodes, const ExprBindings& bindings,
                                       std::string_view name, double value) {
    ExprBindings trial = bindings;
    trial.insert_or_assign(std::string(name), value);
    ResidualSum sum;
    for (const ExprNode& node : nodes) {
        const auto term = eval_with_error(node, trial);
        if (!term || !std::isfinite(term->value.re) || term->value.im != 0) return std::nullopt;
        sum.value += term->value.re;
        sum.err += term->err;
    }
    return sum;
}

}  // namespace qo
