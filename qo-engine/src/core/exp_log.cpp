// exp, log and log10_parts.
//
// exp and log are the table-driven algorithms with 128-entry tables; every
// product followed by a sum is one fused multiply-add, so the results are the
// same on every platform with a correctly rounded fma. log10_parts is fdlibm's
// base-10 logarithm built over log.
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/exp_core.h"
#include "core/log_reduction.h"
#include "core/math_kernel_bits.h"
#include "core/math_kernel_tables.h"
#include "qo/core/math_kernels.h"

namespace qo::kernel {

using detail::as_double;
using detail::as_u64;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

// log(x) for x = 1 + r within [1 - 2^-4, 1 + 1.035 * 2^-4). The result is
// small here, so the table path's absolute error would be a large relative
// one: a longer polynomial in r is used instead, with r - r^2/2 formed in
// double-double.
QO_KERNEL_INLINE double log_near_one(double x) {
    const double* B = tables::log_data.poly1;
    double r = x - 1.0;
    double r2 = r * r;
    double r3 = r * r2;
    double p3 = std::fma(r3, B[10], std::fma(r2, B[9], std::fma(r, B[8], B[7])));
    double p2 = std::fma(r3, p3, std::fma(r2, B[6], std::fma(r, B[5], B[4])));
    double p1 = std::fma(r3, p2, std::fma(r2, B[3], std::fma(r, B[2], B[1])));
    // rhi keeps the top 26 bits of r, so rhi * rhi is exact.
    double w = r * 0x1p27;
    double rhi = r + w - w;
    double rlo = r - rhi;
    w = rhi * rhi * B[0];  // B[0] = -0.5
    double hi = r + w;
    double lo = r - hi + w;
    lo = std::fma(B[0] * rlo, rhi + r, lo);
    double y = std::fma(r3, p1, lo);
    return y + hi;
}

}  // namespace

QO_KERNEL_FMA_CLONES double exp(double x) {
    if ((detail::top12(x) & 0x7ff) == 0x7ff) {
        if (as_u64(x) == as_u64(-inf)) return 0.0;
        return 1.0 + x;  // +inf, NaN
    }
    return detail::exp_sum(x, 0.0, 0);
}

QO_KERNEL_FMA_CLONES double log(double x) {
    constexpr std::uint64_t near_lo = as_u64(1.0 - 0x1p-4);
    constexpr std::uint64_t near_hi = as_u64(1.0 + 0x1.09p-4);
    std::uint64_t ix = as_u64(x);
    if (ix - near_lo < near_hi - near_lo) {
        if (ix == as_u64(1.0)) return 0.0;
        return log_near_one(x);
    }
    const detail::LogArgument a = detail::reduce_log_argument<tables::log_table_bits>(x);
    if (a.answered) return a.result;
    const auto& L = tables::log_data;
    double r = std::fma(a.z, L.tab[a.i].invc, -1.0);
    auto kd = static_cast<double>(a.k);
    // hi + lo = r + log(c) + k ln2.
    double w = std::fma(kd, L.ln2hi, L.tab[a.i].logc);
    double hi = w + r;
    double lo = std::fma(kd, L.ln2lo, w - hi + r);
    // log(x) = lo + (log1p(r) - r) + hi.
    const double* A = L.poly;
    double r2 = r * r;
    double q = std::fma(r2, std::fma(r, A[4], A[3]), std::fma(r, A[2], A[1]));
    double y = std::fma(r * r2, q, std::fma(r2, A[0], lo));
    return y + hi;
}

double log10_parts(double x) {
    std::int32_t hx = detail::high_word(x);
    int k = 0;
    if (hx < 0x00100000) {
        // Zero, subnormal or negative.
        if (((hx & 0x7fffffff) | detail::low_word(x)) == 0) return -inf;
        if (hx < 0) return (x - x) / (x - x);
        k -= 54;
        x *= 0x1p54;
        hx = detail::high_word(x);
    }
    if (hx >= 0x7ff00000) return x + x;
    k += (hx >> 20) - 1023;
    // m in [1, 2) for k >= 0, in [0.5, 1) with k counted one higher below:
    // log(m) then has the same sign as k, so the two terms never cancel.
    int below = k < 0 ? 1 : 0;
    auto mhigh = static_cast<std::uint32_t>((hx & 0x000fffff) | ((0x3ff - below) << 20));
    auto y = static_cast<double>(k + below);
    double m = detail::with_high_word(x, mhigh);
    double z = y * tables::log10_2lo + tables::ivln10 * log(m);
    return z + y * tables::log10_2hi;
}

}  // namespace qo::kernel
