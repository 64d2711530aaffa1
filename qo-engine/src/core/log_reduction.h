// The argument reduction the table-driven logarithms share (log and log2):
// the special arguments answered at once, every other x written as 2^k z
// with z in [0.6875, 1.375) and the table index of z's leading bits.
#pragma once

#include <cstdint>
#include <limits>

#include "core/math_kernel_bits.h"

namespace qo::kernel::detail {

struct LogArgument {
    bool answered = false;  // `result` is the logarithm itself
    double result = 0.0;
    int i = 0;              // table index
    int k = 0;              // binary exponent
    double z = 0.0;         // x / 2^k
};

// For x outside the kernel's interval near 1. Zero gives -inf, +inf itself,
// a negative x or a NaN gives NaN; a subnormal is normalised first.
template <int TableBits>
QO_KERNEL_INLINE LogArgument reduce_log_argument(double x) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    std::uint64_t ix = as_u64(x);
    auto top = static_cast<std::uint32_t>(ix >> 48);
    if (top - 0x0010 >= 0x7ff0 - 0x0010) {
        // x < 2^-1022, negative, inf or NaN.
        if (ix * 2 == 0) return {true, -inf};
        if (ix == as_u64(inf)) return {true, x};
        if ((top & 0x8000) != 0 || (top & 0x7ff0) == 0x7ff0) return {true, (x - x) / (x - x)};
        // Subnormal: normalise, keeping the true exponent in the bits.
        ix = as_u64(x * 0x1p52);
        ix -= std::uint64_t{52} << 52;
    }
    // x = 2^k z; the table entry's c is near z, and 1/c is exact enough that
    // r = z/c - 1 comes from one fma.
    constexpr std::uint64_t off = 0x3fe6000000000000;
    const std::uint64_t tmp = ix - off;
    LogArgument a;
    a.i = static_cast<int>((tmp >> (52 - TableBits)) % (1 << TableBits));
    a.k = static_cast<int>(static_cast<std::int64_t>(tmp) >> 52);
    a.z = as_double(ix - (tmp & std::uint64_t{0xfff} << 52));
    return a;
}

}  // namespace qo::kernel::detail
