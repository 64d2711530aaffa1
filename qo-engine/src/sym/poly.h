// Poly: a dense univariate polynomial with exact rational coefficients,
// ascending powers, and a generator name. The optional list of expression
// coefficients marks a polynomial whose coefficients are Exprs.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qo/py/errors.h"
#include "qo/sym/big_rational.h"
#include "qo/sym/expr.h"

namespace qo {

class PyValue;

struct Poly {
    std::vector<BigRational> coeffs;  // ascending powers; no trailing zeros
    std::string gen;
    std::shared_ptr<const std::vector<Expr>> expr_coeffs;

    bool is_zero() const { return coeffs.empty(); }

    static Poly constant(const BigRational& c, std::string gen);
    // Sum, product, negation and power read only the rational coefficients;
    // the operators on values go through pysym/poly_arithmetic.h, which also
    // takes expression coefficients.
    static Poly add(const Poly& p, const Poly& q);
    static Poly mul(const Poly& p, const Poly& q);
    static Poly neg(const Poly& p);
    // p**n by n multiplications. Each coefficient product is one work step;
    // past the thread's work limit the multiplication stops early and the
    // caller, which checks the limit, discards the result.
    static Poly pow(const Poly& p, unsigned n);
    // Whether p**n stays within kMaxPowerCoefficients coefficients and
    // kMaxPowerBits estimated bits; larger powers are not built.
    static bool pow_fits(const Poly& p, unsigned n);
    static constexpr uint64_t kMaxPowerCoefficients = uint64_t{1} << 20;
    static constexpr uint64_t kMaxPowerBits = uint64_t{1} << 28;
    static Result<Expr> as_expr(const Poly& p);

    static bool eq(const Poly& p, const Poly& q);

    // Calculus and normal forms over the rational coefficients
    // (poly_calculus.cpp, poly_sqf.cpp). The expression coefficients are not
    // read; results carry none unless they are a whole copy of an operand
    // (monic of the zero polynomial, a remainder that is the dividend).
    static Poly from_coeffs(std::vector<BigRational> coeffs, std::string gen);  // trailing zeros dropped
    static std::vector<BigRational> all_coeffs(const Poly& p);  // leading first; zero gives [0]
    static Poly diff(const Poly& p);
    static Poly integrate(const Poly& p);  // constant term 0
    static Poly monic(const Poly& p);      // the zero polynomial stays as it is
    static BigRational eval_exact(const Poly& p, const BigRational& x);
    // Quotient and remainder; b is not the zero polynomial.
    static std::pair<Poly, Poly> divrem(const Poly& a, const Poly& b);
    static Poly gcd(const Poly& a, const Poly& b);  // monic
    static Poly sqf_part(const Poly& p);           // monic
    struct Factor;
    // (leading coefficient, monic square-free factors by increasing multiplicity)
    static std::pair<BigRational, std::vector<Factor>> sqf_list(const Poly& p);
};

struct Poly::Factor {
    Poly poly;
    uint32_t multiplicity = 0;
};

// The value as a polynomial in `gen`: a Poly value in `gen` is copied; any
// other Poly is read as its expression, numbers and expressions through
// their exact Expr; nothing unless that is a polynomial in `gen` with
// rational coefficients (defined in pysym/poly_coefficients.cpp).
std::optional<Poly> value_to_poly(const PyValue& v, const std::string& gen);

}  // namespace qo
