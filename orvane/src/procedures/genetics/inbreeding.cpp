// Inbreeding from a pedigree through the coancestry (kinship) recursion.
//
// Wright's path counting sums (1/2)^(n1+n2+1) (1 + F_A) over every common
// ancestor A and every pair of paths up to A that meet only there. That sum
// is the coancestry of the two parents, which obeys
//
//   f(a, a) = (1 + F_a) / 2,             F_a = f(sire, dam of a), 0 for a founder
//   f(a, b) = (f(sire_a, b) + f(dam_a, b)) / 2   when a is not an ancestor of b
//   f(a, b) = 0                          for two distinct founders
//
// Each pair is computed once, so the cost is at most the number of pairs of
// individuals, while the number of paths doubles with every generation of
// close inbreeding. The value is the same exact Fraction.
#include "procedures/genetics/inbreeding.h"

#include <array>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "procedures/genetics/genetics_checks.h"
#include "orvane/procedures/genetics/genetics_procedures.h"
#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/repr.h"
#include "runner/argument_checks.h"

namespace orvane::genetics {

using qo::PyValue;

namespace {

using Pair = std::pair<int32_t, int32_t>;

class Coancestry {
public:
    explicit Coancestry(const Pedigree& ped, PyValue half, PyValue zero)
        : ped_(ped), half_(std::move(half)), zero_(std::move(zero)) {}

    // f(a, b), evaluated on an explicit stack: a chain of dependencies as long
    // as the pedigree is deep never grows the call stack.
    qo::PyResult of(int32_t a, int32_t b) {
        std::vector<Pair> pending{normal(a, b)};
        while (!pending.empty()) {
            const Pair top = pending.back();
            if (known(top)) {
                pending.pop_back();
                continue;
            }
            const std::array<Pair, 2> deps = dependencies(top);
            const size_t needed = top.first == top.second ? 1 : 2;
            bool ready = true;
            for (size_t i = 0; i < needed; ++i) {
                if (!known(deps[i])) {
                    pending.push_back(deps[i]);
                    ready = false;
                }
            }
            if (!ready) continue;
            QO_TRY(PyValue value, combine(top, deps));
            memo_.emplace(key(top), std::move(value));
            pending.pop_back();
        }
        return *known(normal(a, b));
    }

private:
    // Pairs are kept with the later-ranked individual first: it cannot be an
    // ancestor of the other, so it is the one whose parents are expanded.
    Pair normal(int32_t a, int32_t b) const {
        return rank(a) >= rank(b) ? Pair{a, b} : Pair{b, a};
    }
    int32_t rank(int32_t x) const { return ped_.rank[static_cast<size_t>(x)]; }
    static uint64_t key(const Pair& p) {
        return (static_cast<uint64_t>(p.first) << 32) | static_cast<uint32_t>(p.second);
    }

    // The pairs f(p) is made from: the parents' pair for f(a, a), else each
    // parent of the first with the second.
    std::array<Pair, 2> dependencies(const Pair& p) const {
        const auto& ps = ped_.parents[static_cast<size_t>(p.first)];
        if (p.first == p.second) return {normal(ps[0], ps[1]), Pair{}};
        return {normal(ps[0], p.second), normal(ps[1], p.second)};
    }

    // The value of a pair when it is a founder's case or already computed.
    std::optional<PyValue> known(const Pair& p) const {
        if (ped_.is_founder(p.first)) return p.first == p.second ? half_ : zero_;
        auto it = memo_.find(key(p));
        if (it == memo_.end()) return std::nullopt;
        return it->second;
    }

    qo::PyResult combine(const Pair& p, const std::array<Pair, 2>& deps) const {
        if (p.first == p.second) {
            QO_TRY(PyValue one_plus, qo::add(PyValue::from_i64(1), *known(deps[0])));
            return qo::mul(one_plus, half_);
        }
        QO_TRY(PyValue sum, qo::add(*known(deps[0]), *known(deps[1])));
        return qo::mul(sum, half_);
    }

    const Pedigree& ped_;
    PyValue half_;
    PyValue zero_;
    std::unordered_map<uint64_t, PyValue> memo_;
};

}  // namespace

qo::PyResult inbreeding_coefficient(const Pedigree& pedigree, int32_t individual) {
    QO_TRY(PyValue zero, fraction_of(PyValue::from_i64(0), PyValue::from_i64(1)));
    if (pedigree.is_founder(individual)) return zero;
    QO_TRY(PyValue half, fraction_of(PyValue::from_i64(1), PyValue::from_i64(2)));
    Coancestry coancestry(pedigree, std::move(half), zero);
    const auto& ps = pedigree.parents[static_cast<size_t>(individual)];
    return coancestry.of(ps[0], ps[1]);
}

}  // namespace orvane::genetics

namespace orvane {

PyResult bio_pedigree_inbreeding(PyValue pedigree, PyValue individual) {
    QO_TRY(const genetics::Pedigree ped, genetics::parse_pedigree(pedigree));
    std::optional<int32_t> who;
    if (individual.is(qo::Kind::Str)) who = ped.find(individual.str());
    QO_CHECK(require(who.has_value(), genetics::joined({qo::to_string(individual), " is not in the pedigree"})));
    QO_TRY(PyValue F, genetics::inbreeding_coefficient(ped, *who));
    QO_TRY(PyValue F_float, qo::builtin_float(F));
    return PyValue::new_dict({{PyValue::new_str("F"), F_float}});
}

}  // namespace orvane
