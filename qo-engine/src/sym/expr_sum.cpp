// Canonical sums: like terms collected by their rest under
// split_coefficient, one rational constant, terms in ascending total order.
#include <algorithm>

#include "sym/expr.h"
#include "sym/expr_node.h"

namespace qo {

namespace {

bool less(const Expr& a, const Expr& b) { return Expr::cmp(a, b) == Ordering::Less; }

// coefficient * rest without collecting again (rest is never a sum here).
Expr rebuild_term(const BigRational& c, const Expr& rest) {
    if (c.is_one()) return rest;
    std::vector<Expr> factors;
    factors.push_back(Expr::rational(c));
    if (rest.is_mul()) {
        factors.insert(factors.end(), rest.factors().begin(), rest.factors().end());
    } else {
        factors.push_back(rest);
    }
    return ExprBuild::raw_mul(std::move(factors));
}

}  // namespace

std::pair<BigRational, Expr> Expr::split_coefficient(const Expr& term) {
    if (term.is_rational()) return {term.as_rational(), Expr::integer(1)};
    if (term.is_mul() && term.factors().front().is_rational()) {
        const std::vector<Expr>& f = term.factors();
        if (f.size() == 2) return {f[0].as_rational(), f[1]};
        return {f[0].as_rational(), ExprBuild::raw_mul(std::vector<Expr>(f.begin() + 1, f.end()))};
    }
    return {BigRational::from_int(1), term};
}

Expr Expr::sum(std::vector<Expr> terms) {
    // Flatten one level and find the special values.
    std::vector<Expr> flat;
    flat.reserve(terms.size());
    size_t infinities = 0;
    for (Expr& t : terms) {
        if (t.is_add()) {
            flat.insert(flat.end(), t.terms().begin(), t.terms().end());
            continue;
        }
        if (t.is(Variant::NaN)) return nan();
        if (t.is(Variant::ComplexInfinity)) ++infinities;
        flat.push_back(std::move(t));
    }
    if (infinities >= 2) return nan();
    if (infinities == 1) return complex_infinity();
    if (flat.size() == 1) return std::move(flat.front());

    // Collect: sort the (rest, coefficient) pairs by rest, then merge runs.
    BigRational constant;
    std::vector<std::pair<Expr, BigRational>> split;
    split.reserve(flat.size());
    for (const Expr& t : flat) {
        if (t.is_rational()) {
            constant = BigRational::add(constant, t.as_rational());
            continue;
        }
        auto [c, rest] = split_coefficient(t);
        split.emplace_back(std::move(rest), std::move(c));
    }
    std::stable_sort(split.begin(), split.end(), [](const auto& a, const auto& b) { return less(a.first, b.first); });

    std::vector<Expr> out;
    out.reserve(split.size() + 1);
    if (!constant.is_zero()) out.push_back(rational(std::move(constant)));
    for (size_t i = 0; i < split.size();) {
        BigRational c = split[i].second;
        size_t j = i + 1;
        for (; j < split.size() && eq(split[j].first, split[i].first); ++j) c = BigRational::add(c, split[j].second);
        if (!c.is_zero()) out.push_back(rebuild_term(c, split[i].first));
        i = j;
    }
    std::stable_sort(out.begin(), out.end(), less);
    if (out.empty()) return integer(0);
    if (out.size() == 1) return std::move(out.front());
    return ExprBuild::raw_add(std::move(out));
}

Expr Expr::add(Expr a, Expr b) {
    std::vector<Expr> v;
    v.reserve(2);
    v.push_back(std::move(a));
    v.push_back(std::move(b));
    return sum(std::move(v));
}

Expr Expr::sub(Expr a, Expr b) { return add(std::move(a), neg(std::move(b))); }

}  // namespace qo
