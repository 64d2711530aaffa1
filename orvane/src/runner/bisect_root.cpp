// Bisection through the value runtime: every evaluation, addition,
// multiplication and sign test is a runtime operation, so the work limit
// bounds the search and both runs of a procedure take identical steps.
#include "runner/bisect_root.h"

#include <array>

#include "qo/py/arith.h"
#include "qo/py/call.h"
#include "qo/py/compare.h"
#include "runner/argument_checks.h"

namespace orvane {

namespace {

PyResult evaluate(const PyValue& f, const PyValue& x) {
    const std::array<PyValue, 1> args{x};
    return qo::call(f, args);
}

qo::Result<bool> positive(const PyValue& v) { return qo::lt(PyValue::from_i64(0), v); }

PyResult midpoint(const PyValue& lo, const PyValue& hi) {
    QO_TRY(PyValue sum, qo::add(lo, hi));
    return qo::mul(PyValue::from_f64(0.5), sum);
}

}  // namespace

PyResult bisect_root(const PyValue& f, const PyValue& lo_end, const PyValue& hi_end, const PyValue& iterations) {
    const PyValue zero = PyValue::from_i64(0);
    PyValue lo = lo_end;
    PyValue hi = hi_end;
    QO_TRY(PyValue f_lo, evaluate(f, lo));
    QO_TRY(PyValue f_hi, evaluate(f, hi));
    if (qo::eq(f_lo, zero)) return lo;
    if (qo::eq(f_hi, zero)) return hi;
    QO_TRY(bool lo_positive, positive(f_lo));
    QO_TRY(bool hi_positive, positive(f_hi));
    QO_CHECK(require(lo_positive != hi_positive, "no root in the interval"));
    QO_TRY(int64_t rounds, iterations.to_i64());
    for (int64_t i = 0; i < rounds; ++i) {
        QO_TRY(PyValue mid, midpoint(lo, hi));
        // On doubles the midpoint stops moving after about 53 halvings; the
        // budget is spent only when the bracket closes in on zero.
        if (qo::eq(mid, lo) || qo::eq(mid, hi)) break;
        QO_TRY(PyValue f_mid, evaluate(f, mid));
        if (qo::eq(f_mid, zero)) return mid;
        QO_TRY(bool mid_positive, positive(f_mid));
        if (mid_positive == lo_positive) {
            lo = std::move(mid);
            f_lo = std::move(f_mid);
        } else {
            hi = std::move(mid);
        }
    }
    return midpoint(lo, hi);
}

}  // namespace orvane
