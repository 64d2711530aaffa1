// The fast path of expansion: sums whose terms are rational multiples of
// products of positive integer powers of plain bases (symbols, pi, functions
// other than exp and Abs) are multiplied as exponent vectors, and only the
// collected result is built as expressions. The result is the same canonical
// sum as term-by-term multiplication gives.
#pragma once

#include <cstdint>
#include <optional>

#include "qo/py/errors.h"
#include "qo/sym/expr.h"

namespace qo {

// a * b multiplied out; nothing when a term of either is not of that form.
std::optional<Result<Expr>> multiply_monomials(const Expr& a, const Expr& b);

// base**n multiplied out (n >= 1); nothing when a term is not of that form.
std::optional<Result<Expr>> power_of_monomials(const Expr& base, int64_t n);

}  // namespace qo
