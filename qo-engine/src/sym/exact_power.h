// Exact powers of rationals for the canonical power: b**e with both
// rational, perfect q-th roots taken out, everything else left to Expr::pow.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include <gmpxx.h>

#include "qo/sym/big_rational.h"
#include "qo/sym/expr.h"

namespace qo {

// Results of more bits than this are left unevaluated (as b**e) rather than
// built: 2**(1 << 24) already has five million decimal digits.
inline constexpr uint64_t kMaxExactPowerBits = uint64_t{1} << 24;

// b**e for rationals b (not 1) and e (not 0, not 1); nothing when the power
// stays unevaluated (negative base with a fractional exponent, exponents
// beyond 64 bits, results beyond kMaxExactPowerBits or the work limit).
std::optional<Expr> rational_power(const BigRational& b, const BigRational& e);

// m = s**q * t for a positive m and q >= 2: s collects the q-th powers of
// trial divisors below 100000 and a perfect q-th power cofactor.
std::pair<mpz_class, mpz_class> split_power(const mpz_class& m, uint32_t q);

}  // namespace qo
