// Bray-Curtis, Jaccard and Sorensen dissimilarities of two samples that list
// the same species in the same order. Bray-Curtis uses the abundances (two
// correctly rounded sums); the other two only presence, as exact fractions.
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

// Each abundance, x's first and then y's, must be a finite number >= 0.
qo::Status check_abundances(const qo::ValueVec& values) {
    const PyValue name = PyValue::new_str("abundance");
    const PyValue zero = PyValue::from_i64(0);
    for (const PyValue& v : values) {
        // Finiteness comes before the sign test because a NaN compares false with zero and would
        // be refused with the wrong message. The check takes a tuple of values, so the single
        // abundance is wrapped in one.
        QO_CHECK(check_finite(name, PyValue::new_tuple({v})));
        QO_TRY(bool not_negative, qo::le(zero, v));
        QO_CHECK(require(not_negative, "abundances must be zero or positive"));
    }
    return {};
}

// Whether each position holds a positive abundance.
qo::Result<std::vector<bool>> presence(const qo::ValueVec& values) {
    std::vector<bool> present;
    const PyValue zero = PyValue::from_i64(0);
    for (const PyValue& v : values) {
        // The comparison is strict, so a zero abundance means the species is absent: 3, 0, 1 gives
        // true, false, true.
        QO_TRY(bool positive, qo::lt(zero, v));
        present.push_back(positive);
    }
    return present;
}

}  // namespace

PyResult bio_beta_diversity(PyValue x, PyValue y, PyValue /*similarity*/) {
    // The kind tests must come first, since list_items reads its argument as a List; && stops
    // before it for other kinds. Testing x alone for emptiness is enough because the sizes are
    // already equal. Only the lengths can be compared here, so the matching order of species
    // remains the caller's duty.
    const bool paired = x.is(qo::Kind::List) && y.is(qo::Kind::List) &&
                        list_items(x).size() == list_items(y).size() && !list_items(x).empty();
    QO_CHECK(require(paired, "x and y must list the same species in the same order"));
    const qo::ValueVec xs = list_items(x);
    const qo::ValueVec ys = list_items(y);
    QO_CHECK(check_abundances(xs));
    QO_CHECK(check_abundances(ys));

    QO_TRY(std::vector<bool> in_x, presence(xs));
    QO_TRY(std::vector<bool> in_y, presence(ys));
    bool any_x = false;
    bool any_y = false;
    for (bool p : in_x) any_x = any_x || p;
    for (bool p : in_y) any_y = any_y || p;
    // This also keeps every later divisor above zero: the sum of abundances, the species found in
    // either sample, and the two species counts added together.
    QO_CHECK(require(any_x && any_y, "each sample needs at least one species"));

    std::vector<PyValue> differences;
    std::vector<PyValue> sums;
    for (size_t i = 0; i < xs.size(); ++i) {
        // For x = 6, 7, 4 and y = 10, 0, 6 the differences are 4, 7, 2 and the sums 16, 7, 10, so
        // Bray-Curtis is 13/33, about 0.394.
        QO_TRY(PyValue d, qo::sub(xs[i], ys[i]));
        QO_TRY(PyValue size, qo::abs(d));
        differences.push_back(std::move(size));
        QO_TRY(PyValue s, qo::add(xs[i], ys[i]));
        sums.push_back(std::move(s));
    }
    QO_TRY(PyValue top, qo::math_fsum(PyValue::new_list(std::move(differences))));
    QO_TRY(PyValue bottom, qo::math_fsum(PyValue::new_list(std::move(sums))));
    QO_TRY(PyValue bray_curtis, qo::truediv(top, bottom));

    int64_t in_a = 0, in_b = 0, in_one = 0, in_either = 0;
    for (size_t i = 0; i < xs.size(); ++i) {
        // Each bool adds 0 or 1. With x = 6, 7, 4 and y = 10, 0, 6, in_a is 3, in_b is 2, in_one
        // is 1 and in_either is 3, which gives Jaccard 1/3 and Sorensen 1/5.
        in_a += in_x[i];
        in_b += in_y[i];
        in_one += in_x[i] != in_y[i];
        in_either += in_x[i] || in_y[i];
    }
    const PyValue apart = PyValue::from_i64(in_one);
    QO_TRY(PyValue jaccard, fraction_float(apart, PyValue::from_i64(in_either)));
    QO_TRY(PyValue sorensen, fraction_float(apart, PyValue::from_i64(in_a + in_b)));
    return dict_of({{"bray_curtis", bray_curtis}, {"jaccard", jaccard}, {"sorensen", sorensen}});
}

}  // namespace orvane
