// The base-2 logarithm kernel: the table-driven algorithm with 64
// subintervals of [0.6875, 1.375) and a separate polynomial near 1. Only the
// fused multiply-adds of the published algorithm are fused (contraction is
// off), so the result is the same bits on every platform with a correctly
// rounded fma.
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/log_reduction.h"
#include "core/math_kernel_bits.h"
#include "core/math_kernel_tables.h"
#include "py/math_functions.h"

namespace qo::math_detail {

using kernel::detail::as_double;
using kernel::detail::as_u64;

namespace {

namespace tables = kernel::tables;

// log2(x) for x = 1 + r within [1 - 0x1.5b51p-5, 1 + 0x1.6ab2p-5). The
// leading term r / ln 2 is kept in two parts (hi exact through the fma's
// remainder) so the small result keeps its relative precision.
QO_KERNEL_INLINE double log2_near_one(double x) {
    const auto& D = tables::log2_data;
    const double* B = D.poly1;
    double r = x - 1.0;
    double hi = r * D.invln2hi;
    double lo = r * D.invln2lo + std::fma(r, D.invln2hi, -hi);
    double r2 = r * r;
    double r4 = r2 * r2;
    double p = r2 * (B[0] + r * B[1]);
    double y = hi + p;
    lo += hi - y + p;
    lo += r4 * (B[2] + r * B[3] + r2 * (B[4] + r * B[5]) +
                r4 * (B[6] + r * B[7] + r2 * (B[8] + r * B[9])));
    return y + lo;
}

}  // namespace

QO_KERNEL_FMA_CLONES double log2_kernel(double x) {
    constexpr std::uint64_t near_lo = as_u64(1.0 - 0x1.5b51p-5);
    constexpr std::uint64_t near_hi = as_u64(1.0 + 0x1.6ab2p-5);
    std::uint64_t ix = as_u64(x);
    if (ix - near_lo < near_hi - near_lo) {
        if (ix == as_u64(1.0)) return 0.0;
        return log2_near_one(x);
    }
    // Six bits of z pick the table entry.
    const kernel::detail::LogArgument a = kernel::detail::reduce_log_argument<tables::log2_table_bits>(x);
    if (a.answered) return a.result;
    const auto& D = tables::log2_data;
    double invc = D.tab[a.i].invc;
    double logc = D.tab[a.i].logc;
    auto kd = static_cast<double>(a.k);

    double r = std::fma(a.z, invc, -1.0);
    double t1 = r * D.invln2hi;
    double t2 = r * D.invln2lo + std::fma(r, D.invln2hi, -t1);
    // hi + lo = r / ln 2 + log2(c) + k.
    double t3 = kd + logc;
    double hi = t3 + t1;
    double lo = t3 - hi + t1 + t2;
    // log2(1 + r) = r / ln 2 + r^2 * poly(r).
    const double* A = D.poly;
    double r2 = r * r;
    double r4 = r2 * r2;
    double p = A[0] + r * A[1] + r2 * (A[2] + r * A[3]) + r4 * (A[4] + r * A[5]);
    return lo + r2 * p + hi;
}

}  // namespace qo::math_detail
