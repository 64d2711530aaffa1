// Shannon, Simpson and Brillouin diversity of one sample of counts.
//
// Shannon works in doubles from the proportions n/N on; Simpson keeps D,
// 1 - D and 1/D exact and rounds each once; Brillouin takes one logarithm
// of the exact multinomial coefficient.
#include <vector>

#include "orvane/procedures/ecology/ecology_procedures.h"
#include "procedures/ecology/ecology_values.h"
#include "procedures/ecology/log_bases.h"
#include "procedures/ecology/multinomial.h"
#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/compare.h"
#include "qo/py/containers.h"
#include "qo/py/math_module.h"
#include "runner/argument_checks.h"
#include "runner/result_dict.h"

namespace orvane {

using namespace ecology;

namespace {

// The largest total Brillouin accepts: beyond it N! is past the runtime's
// exact factorial, so the index would have no exact value to stand on.
constexpr int64_t kBrillouinMaxIndividuals = 200000;

PyValue counts_name() { return PyValue::new_str("counts"); }

// Sum of f(n) over the counts, from Int 0, every step exact.
template <class F>
PyResult sum_over(const PyValue& counts, F f) {
    PyValue total = PyValue::from_i64(0);
    for (const PyValue& n : list_items(counts)) {
        QO_TRY(PyValue term, f(n));
        QO_TRY(total, qo::add(total, term));
    }
    return total;
}

}  // namespace

PyResult bio_shannon_diversity(PyValue counts, PyValue base, PyValue /*wrong*/) {
    QO_TRY(PyValue kept, check_counts(counts, counts_name()));
    QO_TRY(PyValue bases, log_bases());
    QO_TRY(bool known_base, qo::contains(bases, base));
    QO_CHECK(require(known_base, "base must be e, 2 or 10"));
    QO_TRY(PyValue total, total_of(kept));

    std::vector<PyValue> terms;
    for (const PyValue& n : list_items(kept)) {
        QO_TRY(PyValue p, qo::truediv(n, total));
        QO_TRY(PyValue ln_p, qo::math_call("log", p));
        QO_TRY(PyValue term, qo::mul(p, ln_p));
        terms.push_back(std::move(term));
    }
    QO_TRY(PyValue sum, qo::math_fsum(PyValue::new_list(std::move(terms))));
    // With one species the only term is 1.0 * ln 1.0 = 0.0, whose negation
    // would be -0.0: the index of a single species is plain 0.
    PyValue h_e = PyValue::from_f64(0.0);
    if (sum.as_float() != 0.0) {
        QO_TRY(h_e, qo::neg(sum));
    }

    const int64_t species = static_cast<int64_t>(list_items(kept).size());
    QO_TRY(PyValue b, qo::get_item(bases, base));
    QO_TRY(PyValue ln_b, qo::math_call("log", b));
    QO_TRY(PyValue h, qo::truediv(h_e, ln_b));
    PyValue evenness = PyValue::from_f64(1.0);
    if (species != 1) {
        QO_TRY(PyValue ln_s, qo::math_call("log", PyValue::from_i64(species)));
        QO_TRY(evenness, qo::truediv(h_e, ln_s));
    }
    QO_TRY(PyValue effective, qo::math_call("exp", h_e));
    return make_result(dict_of({{"H", h}, {"evenness", evenness}, {"effective_number", effective}}));
}

PyResult bio_simpson_diversity(PyValue counts, PyValue estimator, PyValue /*swap*/) {
    QO_TRY(PyValue kept, check_counts(counts, counts_name()));
    const bool finite = qo::eq(estimator, PyValue::new_str("finite"));
    QO_CHECK(require(finite || qo::eq(estimator, PyValue::new_str("infinite")),
                     "estimator must be infinite or finite"));
    QO_TRY(PyValue total, total_of(kept));
    const PyValue one = PyValue::from_i64(1);

    PyValue dominance;
    if (finite) {
        QO_TRY(bool enough, qo::le(PyValue::from_i64(2), total));
        QO_CHECK(require(enough, "the finite-sample estimator needs at least 2 individuals"));
        QO_TRY(PyValue pairs, sum_over(kept, [&](const PyValue& n) -> PyResult {
                   QO_TRY(PyValue less, qo::sub(n, one));
                   return qo::mul(n, less);
               }));
        QO_TRY(PyValue total_less, qo::sub(total, one));
        QO_TRY(PyValue all_pairs, qo::mul(total, total_less));
        const PyValue parts[] = {pairs, all_pairs};
        QO_TRY(dominance, qo::builtin_fraction(parts));
        QO_TRY(bool positive, qo::lt(PyValue::from_i64(0), dominance));
        QO_CHECK(require(positive,
                         "every species is a singleton: the finite-sample dominance is 0 and its inverse undefined"));
    } else {
        QO_TRY(PyValue squares, sum_over(kept, [](const PyValue& n) { return qo::mul(n, n); }));
        QO_TRY(PyValue total_squared, qo::mul(total, total));
        const PyValue parts[] = {squares, total_squared};
        QO_TRY(dominance, qo::builtin_fraction(parts));
    }

    QO_TRY(PyValue diversity, qo::sub(one, dominance));
    QO_TRY(PyValue inverse, qo::truediv(one, dominance));
    QO_TRY(PyValue d_float, qo::builtin_float(dominance));
    QO_TRY(PyValue diversity_float, qo::builtin_float(diversity));
    QO_TRY(PyValue inverse_float, qo::builtin_float(inverse));
    return dict_of({{"D", d_float}, {"simpson", diversity_float}, {"inverse", inverse_float}});
}

PyResult bio_brillouin_diversity(PyValue counts, PyValue /*log10*/) {
    QO_TRY(PyValue kept, check_counts(counts, counts_name()));
    QO_TRY(PyValue total, total_of(kept));
    QO_TRY(bool within, qo::le(total, PyValue::from_i64(kBrillouinMaxIndividuals)));
    QO_CHECK(require(within, "at most 200000 individuals"));

    // Every count is now an Int from 1 to 200000.
    std::vector<uint64_t> sizes;
    for (const PyValue& n : list_items(kept)) sizes.push_back(static_cast<uint64_t>(n.as_int()));
    const PyValue orders = PyValue::from_int(multinomial_coefficient(sizes));
    QO_TRY(PyValue ln_w, qo::math_call("log", orders));
    QO_TRY(PyValue h_b, qo::truediv(ln_w, total));
    return make_result(dict_of({{"H_B", h_b}}));
}

}  // namespace orvane
