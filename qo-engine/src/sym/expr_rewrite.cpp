// Structural operations on expressions: substitution, expansion and the
// subexpression test. Every result is rebuilt through the canonical
// constructors, so special values and exact function values apply anew.
#include "sym/expr.h"
#include "sym/work_charge.h"

namespace qo {

namespace {

// Powers of a sum up to this exponent are multiplied out; larger ones stay.
constexpr int64_t kMaxExpandExponent = 64;

std::vector<Expr> terms_of(const Expr& e) {
    if (e.is_add()) return e.terms();
    return {e};
}

// A product of two sums is multiplied out only while it stays below this many
// term products; past it, or once the thread's work limit is passed, the
// product is kept as it is. Every term product counts one work step, so a
// caller's work limit stops (x1 + ... + x10)^64 long before memory runs out.
constexpr size_t kMaxTermProducts = size_t{1} << 14;

// None when the product is too large to multiply out or the work limit is
// passed; the caller then keeps its expression unexpanded.
std::optional<Expr> multiply_out(const Expr& a, const Expr& b) {
    const std::vector<Expr> ta = terms_of(a);
    const std::vector<Expr> tb = terms_of(b);
    const size_t n = ta.size() * tb.size();
    if (n > kMaxTermProducts || !charge_work_steps(n)) return std::nullopt;
    std::vector<Expr> products;
    products.reserve(n);
    for (const Expr& s : ta)
        for (const Expr& t : tb) products.push_back(Expr::mul(s, t));
    return Expr::sum(std::move(products));
}

std::optional<int64_t> expand_exponent(const Expr& x) {
    if (!x.is_integer()) return std::nullopt;
    const mpz_class& n = x.as_rational().num();
    if (n < 1 || n > kMaxExpandExponent) return std::nullopt;
    return n.get_si();
}

}  // namespace

Expr Expr::subs(const Expr& e, const std::vector<Substitution>& substitutions) {
    switch (e.variant()) {
        case Variant::Symbol:
            for (const Substitution& s : substitutions)
                if (s.name == e.symbol_name()) return s.replacement;
            return e;
        case Variant::Add:
        case Variant::Mul: {
            std::vector<Expr> items;
            items.reserve(e.operands().size());
            for (const Expr& x : e.operands()) items.push_back(subs(x, substitutions));
            return e.is_add() ? sum(std::move(items)) : product(std::move(items));
        }
        case Variant::Pow: return pow(subs(e.base(), substitutions), subs(e.exponent(), substitutions));
        case Variant::Function: return apply(e.function_kind(), subs(e.argument(), substitutions));
        case Variant::Rational:
        case Variant::Pi:
        case Variant::E:
        case Variant::ComplexInfinity:
        case Variant::NaN: return e;
    }
    return e;
}

Expr Expr::expand(const Expr& e) {
    switch (e.variant()) {
        case Variant::Add: {
            std::vector<Expr> terms;
            terms.reserve(e.terms().size());
            for (const Expr& t : e.terms()) terms.push_back(expand(t));
            return sum(std::move(terms));
        }
        case Variant::Mul: {
            std::vector<Expr> factors;
            factors.reserve(e.factors().size());
            for (const Expr& f : e.factors()) factors.push_back(expand(f));
            Expr acc = integer(1);
            for (const Expr& f : factors) {
                auto next = multiply_out(acc, f);
                if (!next) return product(std::move(factors));
                acc = std::move(*next);
            }
            return acc;
        }
        case Variant::Pow: {
            Expr b = expand(e.base());
            if (b.is_add()) {
                if (auto n = expand_exponent(e.exponent())) {
                    Expr acc = integer(1);
                    for (int64_t i = 0; i < *n; ++i) {
                        auto next = multiply_out(acc, b);
                        if (!next) return pow(std::move(b), e.exponent());
                        acc = std::move(*next);
                    }
                    return acc;
                }
            }
            return pow(std::move(b), e.exponent());
        }
        case Variant::Function: return apply(e.function_kind(), expand(e.argument()));
        case Variant::Rational:
        case Variant::Pi:
        case Variant::E:
        case Variant::Symbol:
        case Variant::ComplexInfinity:
        case Variant::NaN: return e;
    }
    return e;
}

bool Expr::has_symbol(const Expr& e, const Expr& target) {
    if (eq(e, target)) return true;
    if (e.is_add() || e.is_mul() || e.is_pow() || e.is_function())
        for (const Expr& x : e.operands())
            if (has_symbol(x, target)) return true;
    return false;
}

}  // namespace qo
