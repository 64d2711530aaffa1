#include "sym/poly.h"

#include <algorithm>

#include "py/value.h"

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
    for (unsigned i = 0; i < n; ++i) r = mul(r, p);
    return r;
}

Result<Expr> Poly::as_expr(const Poly& p) {
    if (p.coeffs.empty()) return Expr::integer(0);
    if (p.coeffs.size() == 1) return Expr::rational(p.coeffs[0]);
    return fail(symbolic_algebra_missing("Poly.as_expr"));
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

std::optional<Poly> value_to_poly(const PyValue& v, const std::string& gen) {
    if (v.is(Kind::Poly)) return v.poly();
    auto e = v.to_expr();
    if (!e) return std::nullopt;
    if (e->is_rational()) return Poly::constant(e->as_rational(), gen);
    if (e->is_symbol() && e->symbol_name() == gen) {
        Poly p;
        p.gen = gen;
        p.coeffs = {BigRational(), BigRational::from_int(1)};
        return p;
    }
    return std::nullopt;
}

}  // namespace qo
