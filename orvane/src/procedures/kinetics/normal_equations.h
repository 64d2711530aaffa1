// The 3 x 3 linear solve of each Levenberg-Marquardt step: Gaussian
// elimination with partial pivoting (ties keep the upper row) and back
// substitution. A pivot below 1e-300 in magnitude fails with the Value error
// "singular normal equations", which the fit intercepts.
#pragma once

#include "procedures/kinetics/native_model.h"
#include "qo/py/value.h"

namespace orvane {

using qo::PyResult;
using qo::PyValue;

// A: three rows of three numbers; b: three numbers. Neither is changed.
// The List x with A x = b.
PyResult solve_normal_equations(PyValue A, PyValue b);

// Solves through copies of matrix and vector; on success the solution List
// replaces step, on any error step keeps its value and the error is returned.
qo::Status guarded_solve(PyValue& step, const PyValue& matrix, const PyValue& vector);

// The same solve on doubles, with the same rounding, errors and work count.
qo::Result<Vec3> solve_normal_equations(const Mat3& A, const Vec3& b);

}  // namespace orvane
