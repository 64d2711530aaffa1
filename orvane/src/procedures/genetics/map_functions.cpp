// Haldane's and Kosambi's map functions: recombination fraction to map
// distance in centimorgans, and back.
#include "procedures/genetics/genetics_checks.h"
#include "orvane/procedures/genetics/genetics_procedures.h"
#include "qo/py/arith.h"
#include "qo/py/compare.h"
#include "qo/py/math_module.h"
#include "runner/argument_checks.h"
#include "runner/result_dict.h"

namespace orvane {

using namespace genetics;

namespace {

// True for "haldane", false for "kosambi", else the refusal.
qo::Result<bool> is_haldane(const PyValue& map) {
    const bool haldane = qo::eq(map, PyValue::new_str("haldane"));
    QO_CHECK(require(haldane || qo::eq(map, PyValue::new_str("kosambi")), "map must be haldane or kosambi"));
    return haldane;
}

}  // namespace

PyResult bio_map_distance(PyValue r, PyValue map) {
    QO_CHECK(check_finite_one("r", r));
    // The upper end is excluded because both functions diverge there: at r = 0.5 Haldane would
    // take log1p(-1) and Kosambi would divide by zero.
    QO_TRY(bool in_range, qo::le(int_value(0), r));
    if (in_range) {
        QO_TRY(in_range, qo::lt(r, float_value(0.5)));
    }
    QO_CHECK(require(in_range, "the recombination fraction must lie in [0, 0.5)"));
    QO_TRY(const bool haldane, is_haldane(map));
    PyValue morgans;
    if (haldane) {
        // Haldane: d = -ln(1 - 2r) / 2. log1p takes -2r directly, so a tiny r is not lost in
        // forming 1 - 2r. For r = 0.1, log1p(-0.2) = -0.2231, which gives 0.1116 morgans or 11.16
        // cM.
        QO_TRY(PyValue arg, qo::mul(int_value(-2), r));
        QO_TRY(PyValue lp, qo::math_call("log1p", arg));
        QO_TRY(morgans, qo::mul(float_value(-0.5), lp));
    } else {
        // Kosambi: d = ln((1 + 2r) / (1 - 2r)) / 4. For r = 0.1 the quotient is 1.2 / 0.8 = 1.5,
        // which gives 0.1014 morgans or 10.14 cM.
        QO_TRY(PyValue two_r, qo::mul(int_value(2), r));
        QO_TRY(PyValue num, qo::add(int_value(1), two_r));
        QO_TRY(PyValue two_r_again, qo::mul(int_value(2), r));
        QO_TRY(PyValue den, qo::sub(int_value(1), two_r_again));
        QO_TRY(PyValue quotient, qo::truediv(num, den));
        QO_TRY(PyValue log, qo::math_call("log", quotient));
        QO_TRY(morgans, qo::mul(float_value(0.25), log));
    }
    QO_TRY(PyValue d_cM, qo::mul(int_value(100), morgans));
    return make_result(PyValue::new_dict({{PyValue::new_str("d_cM"), d_cM}}));
}

PyResult bio_recombination_fraction(PyValue d_cM, PyValue map) {
    QO_CHECK(check_finite_one("d_cM", d_cM));
    // There is no upper limit on the distance: both inverses level off at r = 0.5. A long distance
    // can round to exactly 0.5 (10000 cM under Haldane does), and bio_map_distance refuses that
    // value, so such a result cannot be converted back.
    QO_TRY(bool non_negative, qo::le(int_value(0), d_cM));
    QO_CHECK(require(non_negative, "the map distance must be zero or positive"));
    QO_TRY(const bool haldane, is_haldane(map));
    QO_TRY(PyValue m, qo::truediv(d_cM, int_value(100)));
    PyValue r;
    if (haldane) {
        // The inverse of the log1p form, r = (1 - e^(-2m)) / 2. expm1 keeps the digits of a short
        // distance that 1 - e^(-2m) would cancel.
        QO_TRY(PyValue arg, qo::mul(int_value(-2), m));
        QO_TRY(PyValue em1, qo::math_call("expm1", arg));
        QO_TRY(r, qo::mul(float_value(-0.5), em1));
    } else {
        // The Kosambi inverse, r = tanh(2m) / 2: 0.1014 morgans gives tanh(0.2027) = 0.2 and so r
        // = 0.1.
        QO_TRY(PyValue arg, qo::mul(int_value(2), m));
        QO_TRY(PyValue th, qo::math_call("tanh", arg));
        QO_TRY(r, qo::mul(float_value(0.5), th));
    }
    return make_result(PyValue::new_dict({{PyValue::new_str("r"), r}}));
}

}  // namespace orvane
