// sinh, cosh and tanh, fdlibm's algorithms over the engine's exp and expm1.
// expm1 keeps the small-argument results accurate where exp(x) - exp(-x)
// would cancel; beyond |x| = 22, exp(-|x|) is below half an ulp of the result.
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/math_kernel_bits.h"
#include "core/math_kernel_tables.h"
#include "qo/core/math_kernels.h"

namespace qo::kernel {

using detail::high_word;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

// Bits of 710.4758600739439, the largest |x| whose sinh and cosh are finite.
constexpr std::uint64_t overflow_bits = 0x408633ce8fb9f87d;

// sign * exp(ax) / 2 for ax from log(DBL_MAX) to the overflow bound: exp(ax)
// itself overflows, so exp(ax - k ln2) is scaled by 2^(k-1) in two steps.
double half_exp_near_overflow(double ax, double sign) {
    constexpr double scale = 0x1p1021;  // 2^((k - 1) / 2), k = 2043
    static_assert(tables::expo2_k == 2 * 1021 + 1);
    return exp(ax - tables::expo2_kln2) * (sign * scale) * scale;
}

}  // namespace

double sinh(double x) {
    std::int32_t jx = high_word(x);
    std::int32_t ix = jx & 0x7fffffff;
    if (ix >= 0x7ff00000) return x + x;  // inf, NaN

    double h = jx < 0 ? -0.5 : 0.5;
    double ax = std::fabs(x);
    if (ix < 0x40360000) {  // |x| < 22
        if (ix < 0x3e300000) return x;  // |x| < 2^-28
        double t = expm1(ax);
        if (ix < 0x3ff00000) return h * (2.0 * t - t * t / (t + 1.0));
        return h * (t + t / (t + 1.0));
    }
    if (ix < 0x40862e42) return h * exp(ax);  // |x| < log(DBL_MAX)
    if (detail::as_u64(ax) <= overflow_bits) return half_exp_near_overflow(ax, 2.0 * h);
    return x * inf;
}

double cosh(double x) {
    std::int32_t ix = high_word(x) & 0x7fffffff;
    if (ix >= 0x7ff00000) return x * x;  // inf, NaN

    double ax = std::fabs(x);
    if (ix < 0x3fd62e43) {  // |x| < 0.5 ln2: 1 + expm1(|x|)^2 / (2 exp(|x|))
        double t = expm1(ax);
        double w = 1.0 + t;
        if (ix < 0x3c800000) return w;  // |x| < 2^-55
        return 1.0 + (t * t) / (w + w);
    }
    if (ix < 0x40360000) {  // |x| < 22
        double t = exp(ax);
        return 0.5 * t + 0.5 / t;
    }
    if (ix < 0x40862e42) return 0.5 * exp(ax);  // |x| < log(DBL_MAX)
    if (detail::as_u64(ax) <= overflow_bits) return half_exp_near_overflow(ax, 1.0);
    return inf;
}

double tanh(double x) {
    std::int32_t jx = high_word(x);
    std::int32_t ix = jx & 0x7fffffff;
    if (ix >= 0x7ff00000) {
        // tanh(+-inf) = +-1; NaN stays NaN.
        return jx >= 0 ? 1.0 / x + 1.0 : 1.0 / x - 1.0;
    }
    double z = 1.0;
    if (ix < 0x40360000) {  // |x| < 22
        if (ix < 0x3c800000) return x * (1.0 + x);  // |x| < 2^-55
        if (ix >= 0x3ff00000) {  // |x| >= 1
            double t = expm1(2.0 * std::fabs(x));
            z = 1.0 - 2.0 / (t + 2.0);
        } else {
            double t = expm1(-2.0 * std::fabs(x));
            z = -t / (t + 2.0);
        }
    }
    return jx >= 0 ? z : -z;
}

}  // namespace qo::kernel
