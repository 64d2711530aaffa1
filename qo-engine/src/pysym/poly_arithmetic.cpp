// Sum, difference, product, negation and power of polynomial values. A
// polynomial with expression coefficients has no rational ones, so it is
// worked on its coefficient list instead of the Poly operations.
#include "pysym/poly_arithmetic.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "pysym/poly_coefficients.h"

namespace qo {

namespace {

using Coefficients = std::vector<Expr>;

bool rational_coeffs(const Poly& p) { return !p.expr_coeffs; }

// Entry i multiplies gen**i; the zero polynomial has no entries.
Coefficients coefficient_list(const Poly& p) {
    if (p.expr_coeffs) return *p.expr_coeffs;
    Coefficients c;
    c.reserve(p.coeffs.size());
    for (const BigRational& q : p.coeffs) c.push_back(Expr::rational(q));
    return c;
}

Coefficients add_lists(const Coefficients& a, const Coefficients& b) {
    Coefficients r;
    r.reserve(std::max(a.size(), b.size()));
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        std::vector<Expr> parts;
        if (i < a.size()) parts.push_back(a[i]);
        if (i < b.size()) parts.push_back(b[i]);
        r.push_back(Expr::sum(std::move(parts)));
    }
    return r;
}

Coefficients negated(Coefficients c) {
    for (Expr& e : c) e = Expr::neg(std::move(e));
    return c;
}

}  // namespace

Result<Poly> poly_add(const Poly& p, const Poly& q) {
    if (rational_coeffs(p) && rational_coeffs(q)) return Poly::add(p, q);
    return poly_of_coefficients(add_lists(coefficient_list(p), coefficient_list(q)), p.gen);
}

Result<Poly> poly_sub(const Poly& p, const Poly& q) { return poly_add(p, poly_neg(q)); }

Result<Poly> poly_mul(const Poly& p, const Poly& q) {
    if (rational_coeffs(p) && rational_coeffs(q)) return Poly::mul(p, q);
    QO_TRY(Coefficients product, mul_coefficients(coefficient_list(p), coefficient_list(q)));
    return poly_of_coefficients(std::move(product), p.gen);
}

Poly poly_neg(const Poly& p) {
    if (rational_coeffs(p)) return Poly::neg(p);
    return poly_of_coefficients(negated(*p.expr_coeffs), p.gen);
}

// The power is read as the expression p**n is, so a base of plain terms is
// multiplied out as exponent vectors and a result past the expansion bound
// stops early instead of after hundreds of list products.
Result<Poly> poly_pow(const Poly& p, unsigned n) {
    if (rational_coeffs(p)) return Poly::pow(p, n);
    QO_TRY(Expr base, Poly::as_expr(p));
    QO_TRY(auto power, poly_coefficients(Expr::pow(std::move(base), Expr::integer(n)), p.gen));
    if (!power) return fail(PyError::other("PolynomialError"));  // a power of a polynomial always is one
    return poly_of_coefficients(std::move(*power), p.gen);
}

}  // namespace qo
