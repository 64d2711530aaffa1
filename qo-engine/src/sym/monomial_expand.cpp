// Expansion in exponent-vector form: each term is a rational coefficient and
// the exponents of a shared list of bases; products add exponent vectors and
// like terms meet in a hash map. Every term product is one work step, and a
// map that grows past kMaxExpandedTerms stops with "expansion too large".
#include "sym/monomial_expand.h"

#include <algorithm>
#include <span>
#include <unordered_map>
#include <vector>

#include "sym/expr_expand.h"
#include "sym/work_charge.h"

namespace qo {

namespace {

using Exponents = std::vector<uint64_t>;

struct ExponentsHash {
    size_t operator()(const Exponents& v) const noexcept {
        uint64_t h = 1469598103934665603ull;
        for (uint64_t x : v) h = (h ^ x) * 1099511628211ull;
        return static_cast<size_t>(h);
    }
};

using TermMap = std::unordered_map<Exponents, BigRational, ExponentsHash>;

// Exponents stay far below overflow when added.
constexpr uint64_t kMaxExponent = uint64_t{1} << 40;

bool plain_base(const Expr& b) {
    if (b.is_symbol() || b.is(Expr::Variant::Pi)) return true;
    return b.is_function() && !b.is_function(FunctionKind::Exp) && !b.is_function(FunctionKind::Abs);
}

class Reader {
public:
    // Adds the term to `out`; false when it is not of the plain form.
    bool read(const Expr& term, TermMap& out) {
        Exponents exps(bases_.size(), 0);
        BigRational c = BigRational::from_int(1);
        std::span<const Expr> factors = term.is_mul() ? std::span<const Expr>(term.factors()) : std::span<const Expr>(&term, 1);
        for (const Expr& f : factors) {
            if (f.is_rational()) {
                c = BigRational::mul(c, f.as_rational());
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
            const size_t i = index_of(*base, exps);
            exps[i] += n;
        }
        auto [it, fresh] = out.try_emplace(std::move(exps), c);
        if (!fresh) it->second = BigRational::add(it->second, c);
        return true;
    }

    // Pads every vector of `m` to the final number of bases.
    void pad(TermMap& m) const {
        TermMap padded;
        padded.reserve(m.size());
        for (auto& [k, v] : m) {
            Exponents e = k;
            e.resize(bases_.size(), 0);
            padded.emplace(std::move(e), std::move(v));
        }
        m = std::move(padded);
    }

    Expr build(const Exponents& e, const BigRational& c) const {
        std::vector<Expr> factors{Expr::rational(c)};
        for (size_t i = 0; i < e.size(); ++i)
            if (e[i] != 0) factors.push_back(Expr::pow(bases_[i], Expr::integer(static_cast<int64_t>(e[i]))));
        return Expr::product(std::move(factors));
    }

private:
    size_t index_of(const Expr& base, Exponents& exps) {
        for (size_t i = 0; i < bases_.size(); ++i)
            if (Expr::eq(bases_[i], base)) return i;
        bases_.push_back(base);
        exps.push_back(0);
        return bases_.size() - 1;
    }

    std::vector<Expr> bases_;
};

std::optional<TermMap> read_terms(const Expr& e, Reader& reader) {
    TermMap m;
    std::span<const Expr> terms = e.is_add() ? std::span<const Expr>(e.terms()) : std::span<const Expr>(&e, 1);
    for (const Expr& t : terms)
        if (!reader.read(t, m)) return std::nullopt;
    return m;
}

Result<TermMap> multiply(const TermMap& a, const TermMap& b) {
    if (!charge_work_steps(a.size() * b.size())) return fail(work_limit_error());
    TermMap r;
    r.reserve(std::min(a.size() * b.size(), kMaxExpandedTerms) + 1);
    Exponents key;
    for (const auto& [ea, ca] : a) {
        if (ca.is_zero()) continue;
        for (const auto& [eb, cb] : b) {
            if (cb.is_zero()) continue;
            key = ea;
            for (size_t i = 0; i < key.size(); ++i) key[i] += eb[i];
            BigRational c = BigRational::mul(ca, cb);
            auto it = r.find(key);
            if (it != r.end()) {
                it->second = BigRational::add(it->second, c);
                continue;
            }
            r.emplace(key, std::move(c));
            if (r.size() > kMaxExpandedTerms) return fail(expansion_too_large(r.size()));
        }
    }
    return r;
}

// Exponents of a product may reach past the bound of one factor's.
bool exponents_in_range(const TermMap& m) {
    for (const auto& [e, c] : m)
        for (uint64_t x : e)
            if (x > kMaxExponent) return false;
    return true;
}

Expr build_sum(const TermMap& m, const Reader& reader) {
    std::vector<Expr> terms;
    terms.reserve(m.size());
    for (const auto& [e, c] : m)
        if (!c.is_zero()) terms.push_back(reader.build(e, c));
    return Expr::sum(std::move(terms));
}

}  // namespace

std::optional<Result<Expr>> multiply_monomials(const Expr& a, const Expr& b) {
    Reader reader;
    auto ma = read_terms(a, reader);
    if (!ma) return std::nullopt;
    auto mb = read_terms(b, reader);
    if (!mb) return std::nullopt;
    reader.pad(*ma);
    reader.pad(*mb);
    auto r = multiply(*ma, *mb);
    if (!r) return Result<Expr>(fail(r.error()));
    if (!exponents_in_range(*r)) return std::nullopt;
    return Result<Expr>(build_sum(*r, reader));
}

std::optional<Result<Expr>> power_of_monomials(const Expr& base, int64_t n) {
    Reader reader;
    auto mb = read_terms(base, reader);
    if (!mb) return std::nullopt;
    reader.pad(*mb);
    TermMap acc;
    acc.emplace(Exponents(mb->begin()->first.size(), 0), BigRational::from_int(1));
    for (int64_t i = 0; i < n; ++i) {
        auto next = multiply(acc, *mb);
        if (!next) return Result<Expr>(fail(next.error()));
        acc = std::move(*next);
        if (!exponents_in_range(acc)) return std::nullopt;
    }
    return Result<Expr>(build_sum(acc, reader));
}

}  // namespace qo
