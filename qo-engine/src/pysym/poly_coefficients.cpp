// Coefficient lists of expressions in one symbol, and the conversions of
// expressions and values to polynomials built on them.
#include "pysym/poly_coefficients.h"

#include <algorithm>

#include "py/value.h"
#include "sym/expr_expand.h"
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

Reading power_coefficients(const Expr& e, const std::string& name) {
    auto n = coefficient_power(e.exponent());
    if (!n) return std::nullopt;
    QO_TRY(auto base, coefficients_of(e.base(), name));
    if (!base) return std::nullopt;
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
