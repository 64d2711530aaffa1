// Nonlinear least squares of a three-parameter model: a damped phase
// (Levenberg-Marquardt, damping scaled by the diagonal of J'J, at most 2000
// iterations) and a finish of at most 60 undamped Gauss-Newton steps. It
// returns the parameter vector it ends with and never judges convergence:
// the callers test the result themselves.
#pragma once

#include <span>

#include "procedures/kinetics/native_model.h"
#include "qo/py/value.h"

namespace orvane {

using qo::PyResult;
using qo::PyValue;

// model: a Function of p giving (f, J); p0: indexable by 0, 1, 2; y: the
// observations in the order of f; feasible: a Function of a trial p whose
// truth says whether it may be used (the start vector is never tested).
// The result is p0 itself when no step was taken, else a new List of three
// Floats.
PyResult levenberg_marquardt(PyValue model, PyValue p0, PyValue y, PyValue feasible);

// The same fit on doubles, for a native model: same steps, bits, errors and
// work count as the Function form with the equivalent Function values.
qo::Result<Vec3> levenberg_marquardt(const NativeModel& model, const Vec3& p0, std::span<const double> y);

}  // namespace orvane
