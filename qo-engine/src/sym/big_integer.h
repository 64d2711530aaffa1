// Helpers on arbitrary-size integers (GMP's mpz) that GMP itself does not
// offer the way the runtime needs them.
#pragma once

#include <cstdint>
#include <optional>

#include <gmpxx.h>

namespace qo {

// The double nearest to n, ties to even. GMP's own mpz_get_d truncates.
// Values that round to 2^1024 or beyond give an infinity of n's sign.
double bigint_to_double(const mpz_class& n);

// n as a signed 64-bit integer, or nothing when it does not fit.
std::optional<int64_t> bigint_to_i64(const mpz_class& n);

mpz_class bigint_from_i64(int64_t v);
mpz_class bigint_from_u64(uint64_t v);

// Number of bits of |n| (0 for zero).
uint64_t bigint_bit_length(const mpz_class& n);

// Floor division with the remainder carrying the divisor's sign (-7 by 2 -> -4, 1).
void bigint_floor_divmod(const mpz_class& a, const mpz_class& b, mpz_class& q, mpz_class& r);

// Floor of the q-th root of a non-negative integer.
mpz_class bigint_root_floor(const mpz_class& n, uint32_t q);

}  // namespace qo
