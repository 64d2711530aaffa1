// Expansion: products and integer powers of sums multiplied out term by
// term, like terms collected after every multiplication. The products are
// summed in bounded chunks, so memory follows the size of the result. The
// work counter is charged for every term product by the factors it merges,
// and for every collection by the comparisons of its sort.
#include "sym/expr_expand.h"

#include <algorithm>
#include <bit>
#include <span>
#include <string>

#include "sym/monomial_expand.h"
#include "sym/work_charge.h"

namespace qo {

namespace {

std::span<const Expr> terms_of(const Expr& e) {
    if (e.is_add()) return e.terms();
    return {&e, 1};
}

size_t term_count(const Expr& e) { return e.is_add() ? e.terms().size() : 1; }

// A product of two terms merges their factor lists.
uint64_t term_weight(const Expr& t) { return t.is_mul() ? t.factors().size() : 1; }

// Collecting n terms sorts them: about n * log2(n) comparisons.
bool charge_collection(uint64_t n) {
    return charge_work_steps(n * static_cast<uint64_t>(std::bit_width(n)));
}

Status check_size(const Expr& e) {
    if (term_count(e) > kMaxExpandedTerms) return fail(expansion_too_large(term_count(e)));
    return {};
}

// Folds the pending products into the running sum.
Result<Expr> fold_chunk(Expr running, std::vector<Expr>& chunk) {
    if (!charge_collection(chunk.size() + term_count(running))) return fail(work_limit_error());
    chunk.push_back(std::move(running));
    Expr folded = Expr::sum(std::move(chunk));
    chunk.clear();
    QO_CHECK(check_size(folded));
    return folded;
}

Result<Expr> expand_tree(const Expr& e);

std::optional<int64_t> expand_exponent(const Expr& x) {
    if (!x.is_integer()) return std::nullopt;
    const mpz_class& n = x.as_rational().num();
    if (n < 1 || n > kMaxExpandExponent) return std::nullopt;
    return n.get_si();
}

bool sum_power(const Expr& e) { return e.is_pow() && e.base().is_add() && expand_exponent(e.exponent()); }

// Whether a product or power just formed holds a sum to multiply out: the
// product of two radicals of one sum is that sum (sqrt(x + y)*sqrt(x + y)
// is x + y), which the terms' own expansion could not see.
bool holds_sum(const Expr& e) {
    if (e.is_add() || sum_power(e)) return true;
    if (!e.is_mul()) return false;
    return std::any_of(e.factors().begin(), e.factors().end(),
                       [](const Expr& f) { return f.is_add() || sum_power(f); });
}

// A product or power formed from expanded parts, multiplied out again
// when it holds a sum.
Result<Expr> settled(Expr e) {
    if (!holds_sum(e)) return e;
    return expand_tree(e);
}

Result<Expr> expand_product(const Expr& e) {
    Expr acc = Expr::integer(1);
    for (const Expr& f : e.factors()) {
        QO_TRY(Expr x, expand_tree(f));
        QO_TRY(acc, multiply_out(acc, x));
    }
    return acc;
}

Result<Expr> expand_power(const Expr& e) {
    QO_TRY(Expr b, expand_tree(e.base()));
    auto n = expand_exponent(e.exponent());
    if (!b.is_add() || !n) return settled(Expr::pow(std::move(b), e.exponent()));
    if (auto fast = power_of_monomials(b, *n)) return std::move(*fast);
    Expr acc = Expr::integer(1);
    for (int64_t i = 0; i < *n; ++i) {
        QO_TRY(acc, multiply_out(acc, b));
    }
    return acc;
}

Result<Expr> expand_sum(const Expr& e) {
    std::vector<Expr> terms;
    terms.reserve(e.terms().size());
    uint64_t collected = 0;
    for (const Expr& t : e.terms()) {
        QO_TRY(Expr x, expand_tree(t));
        collected += term_count(x);
        terms.push_back(std::move(x));
    }
    if (!charge_collection(collected)) return fail(work_limit_error());
    Expr s = Expr::sum(std::move(terms));
    QO_CHECK(check_size(s));
    return s;
}

Result<Expr> expand_tree(const Expr& e) {
    using Variant = Expr::Variant;
    switch (e.variant()) {
        case Variant::Add: return expand_sum(e);
        case Variant::Mul: return expand_product(e);
        case Variant::Pow: return expand_power(e);
        case Variant::Function: {
            QO_TRY(Expr x, expand_tree(e.argument()));
            return Expr::apply(e.function_kind(), std::move(x));
        }
        case Variant::Rational:
        case Variant::Pi:
        case Variant::E:
        case Variant::Symbol:
        case Variant::ComplexInfinity:
        case Variant::NaN: return e;
    }
    return e;
}

}  // namespace

PyError expansion_too_large(size_t terms) {
    return PyError::unsupported("expansion too large: " + std::to_string(terms) + " terms");
}

Result<Expr> multiply_out(const Expr& a, const Expr& b) {
    if (auto fast = multiply_monomials(a, b)) return std::move(*fast);
    const std::span<const Expr> ta = terms_of(a);
    const std::span<const Expr> tb = terms_of(b);
    uint64_t weight_b = 0;
    for (const Expr& t : tb) weight_b += term_weight(t);
    Expr running = Expr::integer(0);
    std::vector<Expr> chunk;
    chunk.reserve(std::min(ta.size() * tb.size(), kMaxExpandedTerms) + 1);
    for (const Expr& s : ta) {
        if (!charge_work_steps(tb.size() * term_weight(s) + weight_b)) return fail(work_limit_error());
        for (const Expr& t : tb) {
            QO_TRY(Expr product, settled(Expr::mul(s, t)));
            chunk.push_back(std::move(product));
        }
        if (chunk.size() >= kMaxExpandedTerms) {
            QO_TRY(running, fold_chunk(std::move(running), chunk));
        }
    }
    return fold_chunk(std::move(running), chunk);
}

// The walk is charged up front, one work step per node of the tree.
Result<Expr> Expr::expand(const Expr& e) {
    if (!charge_work_steps(e.tree_size())) return fail(work_limit_error());
    return expand_tree(e);
}

}  // namespace qo
