// The rate check both Leslie procedures run first.
#include "procedures/models/leslie_rates.h"

#include "qo/py/compare.h"
#include "runner/argument_checks.h"

namespace orvane {

// Validates the fecundity and survival lists in a fixed order, returning at the first failure:
// shape, then each fecundity, then each survival, then whether any class reproduces. Callers can
// read both arguments as lists once it succeeds.
PyResult check_leslie_rates(const PyValue& F, const PyValue& S) {
    // The size test of at least 2 precedes the subtraction, so the unsigned size() - 1 cannot wrap
    // on an empty F.
    const bool shaped = F.is(qo::Kind::List) && S.is(qo::Kind::List) && F.list().items.size() >= 2 &&
                        S.list().items.size() == F.list().items.size() - 1;
    QO_CHECK(require(shaped, "F needs one fecundity per age class (at least 2) and S one survival fewer"));

    const PyValue zero = PyValue::from_i64(0);
    const PyValue f_name = PyValue::new_str("F");
    for (const PyValue& f : F.list().items) {
        QO_CHECK(check_finite(f_name, PyValue::new_tuple({f})));
        QO_TRY(bool not_negative, qo::le(zero, f));
        QO_CHECK(require(not_negative, "fecundities must be zero or positive"));
    }
    const PyValue s_name = PyValue::new_str("S");
    const PyValue one = PyValue::from_i64(1);
    for (const PyValue& s : S.list().items) {
        QO_CHECK(check_finite(s_name, PyValue::new_tuple({s})));
        QO_TRY(bool in_range, qo::lt(zero, s));
        // The upper bound is compared only after s > 0 holds; 0 fails and exactly 1 passes.
        if (in_range) {
            QO_TRY(in_range, qo::le(s, one));
        }
        QO_CHECK(require(in_range, "survival probabilities must lie in (0, 1]"));
    }
    // One strictly positive fecundity is enough: [0, 2, 0] passes, [0, 0, 0] fails.
    bool reproduces = false;
    for (const PyValue& f : F.list().items) {
        QO_TRY(bool positive, qo::lt(zero, f));
        if (positive) {
            reproduces = true;
            break;
        }
    }
    QO_CHECK(require(reproduces, "at least one age class must reproduce"));
    return PyValue::none();
}

}  // namespace orvane
