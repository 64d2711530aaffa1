// Chao1 and ACE estimates of species richness, seen and unseen, computed in
// exact integers and fractions and rounded to a double once.
#include <vector>

#include "orvane/procedures/ecology/ecology_procedures.h"
#include "procedures/ecology/ecology_values.h"
#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/compare.h"
#include "runner/argument_checks.h"

namespace orvane {

using namespace ecology;

namespace {

// The exact quotient num/den, made by the runtime's Fraction constructor in its two-argument form.
// The array only gathers the arguments for that call. den must not be zero, which the callers rule
// out beforehand.
PyResult fraction_of(const PyValue& num, const PyValue& den) {
    const PyValue parts[] = {num, den};
    return qo::builtin_fraction(parts);
}

PyValue int_value(int64_t n) { return PyValue::from_i64(n); }

}  // namespace

// Adds an estimate of the unseen species, made from the tallies of counts equal to 1 and to 2, to
// the number observed. For counts 5, 2, 1, 1, 1 the tallies are f1 = 3 and f2 = 1: the classic
// form gives 5 + 9/2 = 9.5, the bias-corrected one 5 + 6/4 = 6.5.
PyResult bio_chao1(PyValue counts, PyValue form, PyValue /*swap*/) {
    QO_TRY(PyValue kept, check_counts(counts, PyValue::new_str("counts")));
    const bool classic = qo::eq(form, PyValue::new_str("classic"));
    QO_CHECK(require(classic || qo::eq(form, PyValue::new_str("bias_corrected")),
                     "form must be bias_corrected or classic"));
    const PyValue s_obs = int_value(static_cast<int64_t>(list_items(kept).size()));
    const PyValue f1 = int_value(count_equal(kept, 1));
    const PyValue f2 = int_value(count_equal(kept, 2));

    PyValue unseen;
    // With f2 = 0 the classic quotient would divide by zero. With f1 = 0 both forms add nothing,
    // so the fallback does not change the answer.
    if (classic && f1.as_int() != 0 && f2.as_int() != 0) {
        QO_TRY(PyValue top, qo::mul(f1, f1));
        QO_TRY(PyValue bottom, qo::mul(int_value(2), f2));
        QO_TRY(unseen, fraction_of(top, bottom));
    } else {
        // The classic form falls back to this one when it would need a zero
        // singleton or doubleton tally.
        QO_TRY(PyValue f1_less, qo::sub(f1, int_value(1)));
        QO_TRY(PyValue top, qo::mul(f1, f1_less));
        // The added 1 keeps the denominator at 2 or more when there are no doubletons: f1 = 3 and
        // f2 = 0 give 6/2 = 3.
        QO_TRY(PyValue f2_more, qo::add(f2, int_value(1)));
        QO_TRY(PyValue bottom, qo::mul(int_value(2), f2_more));
        QO_TRY(unseen, fraction_of(top, bottom));
    }
    QO_TRY(PyValue chao1, qo::add(s_obs, unseen));
    QO_TRY(PyValue chao1_float, qo::builtin_float(chao1));
    return dict_of({{"chao1", chao1_float}, {"s_obs", s_obs}, {"singletons", f1}, {"doubletons", f2}});
}

// Splits the species at the threshold, counts the abundant ones as they are, and scales up the
// rare ones by their estimated coverage. For counts 1, 1, 2, 4, 20 and threshold 10, s_rare = 4,
// n_rare = 8 and c_ace = 1 - 2/8 = 3/4. Then gamma_sq = 56/42 - 1 = 1/3, and the result is 1 +
// 16/3 + 8/9 = 65/9, about 7.22.
PyResult bio_ace(PyValue counts, PyValue rare_threshold, PyValue /*no_gamma*/) {
    QO_TRY(PyValue kept, check_counts(counts, PyValue::new_str("counts")));
    bool valid_threshold = is_integer_value(rare_threshold);
    if (valid_threshold) {
        QO_TRY(valid_threshold, qo::le(int_value(1), rare_threshold));
    }
    QO_CHECK(require(valid_threshold, "rare_threshold must be a whole number >= 1"));

    std::vector<PyValue> rare;
    for (const PyValue& c : list_items(kept)) {
        QO_TRY(bool is_rare, qo::le(c, rare_threshold));
        if (is_rare) rare.push_back(c);
    }
    const PyValue rare_list = PyValue::new_list(rare);
    const int64_t s_rare = static_cast<int64_t>(rare.size());
    // Tallied over all species, yet equal to the rare singletons, because a threshold of at least
    // 1 makes every singleton rare.
    const int64_t f1 = count_equal(kept, 1);
    // If all rare species were singletons, n_rare would equal f1 and c_ace would be 0, a divisor
    // further down. The f1 > 0 test lets the case of no rare species through to its own branch.
    QO_CHECK(require(!(f1 > 0 && f1 == s_rare),
                     "the only rare species are singletons, so ACE is undefined (use the bias-corrected Chao1)"));
    const PyValue s_abund = int_value(static_cast<int64_t>(list_items(kept).size()) - s_rare);
    // Without rare species n_rare would be 0 and f1/n_rare undefined, so the abundant tally is the
    // whole estimate.
    if (s_rare == 0) {
        QO_TRY(PyValue ace_float, qo::builtin_float(s_abund));
        return dict_of({{"ace", ace_float}});
    }

    const PyValue one = int_value(1);
    QO_TRY(PyValue n_rare, total_of(rare_list));
    QO_TRY(PyValue missed, fraction_of(int_value(f1), n_rare));
    QO_TRY(PyValue c_ace, qo::sub(one, missed));
    PyValue pairs = int_value(0);
    for (const PyValue& c : rare) {
        QO_TRY(PyValue c_less, qo::sub(c, one));
        QO_TRY(PyValue term, qo::mul(c, c_less));
        QO_TRY(pairs, qo::add(pairs, term));
    }
    QO_TRY(PyValue scaled, qo::mul(int_value(s_rare), pairs));
    QO_TRY(PyValue numerator, qo::builtin_fraction(std::span<const PyValue>(&scaled, 1)));
    QO_TRY(PyValue n_rare_less, qo::sub(n_rare, one));
    QO_TRY(PyValue denominator, qo::mul(c_ace, n_rare));
    QO_TRY(denominator, qo::mul(denominator, n_rare_less));
    QO_TRY(PyValue ratio, qo::truediv(numerator, denominator));
    QO_TRY(PyValue g, qo::sub(ratio, one));
    // A ratio below 1 makes g negative; it is raised to 0 so that the last term never lowers the
    // estimate.
    const PyValue candidates[] = {g, int_value(0)};
    QO_TRY(PyValue gamma_sq, qo::builtin_minmax(candidates, true));

    QO_TRY(PyValue rare_part, qo::truediv(int_value(s_rare), c_ace));
    QO_TRY(PyValue singleton_weight, qo::truediv(int_value(f1), c_ace));
    QO_TRY(PyValue heterogeneity, qo::mul(singleton_weight, gamma_sq));
    QO_TRY(PyValue ace, qo::add(s_abund, rare_part));
    QO_TRY(ace, qo::add(ace, heterogeneity));
    QO_TRY(PyValue ace_float, qo::builtin_float(ace));
    return dict_of({{"ace", ace_float}});
}

}  // namespace orvane
