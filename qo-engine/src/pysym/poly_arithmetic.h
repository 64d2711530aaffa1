// The operators' arithmetic on polynomial values, whose coefficients may be
// expressions.
#pragma once

#include "qo/py/errors.h"
#include "sym/poly.h"

namespace qo {

// Each result is the Poly of the exact answer in p's generator, as the sym
// module's Poly makes it of the same expression: rational coefficients when
// every coefficient is rational, expression coefficients otherwise. Both
// operands are in p's generator. Rational operands use the Poly operations;
// a product or power with expression coefficients fails as coefficient
// lists do (the work limit, "expansion too large").
Result<Poly> poly_add(const Poly& p, const Poly& q);
Result<Poly> poly_sub(const Poly& p, const Poly& q);
Result<Poly> poly_mul(const Poly& p, const Poly& q);
Poly poly_neg(const Poly& p);
// p**n. For a rational p the caller checks Poly::pow_fits first and the
// work limit after, as for Poly::pow.
Result<Poly> poly_pow(const Poly& p, unsigned n);

}  // namespace qo
