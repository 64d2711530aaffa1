// The math module: Python 3's math functions of one argument, called by name
// through math_call ("sqrt", "log", "gamma", "floor", ...), and math_gcd.
// Real functions give a Float, floor/ceil/trunc an exact integer, the three
// tests a Bool. Outside a function's domain: Value "math domain error"; a
// finite argument with an infinite result: Overflow. Logarithms of integers
// beyond the double range are still computed. No call counts a work step.
// (factorial, comb and fsum are builtins: py/builtins.h.)
#pragma once

#include <string_view>

#include "qo/py/value.h"

namespace qo {

// name(value) for the 32 names of the module; any other name fails
// Unsupported "math.{name}".
Result<PyValue> math_call(std::string_view name, const PyValue& value);

// The non-negative greatest common divisor of two integers (Bool, Int or
// BigInt); gcd(0, 0) = 0. Other kinds: Type "an integer is required".
Result<PyValue> math_gcd(const PyValue& a, const PyValue& b);

// Value "math domain error".
PyError math_domain_error();

}  // namespace qo
