// Sum, product, power, negation and the expression form of polynomials.
#include "sym/poly.h"

#include <algorithm>

#include "sym/big_integer.h"
#include "sym/work_charge.h"

namespace qo {

namespace {

void trim(std::vector<BigRational>& c) {
    while (!c.empty() && c.back().is_zero()) c.pop_back();
}

}  // namespace

Poly Poly::constant(const BigRational& c, std::string gen) {
    Poly p;
    if (!c.is_zero()) p.coeffs.push_back(c);
    p.gen = std::move(gen);
    return p;
}

Poly Poly::add(const Poly& p, const Poly& q) {
    Poly r;
    r.gen = p.gen;
    r.coeffs.resize(std::max(p.coeffs.size(), q.coeffs.size()));
    for (size_t i = 0; i < r.coeffs.size(); ++i) {
        if (i < p.coeffs.size()) r.coeffs[i] = BigRational::add(r.coeffs[i], p.coeffs[i]);
        if (i < q.coeffs.size()) r.coeffs[i] = BigRational::add(r.coeffs[i], q.coeffs[i]);
    }
    trim(r.coeffs);
    return r;
}

Poly Poly::mul(const Poly& p, const Poly& q) {
    Poly r;
    r.gen = p.gen;
    if (p.is_zero() || q.is_zero()) return r;
    r.coeffs.resize(p.coeffs.size() + q.coeffs.size() - 1);
    for (size_t i = 0; i < p.coeffs.size(); ++i)
        for (size_t j = 0; j < q.coeffs.size(); ++j)
            r.coeffs[i + j] = BigRational::add(r.coeffs[i + j], BigRational::mul(p.coeffs[i], q.coeffs[j]));
    trim(r.coeffs);
    return r;
}

Poly Poly::neg(const Poly& p) {
    Poly r = p;
    r.expr_coeffs.reset();
    for (auto& c : r.coeffs) c = c.neg();
    return r;
}

Poly Poly::pow(const Poly& p, unsigned n) {
    Poly r = constant(BigRational::from_int(1), p.gen);
    for (unsigned i = 0; i < n; ++i) {
        // One step per coefficient product of this multiplication.
        if (!charge_work_steps(uint64_t{1} + r.coeffs.size() * p.coeffs.size())) break;
        r = mul(r, p);
    }
    return r;
}

// The bits of a coefficient of p**n are at most n times (the largest
// numerator or denominator bits of p plus the bits of its length, which
// bound the growth of the sums of a convolution); a denominator is a power
// of the common one, so the same bound holds for it.
bool Poly::pow_fits(const Poly& p, unsigned n) {
    if (n == 0 || p.coeffs.size() <= 1) return true;
    const uint64_t degree = p.coeffs.size() - 1;
    const uint64_t length = degree * n + 1;
    if (length > kMaxPowerCoefficients) return false;
    uint64_t widest = 0;
    for (const BigRational& c : p.coeffs) widest = std::max({widest, bigint_bit_length(c.num()), bigint_bit_length(c.den())});
    const uint64_t per_coefficient = (widest + bigint_bit_length(mpz_class(static_cast<unsigned long>(p.coeffs.size())))) * n;
    return per_coefficient <= kMaxPowerBits / length;
}

Result<Expr> Poly::as_expr(const Poly& p) {
    const Expr x = Expr::symbol(p.gen);
    std::vector<Expr> terms;
    if (p.expr_coeffs) {
        const std::vector<Expr>& cs = *p.expr_coeffs;
        for (size_t i = 0; i < cs.size(); ++i)
            terms.push_back(Expr::mul(cs[i], Expr::pow(x, Expr::integer(static_cast<int64_t>(i)))));
        return Expr::sum(std::move(terms));
    }
    for (size_t i = 0; i < p.coeffs.size(); ++i) {
        if (p.coeffs[i].is_zero()) continue;
        terms.push_back(Expr::mul(Expr::rational(p.coeffs[i]), Expr::pow(x, Expr::integer(static_cast<int64_t>(i)))));
    }
    return Expr::sum(std::move(terms));
}

bool Poly::eq(const Poly& p, const Poly& q) {
    if (p.gen != q.gen || p.coeffs != q.coeffs) return false;
    if (!p.expr_coeffs && !q.expr_coeffs) return true;
    if (p.expr_coeffs == q.expr_coeffs) return true;
    if (!p.expr_coeffs || !q.expr_coeffs || p.expr_coeffs->size() != q.expr_coeffs->size()) return false;
    for (size_t i = 0; i < p.expr_coeffs->size(); ++i)
        if (!Expr::eq((*p.expr_coeffs)[i], (*q.expr_coeffs)[i])) return false;
    return true;
}

}  // namespace qo
