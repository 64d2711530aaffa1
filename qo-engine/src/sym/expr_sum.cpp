// Canonical sums: like terms collected by their rest under
// split_coefficient, one rational constant, terms in ascending total order.
#include <algorithm>

#include "qo/sym/expr.h"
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

    // Collect: sort the terms by rest, then merge runs of equal rests. A run
    // of one keeps its term as it is (rebuilding would give the same node).
    struct Split {
        const Expr* term;
        Expr rest;
        const BigRational* coefficient;  // into the term's node, or the shared 1
    };
    static const thread_local BigRational one = BigRational::from_int(1);
    BigRational constant;
    std::vector<Split> split;
    split.reserve(flat.size());
    for (const Expr& t : flat) {
        if (t.is_rational()) {
            if (!t.is_zero()) constant = BigRational::add(constant, t.as_rational());
            continue;
        }
        if (t.is_mul() && t.factors().front().is_rational()) {
            auto [c, rest] = split_coefficient(t);
            split.push_back({&t, std::move(rest), &t.factors().front().as_rational()});
        } else {
            split.push_back({&t, t, &one});
        }
    }
    stable_sort_small(split, [](const Split& a, const Split& b) { return less(a.rest, b.rest); });

    std::vector<Expr> out;
    out.reserve(split.size() + 1);
    if (!constant.is_zero()) out.push_back(rational(std::move(constant)));
    for (size_t i = 0; i < split.size();) {
        size_t j = i + 1;
        while (j < split.size() && eq(split[j].rest, split[i].rest)) ++j;
        if (j == i + 1) {
            out.push_back(*split[i].term);
        } else {
            BigRational c = *split[i].coefficient;
            for (size_t k = i + 1; k < j; ++k) c = BigRational::add(c, *split[k].coefficient);
            if (!c.is_zero()) out.push_back(rebuild_term(c, split[i].rest));
        }
        i = j;
    }
    stable_sort_small(out, less);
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
