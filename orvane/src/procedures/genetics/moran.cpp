// Fixation probability of a mutant in the Moran process,
// rho = (1 - r^-i) / (1 - r^-N), evaluated in log space so that no power of
// r is formed and nothing overflows for any positive finite r.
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

// log |e^x - 1| without overflow: for large x, e^x - 1 is e^x (1 - e^-x).
PyResult log_abs_expm1(const PyValue& x) {
    QO_TRY(const bool positive, qo::lt(int_value(0), x));
    if (positive) {
        QO_TRY(const bool large, qo::lt(int_value(30), x));
        if (large) {
            QO_TRY(PyValue minus_x, qo::neg(x));
            QO_TRY(PyValue e, qo::math_call("exp", minus_x));
            QO_TRY(PyValue minus_e, qo::neg(e));
            QO_TRY(PyValue lp, qo::math_call("log1p", minus_e));
            return qo::add(x, lp);
        }
        QO_TRY(PyValue em1, qo::math_call("expm1", x));
        return qo::math_call("log", em1);
    }
    QO_TRY(PyValue em1, qo::math_call("expm1", x));
    QO_TRY(PyValue minus, qo::neg(em1));
    return qo::math_call("log", minus);
}

}  // namespace

PyResult bio_moran_fixation(PyValue N, PyValue i, PyValue r) {
    QO_CHECK(require_integer_between(N, 2, 100000, "N must be a whole number of individuals (2 to 100000)"));
    bool mutants_ok = is_integer(i);
    if (mutants_ok) {
        QO_TRY(mutants_ok, qo::lt(int_value(0), i));
    }
    if (mutants_ok) {
        QO_TRY(mutants_ok, qo::lt(i, N));
    }
    QO_CHECK(require(mutants_ok, "i must be a whole number of mutants between 1 and N - 1"));
    QO_CHECK(check_positive_one("r", r));

    PyValue rho;
    if (qo::eq(r, int_value(1))) {
        QO_TRY(rho, qo::truediv(i, N));
    } else {
        QO_TRY(PyValue lr, qo::math_call("log", r));
        QO_TRY(PyValue minus_i, qo::neg(i));
        QO_TRY(PyValue x_i, qo::mul(minus_i, lr));
        QO_TRY(PyValue a, log_abs_expm1(x_i));
        QO_TRY(PyValue minus_N, qo::neg(N));
        QO_TRY(PyValue x_N, qo::mul(minus_N, lr));
        QO_TRY(PyValue b, log_abs_expm1(x_N));
        QO_TRY(PyValue diff, qo::sub(a, b));
        QO_TRY(rho, qo::math_call("exp", diff));
    }
    return make_result(PyValue::new_dict({{PyValue::new_str("rho"), rho}}));
}

}  // namespace orvane
