// The arithmetic operators and the numeric tower: Bool < Int < Fraction <
// Float < Complex, integers exact at any size (BigInt beyond 64 bits), and
// the symbolic kinds. Each binary operator counts one work step first.
// Results too large to hold are refused before they are computed: integer
// products beyond 4,194,304 bits, texts beyond 2^28 bytes, lists beyond 2^26
// items.
#pragma once

#include "py/value.h"

namespace qo {

Result<PyValue> add(const PyValue& a, const PyValue& b);
Result<PyValue> sub(const PyValue& a, const PyValue& b);
Result<PyValue> mul(const PyValue& a, const PyValue& b);
Result<PyValue> truediv(const PyValue& a, const PyValue& b);
Result<PyValue> neg(const PyValue& a);
Result<PyValue> abs(const PyValue& a);
// x += y: a List extended in place by a List or Tuple, else add(x, y).
Result<PyValue> iadd(const PyValue& target, const PyValue& operand);

// from_int unless the integer has more than 4,194,304 bits.
Result<PyValue> bounded_int_result(const mpz_class& n);

// |re + im j| without undue overflow.
double complex_modulus(double re, double im);

}  // namespace qo
