// Bit access to doubles for the maths kernels (internal): the 64-bit pattern,
// its top 12 bits (sign and exponent), and fdlibm's 32-bit high and low words.
#pragma once

#include <bit>
#include <cstdint>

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
