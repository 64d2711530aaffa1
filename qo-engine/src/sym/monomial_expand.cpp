// Expansion in exponent-vector form: each term is a rational coefficient and
// the exponents of a shared list of bases; products add exponent vectors and
// like terms meet in a hash map. When every exponent of the result fits a
// fixed bit field, the vectors are packed into one 64-bit key, so a product
// is one integer addition. Every term product is one work step, and a map
// that grows past kMaxExpandedTerms stops with "expansion too large".
#include "sym/monomial_expand.h"

#include <algorithm>
#include <bit>
#include <map>
#include <span>
#include <unordered_map>
#include <vector>

#include "sym/expr_expand.h"
#include "sym/expr_node.h"
#include "sym/work_charge.h"

namespace qo {

namespace {

using Exponents = std::vector<uint64_t>;

struct Term {
    Exponents exponents;
    mpq_class coefficient;
};

// Exponents stay far below overflow when added.
constexpr uint64_t kMaxExponent = uint64_t{1} << 40;

bool plain_base(const Expr& b) {
    if (b.is_symbol() || b.is(Expr::Variant::Pi)) return true;
    return b.is_function() && !b.is_function(FunctionKind::Exp) && !b.is_function(FunctionKind::Abs);
}

mpq_class to_mpq(const BigRational& q) { return mpq_class(q.num(), q.den()); }

class Reader {
public:
    // The terms of e (a non-sum is one term); nothing when one is not plain.
    std::optional<std::vector<Term>> read(const Expr& e) {
        std::span<const Expr> terms = e.is_add() ? std::span<const Expr>(e.terms()) : std::span<const Expr>(&e, 1);
        std::vector<Term> out;
        out.reserve(terms.size());
        for (const Expr& t : terms) {
            Term term{Exponents(bases_.size(), 0), mpq_class(1)};
            if (!read_term(t, term)) return std::nullopt;
            out.push_back(std::move(term));
        }
        return out;
    }

    size_t base_count() const { return bases_.size(); }

    // The canonical product c * base_i**e_i, built directly: plain bases with
    // positive integer exponents are what Expr::pow would leave as powers.
    // Equal factors share one node.
    Expr build(const Exponents& e, const mpq_class& c) const {
        std::vector<Expr> factors;
        factors.reserve(e.size() + 1);
        if (c != 1) factors.push_back(Expr::rational(BigRational::from_big(c.get_num(), c.get_den())));
        const size_t first = factors.size();
        for (size_t i = 0; i < e.size(); ++i)
            if (e[i] != 0) factors.push_back(factor(i, e[i]));
        if (factors.empty()) return Expr::integer(1);
        std::sort(factors.begin() + static_cast<std::ptrdiff_t>(first), factors.end(),
                  [](const Expr& a, const Expr& b) { return Expr::cmp(a, b) == Ordering::Less; });
        if (factors.size() == 1) return std::move(factors.front());
        return ExprBuild::raw_mul(std::move(factors));
    }

private:
    bool read_term(const Expr& t, Term& term) {
        std::span<const Expr> factors = t.is_mul() ? std::span<const Expr>(t.factors()) : std::span<const Expr>(&t, 1);
        for (const Expr& f : factors) {
            if (f.is_rational()) {
                term.coefficient *= to_mpq(f.as_rational());
                continue;
            }
            const Expr* base = &f;
            uint64_t n = 1;
            if (f.is_pow()) {
                const Expr& x = f.exponent();
                if (!x.is_integer() || x.as_rational().sign() <= 0 || x.as_rational().num() > kMaxExponent) return false;
                base = &f.base();
                n = x.as_rational().num().get_ui();
            }
            if (!plain_base(*base)) return false;
            term.exponents[index_of(*base, term.exponents)] += n;
        }
        return true;
    }

    const Expr& factor(size_t i, uint64_t k) const {
        auto [it, fresh] = factors_.try_emplace({i, k});
        if (fresh) it->second = k == 1 ? bases_[i] : ExprBuild::raw_pow(bases_[i], Expr::integer(static_cast<int64_t>(k)));
        return it->second;
    }

    size_t index_of(const Expr& base, Exponents& exps) {
        for (size_t i = 0; i < bases_.size(); ++i)
            if (Expr::eq(bases_[i], base)) return i;
        bases_.push_back(base);
        exps.resize(bases_.size(), 0);
        return bases_.size() - 1;
    }

