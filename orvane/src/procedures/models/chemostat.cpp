// Chemostat steady state under Monod growth: mu(S) = D fixes the substrate,
// S = Ks D / (mu_max - D), and the substrate balance gives the biomass,
// X = Y (S0 - S).
#include <utility>
#include <vector>

#include "orvane/procedures/models/models_procedures.h"
#include "qo/py/arith.h"
#include "qo/py/compare.h"
#include "runner/argument_checks.h"
#include "runner/result_dict.h"

namespace orvane {

PyResult bio_chemostat_steady_state(PyValue mu_max, PyValue Ks, PyValue Y, PyValue D, PyValue S0,
                                    PyValue /*no_residual*/) {
    QO_CHECK(check_positive(PyValue::new_str("mu_max, Ks, Y, D and S0"), PyValue::new_tuple({mu_max, Ks, Y, D, S0})));
    QO_TRY(bool grows, qo::lt(D, mu_max));
    QO_CHECK(require(grows, "the dilution rate must be below mu_max (otherwise the culture washes out)"));

    QO_TRY(PyValue top, qo::mul(Ks, D));
    QO_TRY(PyValue margin, qo::sub(mu_max, D));
    QO_TRY(PyValue S, qo::truediv(top, margin));
    QO_TRY(bool below_feed, qo::lt(S, S0));
    QO_CHECK(require(below_feed, "washout: the steady-state substrate would exceed the feed concentration"));
    QO_TRY(PyValue left, qo::sub(S0, S));
    QO_TRY(PyValue X, qo::mul(Y, left));

    std::vector<std::pair<PyValue, PyValue>> entries;
    entries.emplace_back(PyValue::new_str("S"), S);
    entries.emplace_back(PyValue::new_str("X"), X);
    return make_result(PyValue::new_dict(std::move(entries)));
}

}  // namespace orvane
