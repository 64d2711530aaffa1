// Root of a function of one number by bisection, every step through the
// value runtime so the work limit and the replay see the same operations.
#pragma once

#include "qo/py/value.h"

namespace orvane {

using qo::PyResult;
using qo::PyValue;

// f: a Function value; lo and hi: the bracket ends (either order);
// iterations: the most halvings (the procedures pass 400).
PyResult bisect_root(const PyValue& f, const PyValue& lo, const PyValue& hi, const PyValue& iterations);

}  // namespace orvane
