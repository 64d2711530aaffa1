// Enzyme kinetics: the capability procedures. Each takes its arguments in the
// capability's order (a hidden option last) and returns its result dict, or
// a Value error whose message is meant for the user.
#pragma once

#include "qo/py/value.h"

namespace orvane {

using qo::PyResult;
using qo::PyValue;

PyResult bio_competitive_inhibition_fit(PyValue S, PyValue I, PyValue v, PyValue model);
PyResult bio_eadie_hofstee(PyValue S, PyValue v);
PyResult bio_hanes_woolf(PyValue S, PyValue v);
PyResult bio_hill_fit(PyValue S, PyValue v, PyValue fixed_n);
PyResult bio_hill_plot(PyValue S, PyValue Y);
PyResult bio_lineweaver_burk(PyValue S, PyValue v);
PyResult bio_michaelis_menten_fit(PyValue S, PyValue v);
PyResult bio_michaelis_menten_progress(PyValue S0, PyValue Vmax, PyValue Km, PyValue t, PyValue first_order);
PyResult bio_michaelis_menten_time(PyValue S0, PyValue Vmax, PyValue Km, PyValue X, PyValue zero_order);

}  // namespace orvane
