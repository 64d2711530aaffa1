// Powers, floor division, remainder and bit operators.
#pragma once

#include <cstdint>
#include <utility>

#include "py/value.h"

namespace qo {

// An Int pair with a negative exponent gives a Float, 2 ** -1 being 0.5; a whole Fraction exponent
// stays exact.
Result<PyValue> pow(const PyValue& a, const PyValue& b);
Result<PyValue> floordiv(const PyValue& a, const PyValue& b);
Result<PyValue> rem(const PyValue& a, const PyValue& b);
Result<PyValue> bit_or(const PyValue& a, const PyValue& b);
Result<PyValue> bit_and(const PyValue& a, const PyValue& b);
Result<PyValue> bit_xor(const PyValue& a, const PyValue& b);

// A negative x with a fractional y gives a Complex.
Result<PyValue> float_pow(double x, double y);
Result<PyValue> complex_pow(std::pair<double, double> a, std::pair<double, double> b);
// Refused before computing once (bits - 1) * n passes kMaxProductBits: for base 3, n above
// 4194304.
Result<PyValue> big_int_pow(const mpz_class& base, uint64_t n);
// Negative n inverts q first, so zero q fails.
Result<BigRational> exact_ratio_pow(const BigRational& q, int64_t n);
Result<std::pair<double, double>> float_divmod(double x, double y);
Result<int64_t> exponent_to_i64(const mpz_class& n);

}  // namespace qo
