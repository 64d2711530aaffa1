// Coefficient lists, derivative, antiderivative, monic form and exact
// evaluation of polynomials with rational coefficients.
#include "sym/poly.h"

namespace qo {

// Builds and transforms coefficient lists that run from the constant term upwards. The derivative,
// the antiderivative and the monic form of a nonzero polynomial finish through from_coeffs, which
// strips zeros from the high end, so the last stored coefficient is the leading one, as monic
// needs.
Poly Poly::from_coeffs(std::vector<BigRational> coeffs, std::string gen) {
    while (!coeffs.empty() && coeffs.back().is_zero()) coeffs.pop_back();
    Poly r;
    r.coeffs = std::move(coeffs);
    r.gen = std::move(gen);
    return r;
}

std::vector<BigRational> Poly::all_coeffs(const Poly& p) {
    if (p.coeffs.empty()) return {BigRational()};
    return {p.coeffs.rbegin(), p.coeffs.rend()};
}

Poly Poly::diff(const Poly& p) {
    std::vector<BigRational> d;
    // Starts at power 1, which drops the constant: [5, 0, 3] gives [0, 6].
    for (size_t i = 1; i < p.coeffs.size(); ++i)
        d.push_back(BigRational::mul(p.coeffs[i], BigRational::from_int(static_cast<int64_t>(i))));
    return from_coeffs(std::move(d), p.gen);
}

Poly Poly::integrate(const Poly& p) {
    if (p.coeffs.empty()) return from_coeffs({}, p.gen);
    // The leading zero is the constant of integration and shifts each term up one power: [0, 6]
    // gives [0, 0, 3].
    std::vector<BigRational> r{BigRational()};
    for (size_t i = 0; i < p.coeffs.size(); ++i)
        r.push_back(BigRational::div(p.coeffs[i], BigRational::from_int(static_cast<int64_t>(i + 1))));
    return from_coeffs(std::move(r), p.gen);
}

Poly Poly::monic(const Poly& p) {
    if (p.coeffs.empty()) return p;
    // One reciprocal, then products: the leading coefficient becomes exactly 1.
    const BigRational inverse = p.coeffs.back().reciprocal();
    std::vector<BigRational> r;
    r.reserve(p.coeffs.size());
    for (const BigRational& c : p.coeffs) r.push_back(BigRational::mul(c, inverse));
    return from_coeffs(std::move(r), p.gen);
}

BigRational Poly::eval_exact(const Poly& p, const BigRational& x) {
    BigRational v;
    // Horner's scheme from the top: [1, 2, 3] at 2 goes 3, 8, 17.
    for (size_t i = p.coeffs.size(); i-- > 0;) v = BigRational::add(BigRational::mul(v, x), p.coeffs[i]);
    return v;
}

}  // namespace qo
