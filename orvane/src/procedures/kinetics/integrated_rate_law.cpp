// The integrated Michaelis-Menten rate law, Km ln(S0/S) + (S0 - S) = Vmax t:
// the time to convert a fraction X (closed form), and the substrate and
// product after a time t (bisection).
//
// Up to half conversion the progress bisection runs on the product P in
// [0, S0/2]; beyond it on y = ln S, which resolves S to full relative
// precision many decades below S0.
#include <string_view>
#include <utility>

#include "orvane/procedures/kinetics/kinetics_procedures.h"
#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/call.h"
#include "qo/py/compare.h"
#include "qo/py/math_module.h"
#include "runner/argument_checks.h"
#include "runner/bisect_root.h"
#include "runner/result_dict.h"

namespace orvane {

namespace {

constexpr std::string_view kNoRoot = "no root in the interval";

qo::Status check_positive_input(std::string_view name, const PyValue& value) {
    QO_CHECK(check_positive(PyValue::new_str(name), PyValue::new_tuple({value})));
    return {};
}

qo::Status check_mm_inputs(const PyValue& S0, const PyValue& Vmax, const PyValue& Km) {
    QO_CHECK(check_positive_input("S0", S0));
    QO_CHECK(check_positive_input("Vmax", Vmax));
    QO_CHECK(check_positive_input("Km", Km));
    return {};
}

// What the progress residuals capture: Km, S0 and vt = Vmax t.
struct Progress {
    PyValue Km;
    PyValue S0;
    PyValue vt;
};

// gP(P) = ((-Km) log1p(-P / S0) + P) - vt: increasing in P, zero at the
// product formed by time t.
PyResult residual_in_product(const Progress& c, const PyValue& P) {
    QO_TRY(const PyValue a, qo::neg(c.Km));
    QO_TRY(const PyValue b, qo::neg(P));
    QO_TRY(const PyValue r, qo::truediv(b, c.S0));
    QO_TRY(const PyValue l, qo::math_call("log1p", r));
    QO_TRY(const PyValue m, qo::mul(a, l));
    QO_TRY(const PyValue n, qo::add(m, P));
    return qo::sub(n, c.vt);
}

// gy(y) = ((Km (ln S0 - y) + S0) - exp(y)) - vt: decreasing in y, zero at
// the logarithm of the substrate left at time t.
PyResult residual_in_log_substrate(const Progress& c, const PyValue& y) {
    QO_TRY(const PyValue l, qo::math_call("log", c.S0));
    QO_TRY(const PyValue d, qo::sub(l, y));
    QO_TRY(const PyValue m, qo::mul(c.Km, d));
    QO_TRY(const PyValue n, qo::add(m, c.S0));
    QO_TRY(const PyValue e, qo::math_call("exp", y));
    QO_TRY(const PyValue o, qo::sub(n, e));
    return qo::sub(o, c.vt);
}

PyValue make_residual(Progress captured, PyResult (*residual)(const Progress&, const PyValue&)) {
    return PyValue::new_function([c = std::move(captured), residual](std::span<const PyValue> args) -> PyResult {
        return residual(c, args.empty() ? PyValue::none() : args[0]);
    });
}

PyResult progress_result(PyValue S, PyValue P) {
    return make_result(PyValue::new_dict({
        {PyValue::new_str("S"), std::move(S)},
        {PyValue::new_str("P"), std::move(P)},
    }));
}

bool is_no_root(const qo::PyError& e) { return e.kind == qo::ErrorKind::Value && e.message == kNoRoot; }

// More than half converted: bisection on y = ln S between the first-order
// lower bound (less a margin) and ln(S0/2).
PyResult progress_past_half(const Progress& c, const PyValue& half) {
    const PyValue gy = make_residual(c, residual_in_log_substrate);
    QO_TRY(const PyValue log_s0, qo::math_call("log", c.S0));
    QO_TRY(const PyValue x, qo::truediv(c.vt, c.Km));
    QO_TRY(const PyValue first_order, qo::sub(log_s0, x));
    QO_TRY(const PyValue lo, qo::sub(first_order, PyValue::from_f64(1e-9)));
    QO_TRY(const PyValue half_again, qo::truediv(c.S0, PyValue::from_i64(2)));
    QO_TRY(const PyValue hi, qo::math_call("log", half_again));
    PyResult y = bisect_root(gy, lo, hi, PyValue::from_i64(400));
    if (!y && is_no_root(y.error())) {
        // The residual in P put the answer past half conversion, the one in
        // ln S at or before it: t is the half-conversion time within the
        // rounding of both residuals, so half of S0 is left.
        QO_TRY(const PyValue g_hi, qo::call(gy, std::span<const PyValue>(&hi, 1)));
        QO_TRY(const bool before_half, qo::lt(PyValue::from_i64(0), g_hi));
        if (before_half) {
            QO_TRY(PyValue S, qo::sub(c.S0, half));
            return progress_result(std::move(S), half);
        }
    }
    if (!y) return y;
    QO_TRY(PyValue S, qo::math_call("exp", *y));
    QO_TRY(PyValue P, qo::sub(c.S0, S));
    return progress_result(std::move(S), std::move(P));
}

}  // namespace

PyResult bio_michaelis_menten_time(PyValue S0, PyValue Vmax, PyValue Km, PyValue X, PyValue /*zero_order*/) {
    QO_CHECK(check_mm_inputs(S0, Vmax, Km));
    QO_CHECK(check_finite(PyValue::new_str("X"), PyValue::new_tuple({X})));
    QO_TRY(bool inside, qo::lt(PyValue::from_i64(0), X));
    if (inside) {
        QO_TRY(inside, qo::lt(X, PyValue::from_i64(1)));
    }
    QO_CHECK(require(inside, "the fraction converted must lie strictly between 0 and 1"));

    // (-Km) log1p(-X) is Km ln(1 / (1 - X)) without cancellation for small X.
    QO_TRY(const PyValue a, qo::neg(Km));
    QO_TRY(const PyValue minus_x, qo::neg(X));
    QO_TRY(const PyValue b, qo::math_call("log1p", minus_x));
    QO_TRY(const PyValue c, qo::mul(a, b));
    QO_TRY(const PyValue e, qo::mul(S0, X));
    QO_TRY(const PyValue sum, qo::add(c, e));
    QO_TRY(PyValue t, qo::truediv(sum, Vmax));
    return make_result(PyValue::new_dict({{PyValue::new_str("t"), std::move(t)}}));
}

PyResult bio_michaelis_menten_progress(PyValue S0, PyValue Vmax, PyValue Km, PyValue t, PyValue /*first_order*/) {
    QO_CHECK(check_mm_inputs(S0, Vmax, Km));
    QO_CHECK(check_finite(PyValue::new_str("t"), PyValue::new_tuple({t})));
    QO_TRY(const bool not_negative, qo::le(PyValue::from_i64(0), t));
    QO_CHECK(require(not_negative, "t must be zero or positive"));

    QO_TRY(PyValue vt, qo::mul(Vmax, t));
    QO_TRY(const PyValue x, qo::truediv(vt, Km));
    QO_TRY(const bool representable, qo::le(x, PyValue::from_i64(600)));
    QO_CHECK(require(representable, "the substrate is exhausted beyond representable precision (Vmax t / Km > 600)"));

    if (qo::eq(vt, PyValue::from_i64(0))) {
        QO_TRY(PyValue S, qo::builtin_float(S0));
        return PyValue::new_dict({
            {PyValue::new_str("S"), std::move(S)},
            {PyValue::new_str("P"), PyValue::from_f64(0.0)},
        });
    }

    const Progress captured{Km, S0, std::move(vt)};
    const PyValue gP = make_residual(captured, residual_in_product);
    QO_TRY(const PyValue half, qo::truediv(S0, PyValue::from_i64(2)));
    QO_TRY(const PyValue gh, qo::call(gP, std::span<const PyValue>(&half, 1)));
    QO_TRY(const bool at_most_half, qo::le(PyValue::from_i64(0), gh));
    if (!at_most_half) return progress_past_half(captured, half);

    QO_TRY(PyValue P, bisect_root(gP, PyValue::from_f64(0.0), half, PyValue::from_i64(400)));
    QO_TRY(PyValue S, qo::sub(S0, P));
    return progress_result(std::move(S), std::move(P));
}

}  // namespace orvane
