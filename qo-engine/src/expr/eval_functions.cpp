// The functions a formula may call, over complex values, and the real
// branches of Lambert W.
//
//   eval_function   one function of its argument (sin ... LambertW)
//   lambert_w       start near the branch point or from the asymptotic form,
//                   then at most 64 Halley steps
#include <algorithm>
#include <cmath>
#include <limits>

#include "qo/core/math_kernels.h"
#include "expr/formula_eval.h"

namespace qo {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

std::unexpected<std::string> fail(const char* text) { return std::unexpected(std::string(text)); }

// ---- Hyperbolic functions off the real line -------------------------------
// sinh(a + bi) = sinh a cos b + i cosh a sin b, cosh(a + bi) = cosh a cos b +
// i sinh a sin b: the complex value, like sin and cos, so that callers see a
// non-zero imaginary part rather than a refusal.

ComplexValue complex_sinh(ComplexValue z) {
    if (z.im == 0) return {kernel::sinh(z.re), 0.0};
    return {kernel::sinh(z.re) * std::cos(z.im), kernel::cosh(z.re) * std::sin(z.im)};
}

ComplexValue complex_cosh(ComplexValue z) {
    if (z.im == 0) return {kernel::cosh(z.re), 0.0};
    return {kernel::cosh(z.re) * std::cos(z.im), kernel::sinh(z.re) * std::sin(z.im)};
}

ComplexValue complex_tanh(ComplexValue z) {
    if (z.im == 0) return {kernel::tanh(z.re), 0.0};
    return complex_div(complex_sinh(z), complex_cosh(z));
}

ExprResult<ComplexValue> lambert_w_of(ComplexValue z, bool lower) {
    // A NaN imaginary part is no evidence of a real argument either.
    if (!(std::fabs(z.im) <= 1e-12 * std::fmax(std::fabs(z.re), 1.0))) return fail("LambertW of a complex number");
    auto w = lambert_w(z.re, lower);
    if (!w) return std::unexpected(std::move(w).error());
    return ComplexValue{*w, 0.0};
}

// ---- Lambert W -------------------------------------------------------------

// W near the branch point x = -1/e as a series in q = +-sqrt(2 (1 + e x)):
// -1 + q - q^2/3 + 11/72 q^3 - 43/540 q^4 (q > 0 the principal branch).
double branch_point_series(double q) {
    const double q2 = q * q;
    const double q3 = q2 * q;
    const double q4 = q3 * q;
    return -1.0 + q - q2 / 3.0 + 0.1527777777777778 * q3 - 0.07962962962962963 * q4;
}

// W ~ L1 - L2 + L2 / L1 with L1 = ln |x|, L2 = ln |L1|, for large x on the
// principal branch and for x near 0 on the lower one.
double asymptotic_start(double l1, double l2) { return l2 / l1 + (l1 - l2); }

}  // namespace

ExprResult<ComplexValue> eval_function(ExprFunction f, ComplexValue z) {
    switch (f) {
    case ExprFunction::sin: return complex_sin(z);
    case ExprFunction::cos: return complex_cos(z);
    case ExprFunction::tan: return complex_div(complex_sin(z), complex_cos(z));
    case ExprFunction::asin: return complex_asin(z);
    case ExprFunction::acos: return complex_acos(z);
    case ExprFunction::atan:
        if (z.im != 0 || std::isnan(z.im)) return fail("complex atan");
        return ComplexValue{std::atan(z.re), 0.0};
    case ExprFunction::exp: return complex_exp(z);
    case ExprFunction::expm1: {
        if (z.im == 0) return ComplexValue{kernel::expm1(z.re), 0.0};
        const ComplexValue e = complex_exp(z);
        return ComplexValue{e.re - 1.0, e.im};
    }
    case ExprFunction::log: return complex_log(z);
    case ExprFunction::log1p:
        if (z.re > -1 && z.im == 0) return ComplexValue{kernel::log1p(z.re), 0.0};
        return complex_log({1.0 + z.re, z.im});
    case ExprFunction::Abs: return ComplexValue{complex_abs(z), 0.0};
    case ExprFunction::sinh: return complex_sinh(z);
    case ExprFunction::cosh: return complex_cosh(z);
    case ExprFunction::tanh: return complex_tanh(z);
    case ExprFunction::LambertW: return lambert_w_of(z, false);
    case ExprFunction::LambertWLower: return lambert_w_of(z, true);
    }
    return fail("unsupported function");
}

ExprResult<double> lambert_w(double x, bool lower) {
    if (std::isnan(x)) return fail("LambertW of NaN");
    // 1 + e x with e in two parts, so that x = -1/e (rounded) lands within
    // a few ulps of 0 instead of being lost to the rounding of e itself.
    const double c = (2.718281828459045 * x + 1.0) + 1.4456468917292502e-16 * x;
    if (c < 0) {
        if (c >= -0x1p-49) return -1.0;
        return fail("LambertW below -1/e has no real value");
    }
    if (lower && x >= 0) return fail("the lower branch of LambertW is real only for -1/e <= x < 0");
    if (x == 0) return 0.0;
    if (x == infinity) return infinity;

    const double p = std::sqrt(2.0 * c);
    double w = 0;
    if (lower) {
        if (p < 0.001) return branch_point_series(-p);
        if (p < 0.5) {
            w = branch_point_series(-p);
        } else {
            const double l1 = kernel::log(-x);
            w = asymptotic_start(l1, kernel::log(-l1));
        }
    } else {
        if (p < 0.001) return branch_point_series(p);
        if (p < 0.5) {
            w = branch_point_series(p);
        } else if (x < 3) {
            w = kernel::log(1.0 + x);
        } else {
            const double l1 = kernel::log(x);
            w = asymptotic_start(l1, kernel::log(l1));
        }
    }

    // Halley's iteration on w e^w - x; it converges cubically from these
    // starts, so 64 steps is a bound that is never reached in practice.
    for (int step = 0; step < 64; ++step) {
        const double e = kernel::exp(w);
        const double residual = w * e - x;
        const double f = e * (w + 1.0) - (w + 2.0) * residual / (2.0 * (w + 1.0));
        if (f == 0 || !std::isfinite(f)) break;
        const double d = residual / f;
        w = w - d;
        if (std::fabs(d) <= (std::fabs(w) + 1.0) * 0x1p-50) return w;
    }
    if (!std::isfinite(w) || std::fabs(w * kernel::exp(w) - x) > 1e-13 * std::fmax(std::fabs(x), 1e-300))
        return fail("LambertW did not converge");
    return w;
}

}  // namespace qo
