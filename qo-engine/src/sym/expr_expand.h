// Multiplying out products and integer powers of sums, bounded by the
// thread's work limit and by the number of terms a result may hold.
#pragma once

#include <cstddef>

#include "qo/py/errors.h"
#include "qo/sym/expr.h"

namespace qo {

// No expansion (nor coefficient list built by multiplying out) may hold more
// terms than this; past it the operation fails with "expansion too large".
inline constexpr size_t kMaxExpandedTerms = 100000;

// Powers of a sum up to this exponent are multiplied out; larger ones stay.
inline constexpr int64_t kMaxExpandExponent = 64;

PyError expansion_too_large(size_t terms);

// The sum of the pairwise products of the terms of a and b (a non-sum is one
// term), like terms collected. Each term product costs the factors it
// merges, and each collection its sort, in work steps.
Result<Expr> multiply_out(const Expr& a, const Expr& b);

}  // namespace qo
