// log1p and expm1, fdlibm's algorithms. expm1 evaluates its products followed
// by sums as fused multiply-adds; log1p uses plain operations.
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/math_kernel_bits.h"
#include "core/math_kernel_tables.h"
#include "qo/core/math_kernels.h"

namespace qo::kernel {

using detail::from_words;
using detail::high_word;
using detail::with_high_word;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

// log(1 + f) for 1 + f in [sqrt(2)/2, sqrt(2)), plus k ln2 and the rounding
// correction c of u = 1 + x. hu is 0 when |f| < 2^-20 (a shorter series
// suffices there); k == 0 means f = x exactly and c is unused.
double log1p_reduced(double f, int k, double c, std::int32_t hu) {
    using namespace tables;
    double hfsq = 0.5 * f * f;
    double dk = k;
    if (hu == 0) {
        if (f == 0.0) return k == 0 ? 0.0 : dk * ln2_hi + (c + dk * ln2_lo);
        double rs = hfsq * (1.0 - 0.66666666666666666 * f);
        if (k == 0) return f - rs;
        return dk * ln2_hi - ((rs - (dk * ln2_lo + c)) - f);
    }
    // log(1 + f) = f - hfsq + s (hfsq + R), s = f / (2 + f).
    double s = f / (2.0 + f);
    double z = s * s;
    double rs = z * (Lg1 + z * (Lg2 + z * (Lg3 + z * (Lg4 + z * (Lg5 + z * (Lg6 + z * Lg7))))));
    if (k == 0) return f - (hfsq - s * (hfsq + rs));
    return dk * ln2_hi - ((hfsq - (s * (hfsq + rs) + (dk * ln2_lo + c))) - f);
}

}  // namespace

double log1p(double x) {
    std::int32_t hx = high_word(x);
    std::int32_t ax = hx & 0x7fffffff;
    if (hx < 0x3fda827a) {
        // 1 + x below sqrt(2) (every negative x lands here).
        if (ax >= 0x3ff00000) {
            if (x == -1.0) return -inf;
            return (x - x) / (x - x);  // x < -1, -inf or a negative NaN
        }
        if (ax < 0x3e200000) {
            // |x| < 2^-29: x - x^2/2 is exact enough; below 2^-54 x itself.
            if (ax < 0x3c900000) return x;
            return x - x * x * 0.5;
        }
        // -0.2929 < x < 0.41422 (1 + x about sqrt(2)/2 to sqrt(2)): no
        // reduction, f = x exactly.
        if (hx > 0 || hx <= static_cast<std::int32_t>(0xbfd2bec3)) return log1p_reduced(x, 0, 0.0, 1);
    }
    if (hx >= 0x7ff00000) return x + x;
    // u = 1 + x = 2^k (1 + f); c corrects the rounding of u (for x < 2^53).
    double u = 0.0;
    double c = 0.0;
    std::int32_t hu = 0;
    int k = 0;
    if (hx < 0x43400000) {
        u = 1.0 + x;
        hu = high_word(u);
        k = (hu >> 20) - 1023;
        c = k > 0 ? 1.0 - (u - x) : x - (u - 1.0);
        c /= u;
    } else {
        u = x;
        hu = high_word(u);
        k = (hu >> 20) - 1023;
    }
    hu &= 0x000fffff;
    if (hu < 0x6a09e) {
        u = with_high_word(u, static_cast<std::uint32_t>(hu | 0x3ff00000));  // u in [1, sqrt(2))
    } else {
        k += 1;
        u = with_high_word(u, static_cast<std::uint32_t>(hu | 0x3fe00000));  // u/2 in [sqrt(2)/2, 1)
        hu = (0x00100000 - hu) >> 2;
    }
    return log1p_reduced(u - 1.0, k, c, hu);
}

QO_KERNEL_FMA_CLONES double expm1(double x) {
    using namespace tables;
    std::int32_t jx = high_word(x);
    bool negative = jx < 0;
    std::int32_t hx = jx & 0x7fffffff;

    // Huge and non-finite arguments.
    if (hx >= 0x4043687a) {  // |x| >= 56 ln2
        if (hx >= 0x40862e42) {  // |x| >= 709.78...
            if (hx >= 0x7ff00000) {
                if (std::isnan(x)) return x + x;
                return negative ? -1.0 : x;
            }
            if (x > o_threshold) return inf;
        }
        if (negative) return -1.0;  // exp(x) < 2^-56 of 1
    }

    // Reduce x = k ln2 + (hi - lo), with c the rounding error of hi - lo.
    double c = 0.0;
    int k = 0;
    if (hx > 0x3fd62e42) {  // |x| > 0.5 ln2
        double hi = 0.0;
        double lo = 0.0;
        if (hx < 0x3ff0a2b2) {  // and |x| < 1.5 ln2
            k = negative ? -1 : 1;
            hi = negative ? x + ln2_hi : x - ln2_hi;
            lo = negative ? -ln2_lo : ln2_lo;
        } else {
            k = static_cast<int>(std::fma(invln2, x, negative ? -0.5 : 0.5));
            double t = k;
            hi = std::fma(-t, ln2_hi, x);  // t * ln2_hi is exact
            lo = t * ln2_lo;
        }
        x = hi - lo;
        c = (hi - x) - lo;
    } else if (hx < 0x3c900000) {  // |x| < 2^-54
        return x;
    }

    // x is now in [-0.5 ln2, 0.5 ln2]: a rational approximation of expm1.
    double hfx = 0.5 * x;
    double hxs = x * hfx;
    double r1 = std::fma(hxs, std::fma(hxs, std::fma(hxs, std::fma(hxs, std::fma(hxs, Q5, Q4), Q3), Q2), Q1), 1.0);
    double t = std::fma(-r1, hfx, 3.0);
    double e = hxs * ((r1 - t) / std::fma(-x, t, 6.0));
    if (k == 0) return x - std::fma(x, e, -hxs);

    e = std::fma(x, e - c, -c);
    e -= hxs;
    if (k == -1) return std::fma(0.5, x - e, -0.5);
    if (k == 1) {
        if (x < -0.25) return -2.0 * (e - (x + 0.5));
        return std::fma(2.0, x - e, 1.0);
    }
    double y = 0.0;
    if (k <= -2 || k > 56) {
        // exp(x) - 1 is exp(x) itself to the last bit, or near -1.
        y = 1.0 - (e - x);
        // 2^1024 is not a double: scale in two steps.
        y = k == 1024 ? y * 2.0 * 0x1p1023 : y * from_words(static_cast<std::uint32_t>(0x3ff + k) << 20, 0);
        return y - 1.0;
    }
    double twopk = from_words(static_cast<std::uint32_t>(0x3ff + k) << 20, 0);
    if (k < 20) {
        double t1 = from_words(static_cast<std::uint32_t>(0x3ff00000 - (0x200000 >> k)), 0);  // 1 - 2^-k
        y = t1 - (e - x);
        return y * twopk;
    }
    double t2 = from_words(static_cast<std::uint32_t>((0x3ff - k) << 20), 0);  // 2^-k
    y = x - (e + t2);
    y += 1.0;
    return y * twopk;
}

}  // namespace qo::kernel
