// pow: C99 special cases, then exp(y * log(x)) with log(x) in double-double
// from a 128-entry table (about 68 bits), y * log(x) as hi + lo, and the
// shared exponential core with the result's sign folded into its scale.
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/exp_core.h"
#include "core/math_kernel_bits.h"
#include "core/math_kernel_tables.h"
#include "qo/core/math_kernels.h"

namespace qo::kernel {

using detail::as_double;
using detail::as_u64;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

enum class IntKind { NotInt, Odd, Even };

// Kind of integer of a non-zero finite y, from its bits.
IntKind checkint(std::uint64_t iy) {
    int e = static_cast<int>(iy >> 52 & 0x7ff);
    if (e < 0x3ff) return IntKind::NotInt;
    if (e > 0x3ff + 52) return IntKind::Even;
    std::uint64_t unit = std::uint64_t{1} << (0x3ff + 52 - e);
    if ((iy & (unit - 1)) != 0) return IntKind::NotInt;
    return (iy & unit) != 0 ? IntKind::Odd : IntKind::Even;
}

// True for the bits of +-0, +-inf and NaN.
bool zeroinfnan(std::uint64_t i) { return 2 * i - 1 >= 2 * as_u64(inf) - 1; }

struct DoubleDouble {
    double hi;
    double lo;
};

// log(x) as hi + lo, lo carrying about 15 more bits. ix is the bit pattern of
// a positive normal x, or of a subnormal scaled by 2^52 with the exponent
// corrected (it may then borrow into the sign bit).
QO_KERNEL_INLINE DoubleDouble log_extended(std::uint64_t ix) {
    constexpr std::uint64_t off = 0x3fe6955500000000;
    const auto& P = tables::pow_log_data;
    std::uint64_t tmp = ix - off;
    auto i = static_cast<int>((tmp >> (52 - tables::pow_log_table_bits)) % (1 << tables::pow_log_table_bits));
    auto k = static_cast<int>(static_cast<std::int64_t>(tmp) >> 52);
    double z = as_double(ix - (tmp & std::uint64_t{0xfff} << 52));
    auto kd = static_cast<double>(k);
    const auto& entry = P.tab[i];
    // 1/c has few bits and |z/c - 1| < 1/128, so r is exact.
    double r = std::fma(z, entry.invc, -1.0);
    // k ln2 + log(c) + r as t2 + lo1 + lo2.
    double t1 = std::fma(kd, P.ln2hi, entry.logc);
    double t2 = t1 + r;
    double lo1 = std::fma(kd, P.ln2lo, entry.logctail);
    double lo2 = t1 - t2 + r;
    // Add A0 r^2 (A0 = -0.5) with its rounding error lo3 and lo4.
    const double* A = P.poly;
    double ar = A[0] * r;
    double ar2 = r * ar;
    double ar3 = r * ar2;
    double hi = t2 + ar2;
    double lo3 = std::fma(ar, r, -ar2);
    double lo4 = t2 - hi + ar2;
    // The rest of log1p(r) - r - A0 r^2.
    double q = std::fma(ar2, std::fma(ar2, std::fma(r, A[6], A[5]), std::fma(r, A[4], A[3])),
                        std::fma(r, A[2], A[1]));
    double lo = std::fma(ar3, q, lo1 + lo2 + lo3 + lo4);
    double y = hi + lo;
    return {y, hi - y + lo};
}

}  // namespace

QO_KERNEL_FMA_CLONES double pow(double x, double y) {
    std::uint64_t sign_bias = 0;
    std::uint64_t ix = as_u64(x);
    std::uint64_t iy = as_u64(y);
    std::uint32_t topx = detail::top12(x);
    std::uint32_t topy = detail::top12(y);
    // Beyond |y| of about 1075 ln2 2^53 the result is inf or 0, below about
    // 2^-54 / 1075 it rounds to 1: those y, like zero, subnormal, inf or NaN
    // x, leave the main path.
    if (topx - 0x001 >= 0x7ff - 0x001 || (topy & 0x7ff) - 0x3be >= 0x43e - 0x3be) {
        if (zeroinfnan(iy)) {
            if (2 * iy == 0) return 1.0;
            if (ix == as_u64(1.0)) return 1.0;
            if (2 * ix > 2 * as_u64(inf) || 2 * iy > 2 * as_u64(inf)) return x + y;
            if (2 * ix == 2 * as_u64(1.0)) return 1.0;                          // (-1)^+-inf
            if ((2 * ix < 2 * as_u64(1.0)) == ((iy >> 63) == 0)) return 0.0;  // |x|<1, y=+inf or |x|>1, y=-inf
            return y * y;
        }
        if (zeroinfnan(ix)) {
            double x2 = x * x;
            if ((ix >> 63) != 0 && checkint(iy) == IntKind::Odd) x2 = -x2;
            return (iy >> 63) != 0 ? 1 / x2 : x2;
        }
        // x and y are non-zero and finite.
        if ((ix >> 63) != 0) {
            IntKind yint = checkint(iy);
            if (yint == IntKind::NotInt) return (x - x) / (x - x);
            if (yint == IntKind::Odd) sign_bias = detail::exp_sign_bias;
            ix &= 0x7fffffffffffffff;
            topx &= 0x7ff;
        }
        if ((topy & 0x7ff) - 0x3be >= 0x43e - 0x3be) {
            // y is tiny or huge (and then even, so sign_bias is 0).
            if (ix == as_u64(1.0)) return 1.0;
            if ((topy & 0x7ff) < 0x3be) return ix > as_u64(1.0) ? 1.0 + y : 1.0 - y;
            return (ix > as_u64(1.0)) == (topy < 0x800) ? inf : 0.0;
        }
        if (topx == 0) {
            // Subnormal x: normalise so that the exponent becomes negative.
            ix = as_u64(x * 0x1p52);
            ix &= 0x7fffffffffffffff;
            ix -= std::uint64_t{52} << 52;
        }
    }
    DoubleDouble l = log_extended(ix);
    double ehi = y * l.hi;
    double elo = std::fma(y, l.lo, std::fma(y, l.hi, -ehi));
    return detail::exp_sum(ehi, elo, sign_bias);
}

}  // namespace qo::kernel
