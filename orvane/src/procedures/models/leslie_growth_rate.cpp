// Leslie growth rate: the dominant eigenvalue found as the root of the
// Euler-Lotka equation in x = ln(lambda),
//   g(x) = sum over classes i of F_i l_i exp(-(i + 1) x) - 1,
// by widening a bracket in whole steps and bisecting it, so the replay
// repeats exactly the same double operations.
#include <cmath>
#include <utility>
#include <vector>

#include "procedures/models/leslie_rates.h"
#include "orvane/procedures/models/models_procedures.h"
#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/call.h"
#include "qo/py/compare.h"
#include "qo/py/math_module.h"
#include "qo/py/power.h"
#include "runner/bisect_root.h"
#include "runner/result_dict.h"

namespace orvane {

namespace {

// exp(y), with an infinity where the double range is passed. The runtime's
// exp refuses that case as an overflow; here the infinity is what the
// bracket search needs: times a positive weight it marks g as positive, and
// times a zero weight (a class that never reproduces) it makes g not a
// number, which stops the widening and lets the search refuse cleanly.
PyResult exp_or_infinity(const PyValue& y) {
    auto e = qo::math_call("exp", y);
    if (!e && e.error().kind == qo::ErrorKind::Overflow) return PyValue::from_f64(HUGE_VAL);
    return e;
}

// The Euler-Lotka function g as a Function value holding F and l.
PyValue euler_lotka(qo::ValueVec F, qo::ValueVec l) {
    return PyValue::new_function([F = std::move(F), l = std::move(l)](std::span<const PyValue> args) -> PyResult {
        QO_TRY(PyValue x, qo::method_arg(args, 0, "euler_lotka"));
        std::vector<PyValue> terms;
        terms.reserve(F.size());
        for (size_t i = 0; i < F.size(); ++i) {
            QO_TRY(PyValue a, qo::mul(F[i], l[i]));
            QO_TRY(PyValue y, qo::mul(PyValue::from_i64(-static_cast<int64_t>(i + 1)), x));
            QO_TRY(PyValue b, exp_or_infinity(y));
            QO_TRY(PyValue term, qo::mul(a, b));
            terms.push_back(std::move(term));
        }
        QO_TRY(PyValue sum, qo::math_fsum(PyValue::new_list(std::move(terms))));
        return qo::sub(sum, PyValue::from_f64(1.0));
    });
}

PyResult call_once(const PyValue& f, const PyValue& x) { return qo::call(f, std::span<const PyValue>(&x, 1)); }

}  // namespace

PyResult bio_leslie_growth_rate(PyValue F, PyValue S, PyValue /*use_r0*/) {
    QO_CHECK(check_leslie_rates(F, S));
    const qo::ValueVec& fecundity = F.list().items;

    qo::ValueVec l{PyValue::from_f64(1.0)};
    for (const PyValue& s : S.list().items) {
        QO_TRY(PyValue next, qo::mul(l.back(), s));
        l.push_back(std::move(next));
    }
    std::vector<PyValue> offspring;
    for (size_t i = 0; i < fecundity.size(); ++i) {
        QO_TRY(PyValue a, qo::mul(fecundity[i], l[i]));
        offspring.push_back(std::move(a));
    }
    QO_TRY(PyValue r0, qo::math_fsum(PyValue::new_list(std::move(offspring))));

    const PyValue g = euler_lotka(fecundity, l);
    const PyValue one = PyValue::from_f64(1.0);
    const PyValue zero = PyValue::from_i64(0);
    const PyValue candidates[] = {r0, one};
    QO_TRY(PyValue m, qo::builtin_minmax(candidates, true));
    QO_TRY(PyValue ln_m, qo::math_call("log", m));
    QO_TRY(PyValue hi, qo::add(ln_m, one));
    PyValue lo = PyValue::from_f64(-1.0);

    // Both loops end: far enough down an exponential passes the double range
    // (g is then infinite or not a number), and far up g tends to -1.
    for (;;) {
        QO_TRY(PyValue g_lo, call_once(g, lo));
        QO_TRY(bool below, qo::le(g_lo, zero));
        if (!below) break;
        QO_TRY(lo, qo::sub(lo, one));
    }
    for (;;) {
        QO_TRY(PyValue g_hi, call_once(g, hi));
        QO_TRY(bool above, qo::le(zero, g_hi));
        if (!above) break;
        QO_TRY(hi, qo::add(hi, one));
    }
    QO_TRY(PyValue x_star, bisect_root(g, lo, hi, PyValue::from_i64(400)));

    QO_TRY(PyValue lambda1, qo::math_call("exp", x_star));
    QO_TRY(PyValue r, qo::math_call("log", lambda1));
    std::vector<PyValue> weights;
    for (size_t i = 0; i < l.size(); ++i) {
        QO_TRY(PyValue discount, qo::pow(lambda1, PyValue::from_i64(-static_cast<int64_t>(i))));
        QO_TRY(PyValue w, qo::mul(l[i], discount));
        weights.push_back(std::move(w));
    }
    QO_TRY(PyValue weight_sum, qo::math_fsum(PyValue::new_list(weights)));
    std::vector<PyValue> stable;
    for (const PyValue& w : weights) {
        QO_TRY(PyValue share, qo::truediv(w, weight_sum));
        stable.push_back(std::move(share));
    }

    std::vector<std::pair<PyValue, PyValue>> entries;
    entries.emplace_back(PyValue::new_str("lambda1"), lambda1);
    entries.emplace_back(PyValue::new_str("r"), r);
    entries.emplace_back(PyValue::new_str("R0"), r0);
    entries.emplace_back(PyValue::new_str("stable"), PyValue::new_list(std::move(stable)));
    return make_result(PyValue::new_dict(std::move(entries)));
}

}  // namespace orvane
