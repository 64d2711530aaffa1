// Berger-Parker and McIntosh dominance, Margalef and Menhinick richness, and
// Good's coverage of one sample of counts.
#include "orvane/procedures/ecology/ecology_procedures.h"
#include "procedures/ecology/ecology_values.h"
#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/compare.h"
#include "qo/py/math_module.h"
#include "runner/argument_checks.h"
#include "runner/result_dict.h"

namespace orvane {

using namespace ecology;

// Turns a checked list of counts into dominance, richness and coverage figures. The three entry
// points share no state but follow one order: check_counts first, then the total of the list it
// returns, then the arithmetic, with a minimum total enforced where a divisor would otherwise be
// zero. Dominance and richness go through square roots or a logarithm and hand their dict to
// make_result. Coverage stays an exact fraction until its last conversion and returns its dict
// directly.
PyResult bio_dominance_indices(PyValue counts, PyValue /*wrong*/) {
    QO_TRY(PyValue kept, check_counts(counts, PyValue::new_str("counts")));
    QO_TRY(PyValue total, total_of(kept));
    // A total of 1 would make N - sqrt(N), the McIntosh divisor below, equal to zero.
    QO_TRY(bool enough, qo::le(PyValue::from_i64(2), total));
    QO_CHECK(require(enough, "at least 2 individuals are needed"));

    PyValue squares = PyValue::from_i64(0);
    for (const PyValue& n : list_items(kept)) {
        QO_TRY(PyValue square, qo::mul(n, n));
        QO_TRY(squares, qo::add(squares, square));
    }
    QO_TRY(PyValue u, qo::math_call("sqrt", squares));
    const PyValue args[] = {kept};
    // The flag true asks for the maximum; bio_petersen_estimate passes false to get the minimum.
    QO_TRY(PyValue largest, qo::builtin_minmax(args, true));
    QO_TRY(PyValue berger_parker, qo::truediv(largest, total));

    // For counts 6, 3, 1 the total is 10 and u is sqrt(46), about 6.782, so McIntosh is 3.218 /
    // 6.838, about 0.471, and Berger-Parker is 6/10.
    QO_TRY(PyValue top, qo::sub(total, u));
    QO_TRY(PyValue root_n, qo::math_call("sqrt", total));
    QO_TRY(PyValue bottom, qo::sub(total, root_n));
    QO_TRY(PyValue mcintosh, qo::truediv(top, bottom));
    return make_result(dict_of({{"berger_parker", berger_parker}, {"mcintosh", mcintosh}}));
}

PyResult bio_richness_indices(PyValue counts, PyValue /*log10*/) {
    QO_TRY(PyValue kept, check_counts(counts, PyValue::new_str("counts")));
    QO_TRY(PyValue total, total_of(kept));
    const PyValue species = PyValue::from_i64(static_cast<int64_t>(list_items(kept).size()));
    QO_TRY(bool enough, qo::le(PyValue::from_i64(2), total));
    QO_CHECK(require(enough, "at least 2 individuals are needed (ln N must be positive)"));

    // A single species gives a Margalef index of 0. Counts 6, 3, 1 give 2 / ln 10, about 0.869,
    // and a Menhinick index of 3 / sqrt(10), about 0.949.
    QO_TRY(PyValue others, qo::sub(species, PyValue::from_i64(1)));
    QO_TRY(PyValue ln_n, qo::math_call("log", total));
    QO_TRY(PyValue margalef, qo::truediv(others, ln_n));
    QO_TRY(PyValue root_n, qo::math_call("sqrt", total));
    QO_TRY(PyValue menhinick, qo::truediv(species, root_n));
    return make_result(dict_of({{"margalef", margalef}, {"menhinick", menhinick}}));
}

PyResult bio_goods_coverage(PyValue counts) {
    QO_TRY(PyValue kept, check_counts(counts, PyValue::new_str("counts")));
    const PyValue singletons = PyValue::from_i64(count_equal(kept, 1));
    QO_TRY(PyValue total, total_of(kept));
    const PyValue parts[] = {singletons, total};
    QO_TRY(PyValue share, qo::builtin_fraction(parts));
    // Subtracting before the conversion to Float means only one rounding. Counts 5, 1, 1, 3 hold
    // two ones in a total of 10, so the coverage is 1 - 2/10 = 0.8; if every count is 1 it is 0.
    QO_TRY(PyValue coverage, qo::sub(PyValue::from_i64(1), share));
    QO_TRY(PyValue coverage_float, qo::builtin_float(coverage));
    return dict_of({{"coverage", coverage_float}});
}

}  // namespace orvane
