// Long division, greatest common divisor and square-free factorisation of
// polynomials with rational coefficients (Euclid's and Yun's algorithms).
// Everything is exact: the coefficients of Euclid's remainders may grow, and
// the rationals absorb that growth.
#include "sym/poly.h"

namespace qo {

namespace {

// Divides polynomials exactly and builds the rest on that division: gcd repeats it until the
// remainder is zero, and the square-free routines divide out the common factor of a polynomial and
// its derivative. Divisors must be nonzero, since divrem reads the last coefficient of b.
Poly quotient(const Poly& a, const Poly& b) { return Poly::divrem(a, b).first; }

Poly minus(const Poly& a, const Poly& b) { return Poly::add(a, Poly::neg(b)); }

bool has_positive_degree(const Poly& p) { return p.coeffs.size() >= 2; }

}  // namespace

std::pair<Poly, Poly> Poly::divrem(const Poly& a, const Poly& b) {
    const size_t n = a.coeffs.size();
    const size_t m = b.coeffs.size();
    if (n < m) return {from_coeffs({}, a.gen), a};
    std::vector<BigRational> r = a.coeffs;
    std::vector<BigRational> q(n - m + 1);
    const BigRational& lc = b.coeffs.back();
    for (size_t k = n - m + 1; k-- > 0;) {
        // Exact arithmetic makes r[k + m - 1] zero after this step, so the remainder ends up
        // shorter than b.
        BigRational c = BigRational::div(r[k + m - 1], lc);
        for (size_t j = 0; j < m; ++j) r[k + j] -= BigRational::mul(c, b.coeffs[j]);
        q[k] = std::move(c);
    }
    return {from_coeffs(std::move(q), a.gen), from_coeffs(std::move(r), a.gen)};
}

Poly Poly::gcd(const Poly& a, const Poly& b) {
    Poly x = a;
    Poly y = b;
    // If x is shorter than y, the first division returns x as the remainder and so swaps the two.
    while (!y.is_zero()) {
        Poly rest = divrem(x, y).second;
        x = std::move(y);
        y = std::move(rest);
    }
    return monic(x);
}

Poly Poly::sqf_part(const Poly& p) {
    if (!has_positive_degree(p)) return monic(p);
    Poly g = gcd(p, diff(p));
    return monic(quotient(p, g));
}

std::pair<BigRational, std::vector<Poly::Factor>> Poly::sqf_list(const Poly& f) {
    if (f.is_zero()) return {BigRational(), {}};
    if (!has_positive_degree(f)) return {f.coeffs.front(), {}};
    std::vector<Factor> factors;
    Poly p = monic(f);
    Poly r = diff(p);
    Poly g = gcd(p, r);
    Poly b = quotient(p, g);
    Poly c = quotient(r, g);
    Poly d = minus(c, diff(b));
    // For (x-1)^2(x+2), b starts as (x-1)(x+2) and d as x+2. Round 1 takes out x+2 and leaves b =
    // x-1, d = 0; round 2 takes out x-1 with multiplicity 2, and b = 1 ends the loop.
    for (uint32_t i = 1; has_positive_degree(b); ++i) {
        Poly a = gcd(b, d);
        b = quotient(b, a);
        c = quotient(d, a);
        d = minus(c, diff(b));
        if (has_positive_degree(a)) factors.push_back({std::move(a), i});
    }
    return {f.coeffs.back(), std::move(factors)};
}

}  // namespace qo
