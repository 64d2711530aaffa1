// Internal helpers of the maths kernels: bit access to doubles (the 64-bit
// pattern, its top 12 bits, fdlibm's 32-bit high and low words) and the
// attribute that gives the fma-using kernels a hardware-fma build.
#pragma once

#include <bit>
#include <cstdint>

// A kernel marked so is built twice, with the fma instruction inline and with
// a call to the library's fma; the loader picks the one the CPU supports.
// Both fmas round correctly, so the results are the same bits; only the
// call overhead (a third of the kernel's time) differs. Unfused products stay
// unfused either way: contraction is off.
#if defined(__GNUC__) && defined(__x86_64__) && defined(__ELF__)
#define QO_KERNEL_FMA_CLONES __attribute__((target_clones("fma", "default")))
#else
#define QO_KERNEL_FMA_CLONES
#endif
// Helpers of such kernels must be inlined into each build to share its fma.
#define QO_KERNEL_INLINE [[gnu::always_inline]] inline

namespace qo::kernel::detail {

constexpr std::uint64_t as_u64(double x) { return std::bit_cast<std::uint64_t>(x); }
constexpr double as_double(std::uint64_t i) { return std::bit_cast<double>(i); }

constexpr std::uint32_t top12(double x) { return static_cast<std::uint32_t>(as_u64(x) >> 52); }

// Signed high word, so that a negative x compares below every positive bound.
constexpr std::int32_t high_word(double x) { return static_cast<std::int32_t>(as_u64(x) >> 32); }
constexpr std::uint32_t low_word(double x) { return static_cast<std::uint32_t>(as_u64(x)); }

constexpr double from_words(std::uint32_t hi, std::uint32_t lo) {
    return as_double(static_cast<std::uint64_t>(hi) << 32 | lo);
}
constexpr double with_high_word(double x, std::uint32_t hi) { return from_words(hi, low_word(x)); }

}  // namespace qo::kernel::detail
