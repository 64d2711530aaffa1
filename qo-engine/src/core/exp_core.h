// The exponential core shared by exp and pow (internal): sign * exp(x + xtail)
// for a finite x, through the 128-entry table of 2^(i/128).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/math_kernel_bits.h"
#include "core/math_kernel_tables.h"

namespace qo::kernel::detail {

// Added to k before it is shifted into the exponent field: sets the sign bit
// of the scale, so a negative pow result costs nothing extra.
inline constexpr std::uint64_t exp_sign_bias = std::uint64_t{0x800} << tables::exp_table_bits;

// scale * (1 + tmp) when scale's computed exponent may have left the double
// range. sbits holds scale's bits with that unbounded exponent; the sign of
// (int32)ki tells overflow side (k > 0) from underflow side (k < 0).
QO_KERNEL_INLINE double exp_scale_special(double tmp, std::uint64_t sbits, std::uint64_t ki) {
    if ((ki & 0x80000000) == 0) {
        // k > 0: the exponent may exceed the range by up to 460; scale back in.
        double scale = as_double(sbits - (std::uint64_t{1009} << 52));
        return 0x1p1009 * std::fma(scale, tmp, scale);
    }
    sbits += std::uint64_t{1022} << 52;
    double scale = as_double(sbits);
    // Fused like every other product and sum here. (A C compiler contracting
    // the same source leaves this one unfused, since scale * tmp has a second
    // use in another block; glibc's results then differ in the last bit for
    // about one in 400 results below 2^-737.)
    double y = std::fma(scale, tmp, scale);
    if (std::fabs(y) < 1.0) {
        // The result will be subnormal: round y to the precision it will keep
        // before the final scaling, so the product is not rounded twice.
        double one = y < 0.0 ? -1.0 : 1.0;
        double lo = std::fma(scale, tmp, scale - y);
        double hi = one + y;
        lo = one - hi + y + lo;
        y = (hi + lo) - one;
        if (y == 0.0) y = as_double(sbits & 0x8000000000000000);
    }
    return 0x1p-1022 * y;
}

// exp(x) = 2^(k/128) * exp(r) with x = k ln2/128 + r, |r| <= ln2/256; the
// table gives 2^(i/128) as scale * (1 + tail). xtail is a small correction
// to x (pow's low part); sign_bias is 0 or exp_sign_bias.
QO_KERNEL_INLINE double exp_sum(double x, double xtail, std::uint64_t sign_bias) {
    constexpr auto& E = tables::exp_data;
    constexpr std::uint32_t tiny_top = top12(0x1p-54);
    std::uint32_t abstop = top12(x) & 0x7ff;
    if (abstop - tiny_top >= top12(512.0) - tiny_top) {
        if (abstop - tiny_top >= 0x80000000) {
            // |x| < 2^-54 (the subtraction wrapped).
            double one = 1.0 + x;
            return sign_bias != 0 ? -one : one;
        }
        if (abstop >= top12(1024.0)) {
            double big = (as_u64(x) >> 63) != 0 ? 0.0 : std::numeric_limits<double>::infinity();
            return sign_bias != 0 ? -big : big;
        }
        abstop = 0;  // 512 <= |x| < 1024: the result may leave the range
    }
    // Adding 1.5 * 2^52 rounds x * 128/ln2 to an integer held in the low bits.
    double kd = std::fma(x, E.invln2N, E.shift);
    std::uint64_t ki = as_u64(kd);
    kd -= E.shift;
    double r = std::fma(kd, E.negln2loN, std::fma(kd, E.negln2hiN, x));
    r += xtail;
    std::uint64_t idx = 2 * (ki % (1 << tables::exp_table_bits));
    std::uint64_t top = (ki + sign_bias) << (52 - tables::exp_table_bits);
    double tail = as_double(E.tab[idx]);
    std::uint64_t sbits = E.tab[idx + 1] + top;  // valid only for -1023*128 < k < 1024*128
    double r2 = r * r;
    const double* C = E.poly;
    double tmp = std::fma(r2 * r2, std::fma(r, C[3], C[2]), std::fma(r2, std::fma(r, C[1], C[0]), tail + r));
    if (abstop == 0) return exp_scale_special(tmp, sbits, ki);
    double scale = as_double(sbits);
    return std::fma(scale, tmp, scale);
}

}  // namespace qo::kernel::detail
