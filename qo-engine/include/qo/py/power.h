// Powers, floor division, remainder and the bit operators, with Python 3's
// rounding (toward minus infinity, remainder with the divisor's sign) and
// exact integers up to the runtime's size bounds. None of them counts a work
// step.
#pragma once

#include <cstdint>
#include <utility>

#include "qo/py/value.h"

namespace qo {

Result<PyValue> pow(const PyValue& a, const PyValue& b);
Result<PyValue> floordiv(const PyValue& a, const PyValue& b);
Result<PyValue> rem(const PyValue& a, const PyValue& b);
// |, & and ^: set algebra on Lists and Sets, Dict merge (|), Bool logic,
// two's-complement bits on integers.
Result<PyValue> bit_or(const PyValue& a, const PyValue& b);
Result<PyValue> bit_and(const PyValue& a, const PyValue& b);
Result<PyValue> bit_xor(const PyValue& a, const PyValue& b);

// x ** y on doubles: a Float, or a Complex for a negative base with a
// fractional exponent; Overflow when finite operands give an infinity.
Result<PyValue> float_pow(double x, double y);
// (re, im) ** (re, im): repeated squaring for a whole real exponent up to
// 100 in size, else the polar form; a Complex.
Result<PyValue> complex_pow(std::pair<double, double> a, std::pair<double, double> b);
// base ** n, refused when (bit length of base - 1) * n passes 4,194,304.
Result<PyValue> big_int_pow(const mpz_class& base, uint64_t n);
// q ** n exactly for |n| <= 100000.
Result<BigRational> exact_ratio_pow(const BigRational& q, int64_t n);
// (floor quotient, remainder) of two doubles; ZeroDivision for y = 0.
Result<std::pair<double, double>> float_divmod(double x, double y);
// n as a 64-bit exponent, or "an integer beyond 64 bits".
Result<int64_t> exponent_to_i64(const mpz_class& n);

}  // namespace qo
