// Population, systems and microbial models: the capability procedures. Each takes its arguments in the
// capability's order (a hidden option last) and returns its result dict, or
// a Value error whose message is meant for the user.
#pragma once

#include "qo/py/value.h"

namespace orvane {

using qo::PyResult;
using qo::PyValue;

PyResult bio_chemostat_steady_state(PyValue mu_max, PyValue Ks, PyValue Y, PyValue D, PyValue S0, PyValue no_residual);
PyResult bio_flux_balance_analysis(PyValue S, PyValue lb, PyValue ub, PyValue c, PyValue box_only);
PyResult bio_leslie_growth_rate(PyValue F, PyValue S, PyValue use_r0);
PyResult bio_leslie_projection(PyValue F, PyValue S, PyValue n0, PyValue t, PyValue transpose);

}  // namespace orvane
