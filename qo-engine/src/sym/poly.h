// Poly: a dense univariate polynomial with exact rational coefficients,
// ascending powers, and a generator name. The optional list of expression
// coefficients marks a polynomial whose coefficients are Exprs.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "py/errors.h"
#include "sym/big_rational.h"
#include "sym/expr.h"

namespace qo {

class PyValue;

struct Poly {
    std::vector<BigRational> coeffs;  // ascending powers; no trailing zeros
    std::string gen;
    std::shared_ptr<const std::vector<Expr>> expr_coeffs;

    bool is_zero() const { return coeffs.empty(); }

    static Poly constant(const BigRational& c, std::string gen);
    static Poly add(const Poly& p, const Poly& q);
    static Poly mul(const Poly& p, const Poly& q);
    static Poly neg(const Poly& p);
    static Poly pow(const Poly& p, unsigned n);  // callers pass n <= 512
    static Result<Expr> as_expr(const Poly& p);

    static bool eq(const Poly& p, const Poly& q);
};

// The value as a polynomial in `gen`: a Poly value is copied; numbers and
// expressions that are polynomials in `gen` convert; nothing otherwise.
std::optional<Poly> value_to_poly(const PyValue& v, const std::string& gen);

}  // namespace qo
