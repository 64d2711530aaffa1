// The common check of paired rate data (concentrations S, initial rates v)
// of the kinetics procedures.
#pragma once

#include "qo/py/value.h"

namespace orvane {

using qo::PyResult;
using qo::PyValue;

// The Tuple (S, v) of two new Lists of Floats, after refusing data that are
// not two Lists of equal length with at least min_points items, or that hold
// a value that is not a positive finite number.
PyResult check_rate_data(PyValue S, PyValue v, PyValue min_points);

}  // namespace orvane
