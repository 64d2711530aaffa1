// Coefficient lists of expressions in one symbol, and the conversions of
// expressions and values to polynomials built on them.
#include "pysym/poly_coefficients.h"

#include <algorithm>
#include <memory>
#include <span>

#include "qo/py/value.h"
#include "sym/expr_expand.h"
#include "sym/monomial_expand.h"
#include "sym/work_charge.h"

namespace qo {

namespace {

using Coefficients = std::vector<Expr>;
using Reading = Result<std::optional<Coefficients>>;

// The exponent of a power that may be multiplied out: a whole number from 0
// to kMaxCoefficientPower.
std::optional<int64_t> coefficient_power(const Expr& exponent) {
    if (!exponent.is_integer()) return std::nullopt;
    const mpz_class& n = exponent.as_rational().num();
    if (n < 0 || n > kMaxCoefficientPower) return std::nullopt;
    return n.get_si();
}

Status check_total_terms(const Coefficients& c) {
    size_t terms = 0;
    for (const Expr& x : c) terms += x.is_add() ? x.terms().size() : 1;
    if (terms > kMaxExpandedTerms) return fail(expansion_too_large(terms));
    return {};
}

// Entry by entry, the terms' entries are gathered and summed once.
Reading coefficients_of(const Expr& e, const std::string& name);

Reading sum_coefficients(const Expr& e, const std::string& name) {
    std::vector<std::vector<Expr>> parts;
    for (const Expr& t : e.terms()) {
        QO_TRY(auto c, coefficients_of(t, name));
        if (!c) return std::nullopt;
        if (parts.size() < c->size()) parts.resize(c->size());
        for (size_t i = 0; i < c->size(); ++i) parts[i].push_back(std::move((*c)[i]));
    }
    Coefficients acc;
    acc.reserve(parts.size());
    for (std::vector<Expr>& p : parts) acc.push_back(Expr::sum(std::move(p)));
    QO_CHECK(check_total_terms(acc));
    return acc;
}

Reading product_coefficients(const Expr& e, const std::string& name) {
    Coefficients acc{Expr::integer(1)};
    for (const Expr& f : e.factors()) {
        QO_TRY(auto c, coefficients_of(f, name));
        if (!c) return std::nullopt;
        QO_TRY(acc, mul_coefficients(acc, *c));
    }
    return acc;
}

// k when f is the symbol `name` (k = 1) or its power with a whole exponent k.
std::optional<size_t> power_of_name(const Expr& f, const std::string& name) {
    if (f.is_symbol()) return f.symbol_name() == name ? std::optional<size_t>(1) : std::nullopt;
    if (!f.is_pow() || !f.base().is_symbol() || f.base().symbol_name() != name || !f.exponent().is_integer())
        return std::nullopt;
    const mpz_class& k = f.exponent().as_rational().num();
    if (k <= 0 || k > kMaxCoefficientPower * kMaxCoefficientPower) return std::nullopt;
    return k.get_ui();
}

// The degree in `name` of a term multiplied out, and the term without that
// power; nothing when the symbol occurs otherwise than as a factor x or x**k.
std::optional<std::pair<size_t, Expr>> split_degree(const Expr& term, const std::string& name) {
    auto degree_of = [&](const Expr& f) { return power_of_name(f, name); };
    if (!has_symbol_named(term, name)) return std::pair{size_t{0}, term};
    if (auto k = degree_of(term)) return std::pair{*k, Expr::integer(1)};
    if (!term.is_mul()) return std::nullopt;
    std::vector<Expr> rest;
    std::optional<size_t> degree;
    for (const Expr& f : term.factors()) {
        if (auto k = degree_of(f); k && !degree) {
            degree = k;
        } else {
            rest.push_back(f);
        }
    }
    if (!degree) return std::nullopt;
    Expr r = Expr::product(std::move(rest));
    if (has_symbol_named(r, name)) return std::nullopt;
    return std::pair{*degree, std::move(r)};
}

// The coefficient list of a multiplied-out sum, read term by term.
std::optional<Coefficients> coefficients_by_degree(const Expr& e, const std::string& name) {
    std::vector<std::vector<Expr>> parts(1);
    std::span<const Expr> terms = e.is_add() ? std::span<const Expr>(e.terms()) : std::span<const Expr>(&e, 1);
    for (const Expr& t : terms) {
        auto split = split_degree(t, name);
        if (!split) return std::nullopt;
        if (parts.size() <= split->first) parts.resize(split->first + 1);
        parts[split->first].push_back(std::move(split->second));
    }
    Coefficients c;
    c.reserve(parts.size());
    for (std::vector<Expr>& p : parts) c.push_back(Expr::sum(std::move(p)));
    return c;
}

// A power whose base multiplies out in exponent-vector form is expanded
// whole and read by degree; any other is multiplied list by list.
Reading power_coefficients(const Expr& e, const std::string& name) {
    auto n = coefficient_power(e.exponent());
    if (!n) return std::nullopt;
    QO_TRY(auto base, coefficients_of(e.base(), name));
    if (!base) return std::nullopt;
    if (*n >= 1) {
        if (auto fast = power_of_monomials(e.base(), *n)) {
            QO_TRY(Expr expanded, std::move(*fast));
            if (auto c = coefficients_by_degree(expanded, name)) return std::move(*c);
        }
    }
    Coefficients acc{Expr::integer(1)};
    for (int64_t i = 0; i < *n; ++i) {
        QO_TRY(acc, mul_coefficients(acc, *base));
    }
    return acc;
}

Reading coefficients_of(const Expr& e, const std::string& name) {
    if (!has_symbol_named(e, name)) return Coefficients{e};
    if (work_limit_passed()) return fail(work_limit_error());
    switch (e.variant()) {
        case Expr::Variant::Symbol: return Coefficients{Expr::integer(0), Expr::integer(1)};
        case Expr::Variant::Add: return sum_coefficients(e, name);
        case Expr::Variant::Mul: return product_coefficients(e, name);
        case Expr::Variant::Pow: return power_coefficients(e, name);
        default: return std::nullopt;
    }
}

}  // namespace

bool has_symbol_named(const Expr& e, const std::string& name) {
    std::vector<std::string> names;
    Expr::collect_symbols(e, names);
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Each entry of the product is multiplied out as it is built, so entries
// never nest earlier entries: their size follows the expanded polynomial.
Result<Coefficients> mul_coefficients(const Coefficients& a, const Coefficients& b) {
    if (a.empty() || b.empty()) return Coefficients{Expr::integer(0)};
    std::vector<std::vector<Expr>> parts(a.size() + b.size() - 1);
    for (size_t i = 0; i < a.size(); ++i) {
        for (size_t j = 0; j < b.size(); ++j) {
            if (a[i].is_zero() || b[j].is_zero()) continue;
            QO_TRY(Expr p, multiply_out(a[i], b[j]));
            parts[i + j].push_back(std::move(p));
        }
    }
    Coefficients r;
    r.reserve(parts.size());
    for (std::vector<Expr>& p : parts) r.push_back(Expr::sum(std::move(p)));
    QO_CHECK(check_total_terms(r));
    return r;
}

// The walk is charged up front, one work step per node of the tree.
Result<std::optional<Coefficients>> poly_coefficients(const Expr& e, const std::string& name) {
    if (!charge_work_steps(e.tree_size())) return fail(work_limit_error());
    return coefficients_of(e, name);
}

std::optional<Poly> rational_poly(const std::vector<Expr>& list, const std::string& gen) {
    std::vector<BigRational> coeffs;
    coeffs.reserve(list.size());
    for (const Expr& c : list) {
        if (!c.is_rational()) return std::nullopt;
        coeffs.push_back(c.as_rational());
    }
    return Poly::from_coeffs(std::move(coeffs), gen);
}

Poly poly_of_coefficients(std::vector<Expr> list, const std::string& gen) {
    if (auto p = rational_poly(list, gen)) return std::move(*p);
    while (list.size() > 1 && list.back().is_zero()) list.pop_back();
    Poly p;
    p.gen = gen;
    p.expr_coeffs = std::make_shared<const std::vector<Expr>>(std::move(list));
    return p;
}

PolyReading expr_to_poly(const Expr& e, const std::string& gen) {
    auto reading = poly_coefficients(e, gen);
    if (!reading) return reading.error();
    if (!*reading) return NotPolynomial{};
    if (auto p = rational_poly(**reading, gen)) return std::move(*p);
    return NonRational{};
}

std::optional<Poly> value_to_poly(const PyValue& v, const std::string& gen) {
    std::optional<Expr> e;
    if (v.is(Kind::Poly)) {
        if (v.poly().gen == gen) return v.poly();
        auto x = Poly::as_expr(v.poly());
        if (x) e = std::move(*x);
    } else {
        e = v.to_expr();
    }
    if (!e) return std::nullopt;
    PolyReading r = expr_to_poly(*e, gen);
    if (Poly* p = std::get_if<Poly>(&r)) return std::move(*p);
    return std::nullopt;
}

}  // namespace qo