    std::vector<Expr> bases_;
    mutable std::map<std::pair<size_t, uint64_t>, Expr> factors_;
};

uint64_t max_exponent(const std::vector<Term>& terms) {
    uint64_t m = 0;
    for (const Term& t : terms)
        for (uint64_t x : t.exponents) m = std::max(m, x);
    return m;
}

// Keys: exponent vectors packed into bit fields of one word, or the vectors
// themselves when they do not fit.
struct PackedKeys {
    size_t fields;
    unsigned bits;
    using Key = uint64_t;
    using Map = std::unordered_map<Key, mpq_class>;
    Key key(const Exponents& e) const {
        Key k = 0;
        for (size_t i = 0; i < fields; ++i) k |= (i < e.size() ? e[i] : 0) << (bits * i);
        return k;
    }
    static Key combine(Key a, Key b) { return a + b; }
    Exponents exponents(Key k) const {
        Exponents e(fields);
        const uint64_t mask = (uint64_t{1} << bits) - 1;
        for (size_t i = 0; i < fields; ++i) e[i] = (k >> (bits * i)) & mask;
        return e;
    }
};

struct VectorHash {
    size_t operator()(const Exponents& v) const noexcept {
        uint64_t h = 1469598103934665603ull;
        for (uint64_t x : v) h = (h ^ x) * 1099511628211ull;
        return static_cast<size_t>(h);
    }
};

struct VectorKeys {
    size_t fields;
    using Key = Exponents;
    using Map = std::unordered_map<Key, mpq_class, VectorHash>;
    Key key(const Exponents& e) const {
        Exponents k = e;
        k.resize(fields, 0);
        return k;
    }
    static Key combine(const Key& a, const Key& b) {
        Key k = a;
        for (size_t i = 0; i < k.size(); ++i) k[i] += b[i];
        return k;
    }
    const Exponents& exponents(const Key& k) const { return k; }
};

template <class Keys>
typename Keys::Map to_map(const std::vector<Term>& terms, const Keys& keys) {
    typename Keys::Map m;
    for (const Term& t : terms) m[keys.key(t.exponents)] += t.coefficient;
    return m;
}

template <class Keys>
Result<typename Keys::Map> multiply(const typename Keys::Map& a, const typename Keys::Map& b) {
    if (!charge_work_steps(a.size() * b.size())) return fail(work_limit_error());
    typename Keys::Map r;
    r.reserve(std::min(a.size() * b.size(), 2 * (a.size() + b.size())));
    mpq_class product;
    for (const auto& [ka, ca] : a) {
        if (sgn(ca) == 0) continue;
        for (const auto& [kb, cb] : b) {
            if (sgn(cb) == 0) continue;
            mpq_mul(product.get_mpq_t(), ca.get_mpq_t(), cb.get_mpq_t());
            auto [it, fresh] = r.try_emplace(Keys::combine(ka, kb));
            it->second += product;
            if (fresh && r.size() > kMaxExpandedTerms) return fail(expansion_too_large(r.size()));
        }
    }
    return r;
}

// The terms have distinct exponent vectors, so no two share a rest and the
// canonical sum is the non-zero terms in ascending order.
template <class Keys>
Expr build_sum(const typename Keys::Map& m, const Keys& keys, const Reader& reader) {
    std::vector<Expr> terms;
    terms.reserve(m.size());
    for (const auto& [k, c] : m)
        if (sgn(c) != 0) terms.push_back(reader.build(keys.exponents(k), c));
    if (terms.empty()) return Expr::integer(0);
    if (terms.size() == 1) return std::move(terms.front());
    std::sort(terms.begin(), terms.end(), [](const Expr& a, const Expr& b) { return Expr::cmp(a, b) == Ordering::Less; });
    return ExprBuild::raw_add(std::move(terms));
}

// a**n (b = a) or a*b (n = 1) in the given key form.
template <class Keys>
Result<Expr> expand_with(const Keys& keys, const std::vector<Term>& a, const std::vector<Term>& b, int64_t n,
                         const Reader& reader) {
    typename Keys::Map acc = to_map(a, keys);
    const typename Keys::Map step = to_map(b, keys);
    for (int64_t i = 0; i < n; ++i) {
        QO_TRY(acc, multiply<Keys>(acc, step));
    }
    return build_sum(acc, keys, reader);
}

// Packs when every field fits the largest exponent the result can reach.
Result<Expr> expand_terms(const std::vector<Term>& a, const std::vector<Term>& b, int64_t n, const Reader& reader) {
    const size_t fields = reader.base_count();
    const uint64_t bound = max_exponent(a) + max_exponent(b) * static_cast<uint64_t>(n);
    const unsigned bits = std::max(1u, static_cast<unsigned>(std::bit_width(bound)));
    if (fields * bits <= 64) return expand_with(PackedKeys{fields, bits}, a, b, n, reader);
    return expand_with(VectorKeys{fields}, a, b, n, reader);
}

}  // namespace

std::optional<Result<Expr>> multiply_monomials(const Expr& a, const Expr& b) {
    Reader reader;
    auto ta = reader.read(a);
    if (!ta) return std::nullopt;
    auto tb = reader.read(b);
    if (!tb) return std::nullopt;
    return expand_terms(*ta, *tb, 1, reader);
}

std::optional<Result<Expr>> power_of_monomials(const Expr& base, int64_t n) {
    Reader reader;
    auto tb = reader.read(base);
    if (!tb) return std::nullopt;
    const std::vector<Term> one{Term{Exponents(reader.base_count(), 0), mpq_class(1)}};
    return expand_terms(one, *tb, n, reader);
}

}  // namespace qo
