// Coefficient lists of expressions in one symbol, and the conversions of
// expressions and values to polynomials built on them.
#include "pysym/poly_coefficients.h"

#include <algorithm>

#include "py/value.h"
#include "sym/work_charge.h"

namespace qo {

namespace {

using Coefficients = std::vector<Expr>;

void add_into(Coefficients& acc, const Coefficients& b) {
    if (acc.size() < b.size()) acc.resize(b.size(), Expr::integer(0));
    for (size_t i = 0; i < b.size(); ++i) acc[i] = Expr::sum({acc[i], b[i]});
}

// The exponent of a power that may be multiplied out: a whole number from 0
// to kMaxCoefficientPower.
std::optional<int64_t> coefficient_power(const Expr& exponent) {
    if (!exponent.is_integer()) return std::nullopt;
    const mpz_class& n = exponent.as_rational().num();
    if (n < 0 || n > kMaxCoefficientPower) return std::nullopt;
    return n.get_si();
}

}  // namespace

bool has_symbol_named(const Expr& e, const std::string& name) {
    std::vector<std::string> names;
    Expr::collect_symbols(e, names);
    return std::find(names.begin(), names.end(), name) != names.end();
}

Coefficients mul_coefficients(const Coefficients& a, const Coefficients& b) {
    if (a.empty() || b.empty()) return {Expr::integer(0)};
    charge_work_steps(a.size() * b.size());
    Coefficients r(a.size() + b.size() - 1, Expr::integer(0));
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j) r[i + j] = Expr::sum({r[i + j], Expr::product({a[i], b[j]})});
    return r;
}

std::optional<Coefficients> poly_coefficients(const Expr& e, const std::string& name) {
    if (!has_symbol_named(e, name)) return Coefficients{e};
    if (work_limit_passed()) return std::nullopt;
    switch (e.variant()) {
        case Expr::Variant::Symbol: return Coefficients{Expr::integer(0), Expr::integer(1)};
        case Expr::Variant::Add: {
            Coefficients acc{Expr::integer(0)};
            for (const Expr& t : e.terms()) {
                auto c = poly_coefficients(t, name);
                if (!c) return std::nullopt;
                add_into(acc, *c);
            }
            return acc;
        }
        case Expr::Variant::Mul: {
            Coefficients acc{Expr::integer(1)};
            for (const Expr& f : e.factors()) {
                auto c = poly_coefficients(f, name);
                if (!c) return std::nullopt;
                acc = mul_coefficients(acc, *c);
            }
            return acc;
        }
        case Expr::Variant::Pow: {
            auto n = coefficient_power(e.exponent());
            if (!n) return std::nullopt;
            auto base = poly_coefficients(e.base(), name);
            if (!base) return std::nullopt;
            Coefficients acc{Expr::integer(1)};
            for (int64_t i = 0; i < *n && !work_limit_passed(); ++i) acc = mul_coefficients(acc, *base);
            return acc;
        }
        default: return std::nullopt;
    }
}

PolyReading expr_to_poly(const Expr& e, const std::string& gen) {
    auto list = poly_coefficients(e, gen);
    if (!list) return NotPolynomial{};
    std::vector<BigRational> coeffs;
    coeffs.reserve(list->size());
    for (const Expr& c : *list) {
        if (!c.is_rational()) return NonRational{};
        coeffs.push_back(c.as_rational());
    }
    return Poly::from_coeffs(std::move(coeffs), gen);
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
