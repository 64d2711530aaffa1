// Internal pieces of the math module, shared by its source files and open to
// its tests: the base-2 logarithm kernel, the logarithms by name (integers
// beyond the double range included), the gamma functions and the rounding of
// numbers to exact integers.
#pragma once

#include "qo/py/value.h"

namespace qo::math_detail {

// Table-driven base-2 logarithm (64 subintervals, a polynomial near 1);
// log2(1) = 0, log2(0) = -inf, negative or NaN -> NaN, log2(inf) = inf.
double log2_kernel(double x);

enum class LogBase { E, Two, Ten };

// The logarithm kernel of a base applied to a double, no domain check.
double log_by_name(LogBase base, double x);

// log, log2 or log10 of a value, with the domain check; a BigInt too large
// for a double is taken apart as m * 2^c.
Result<PyValue> math_log(LogBase base, const PyValue& v);

// Gamma and its logarithm by Lanczos' approximation; Value "math domain
// error" at the poles (and gamma(-inf)), Overflow for an infinite result.
Result<double> math_gamma(double x);
Result<double> math_lgamma(double x);
// The rational function of Lanczos' approximation, for x > 0.
double lanczos_sum(double x);
// sin(pi * x) for finite x, exact at integers and half-integers.
double sin_pi(double x);

enum class IntRounding { Floor, Ceil, Trunc };

// floor, ceil or trunc as an exact integer: integers unchanged, Fractions
// exactly, anything else through its double.
Result<PyValue> math_to_integer(IntRounding mode, const PyValue& v);

}  // namespace qo::math_detail
