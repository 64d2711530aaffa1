// Checks of paired rate data and the least-squares straight line, shared by
// the kinetics procedures and the species-area fit.
#pragma once

#include "qo/py/value.h"

namespace orvane {

using qo::PyResult;
using qo::PyValue;

// The Tuple (slope, intercept, r2) of the least-squares line of y on x; every
// sum is exactly rounded.
PyResult fit_line(const PyValue& x, const PyValue& y);

}  // namespace orvane
