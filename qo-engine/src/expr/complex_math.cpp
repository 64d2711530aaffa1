// Complex arithmetic and elementary functions over (re, im) pairs of doubles.
// Real arguments take the real path of each function, so a real result stays
// exactly real (imaginary part 0) and equals the real function's value.
#include <cmath>
#include <limits>

#include "qo/core/math_kernels.h"
#include "expr/formula_eval.h"

namespace qo {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();
constexpr double half_pi = 1.5707963267948966;

// Dekker's split: 2^27 + 1 cuts a double into two halves of 26 bits, whose
// products are exact.
constexpr double splitter = 134217729.0;

// x^2 as hi + lo exactly (no overflow or underflow in the ranges used).
void exact_square(double x, double& hi, double& lo) {
    const double c = splitter * x;
    const double xh = c - (c - x);
    const double xl = x - xh;
    hi = x * x;
    lo = ((xh * xh - hi) + 2.0 * xh * xl) + xl * xl;
}

// The square root of big^2 + small^2 for 0 < small <= big, both within
// 2^-450 .. 2^511 or close enough that the squares stay normal.
double hypot_scaled(double big, double small) {
    double big_hi = 0;
    double big_lo = 0;
    double small_hi = 0;
    double small_lo = 0;
    exact_square(big, big_hi, big_lo);
    exact_square(small, small_hi, small_lo);
    // Fast two-sum of the high parts (big_hi >= small_hi), then every low part.
    const double sum = big_hi + small_hi;
    const double sum_err = small_hi - (sum - big_hi);
    return std::sqrt(sum + (sum_err + (big_lo + small_lo)));
}

// The common part of asin and acos: log(sqrt(1 - z^2) + i z).
ComplexValue asin_log(ComplexValue z) {
    const ComplexValue square = complex_mul(z, z);
    // A plain complex difference: a real z gives w = (1 - z^2, +0), which
    // puts a real z beyond +-1 on SymPy's side of the cut (asin(2) =
    // pi/2 - 1.317i, asin(-2) = -pi/2 + 1.317i, acos(2) = 1.317i).
    const ComplexValue w{1.0 - square.re, 0.0 - square.im};
    const ComplexValue s = complex_pow(w, {0.5, 0.0});
    return complex_log({s.re - z.im, s.im + z.re});
}

}  // namespace

ComplexValue complex_add(ComplexValue a, ComplexValue b) { return {a.re + b.re, a.im + b.im}; }

ComplexValue complex_mul(ComplexValue a, ComplexValue b) {
    if (a.im == 0 && b.im == 0) return {a.re * b.re, 0.0};
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

ComplexValue complex_div(ComplexValue a, ComplexValue b) {
    if (b.im == 0) return {a.re / b.re, a.im / b.re};
    // Smith's algorithm: divide through by the larger part of the divisor so
    // that |b|^2 is never formed.
    if (std::fabs(b.re) >= std::fabs(b.im)) {
        const double r = b.im / b.re;
        const double den = b.re + b.im * r;
        return {(a.re + a.im * r) / den, (a.im - a.re * r) / den};
    }
    const double r = b.re / b.im;
    const double den = b.re * r + b.im;
    return {(a.re * r + a.im) / den, (a.im * r - a.re) / den};
}

double complex_abs(ComplexValue z) {
    const double a = std::fabs(z.re);
    const double b = std::fabs(z.im);
    if (std::isinf(a) || std::isinf(b)) return infinity;
    if (std::isnan(a) || std::isnan(b)) return not_a_number;
    const double big = a >= b ? a : b;
    const double small = a >= b ? b : a;
    if (small == 0) return big;
    // Beyond 64 binary places the smaller part no longer shows in the sum.
    if (std::ilogb(big) - std::ilogb(small) > 64) return big + small;
    // Scale into a range where both squares and their low halves are normal.
    if (big >= 0x1p511) return hypot_scaled(big * 0x1p-700, small * 0x1p-700) * 0x1p700;
    if (small < 0x1p-450) return hypot_scaled(big * 0x1p700, small * 0x1p700) * 0x1p-700;
    return hypot_scaled(big, small);
}

ComplexValue complex_log(ComplexValue z) {
    if (z.re > 0 && z.im == 0) return {kernel::log(z.re), 0.0};
    return {kernel::log(complex_abs(z)), std::atan2(z.im, z.re)};
}

ComplexValue complex_exp(ComplexValue z) {
    const double scale = kernel::exp(z.re);
    if (z.im == 0) return {scale, 0.0};
    return {scale * std::cos(z.im), scale * std::sin(z.im)};
}

ComplexValue complex_sin(ComplexValue z) {
    if (z.im == 0) return {std::sin(z.re), 0.0};
    return {std::sin(z.re) * kernel::cosh(z.im), std::cos(z.re) * kernel::sinh(z.im)};
}

ComplexValue complex_cos(ComplexValue z) {
    if (z.im == 0) return {std::cos(z.re), 0.0};
    return {std::cos(z.re) * kernel::cosh(z.im), -(std::sin(z.re) * kernel::sinh(z.im))};
}

ComplexValue complex_asin(ComplexValue z) {
    if (z.im == 0 && std::fabs(z.re) <= 1) return {std::asin(z.re), 0.0};
    const ComplexValue l = asin_log(z);
    return {l.im, -l.re};
}

ComplexValue complex_acos(ComplexValue z) {
    if (z.im == 0 && std::fabs(z.re) <= 1) return {std::acos(z.re), 0.0};
    const ComplexValue l = asin_log(z);
    return {half_pi - l.im, l.re};
}

ComplexValue complex_pow(ComplexValue base, ComplexValue exponent) {
    const double a = base.re;
    const double b = base.im;
    const double c = exponent.re;
    const double d = exponent.im;
    if (b == 0 && d == 0) {
        if (a > 0 || c == std::trunc(c)) return {kernel::pow(a, c), 0.0};
        // Zero to a fractional power: 0 above, a pole below.
        if (a == 0) return {c > 0 ? 0.0 : infinity, 0.0};
    }
    // Zero to a complex power has no limit unless the real part is positive.
    if (b == 0 && a == 0) return {c > 0 ? 0.0 : not_a_number, 0.0};
    const ComplexValue l = complex_log(base);
    if (d == 0 && l.im == 0) return {kernel::exp(c * l.re), 0.0};
    const double r = kernel::exp(c * l.re - d * l.im);
    const double t = l.re * d + c * l.im;
    if (t == 0) return {r, 0.0};
    return {r * std::cos(t), r * std::sin(t)};
}

}  // namespace qo
