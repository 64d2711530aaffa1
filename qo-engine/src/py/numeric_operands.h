// Operand-pair helpers of the numeric operators. Each either declines
// (nullopt), so that the operator goes on with its next rule, or gives both
// operands in one common form.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include <gmpxx.h>

#include "qo/py/value.h"

namespace qo {

using ComplexPair = std::pair<double, double>;  // (re, im)

// Bits allowed in an arbitrary-size product (and in a bounded integer result).
inline constexpr uint64_t kMaxProductBits = uint64_t{1} << 22;  // 4,194,304

// Refuses with Unsupported "an integer beyond 64 bits", before anything is
// computed, a product of x and y that would have more than kMaxProductBits.
Status check_product_bits(const mpz_class& x, const mpz_class& y);

// The same guard for the cross products behind x op y on rationals: op is
// '+', '-', '*' or '/' (the last also for the floor quotient and remainder).
Status check_rational_op_bits(char op, const BigRational& x, const BigRational& y);

// At least one BigInt, both Bool, Int or BigInt.
std::optional<std::pair<mpz_class, mpz_class>> big_int_operands(const PyValue& a, const PyValue& b);

// At least one Complex, both convertible to a complex pair.
std::optional<std::pair<ComplexPair, ComplexPair>> complex_operands(const PyValue& a, const PyValue& b);

// At least one Fraction, both exact (Bool, Int, BigInt or Fraction).
std::optional<std::pair<BigRational, BigRational>> fraction_operands(const PyValue& a, const PyValue& b);

// One Fraction and one Float, either order: both as doubles.
std::optional<std::pair<double, double>> fraction_float_operands(const PyValue& a, const PyValue& b);

// Bool, Int, BigInt or Float: the kinds the Float rules accept.
inline bool is_real_number(const PyValue& v) {
    return v.is(Kind::Bool) || v.is(Kind::Int) || v.is(Kind::BigInt) || v.is(Kind::Float);
}

// Both operands converted to doubles, left first; the first conversion error
// (a BigInt beyond the double range) is the result.
Result<std::pair<double, double>> float_operands(const PyValue& a, const PyValue& b);

}  // namespace qo
