// The runtime's Float operations on plain doubles, for the inner loops of the
// fits. Each arithmetic operation and comparison counts one work step, as the
// runtime's own does, and the maths functions use the engine's kernels with
// the math module's domain and range checks, so a loop written with these
// gives the same bits, errors and work count as the same loop on PyValues.
#pragma once

#include <cmath>

#include "qo/core/math_kernels.h"
#include "qo/py/math_module.h"
#include "qo/py/work_limit.h"

namespace orvane::counted {

using qo::Result;

inline Result<double> add(double a, double b) {
    QO_CHECK(qo::count_work_step());
    return a + b;
}

inline Result<double> sub(double a, double b) {
    QO_CHECK(qo::count_work_step());
    return a - b;
}

inline Result<double> mul(double a, double b) {
    QO_CHECK(qo::count_work_step());
    return a * b;
}

inline Result<double> div(double a, double b) {
    QO_CHECK(qo::count_work_step());
    if (b == 0.0) return qo::fail(qo::PyError::zero_division());
    return a / b;
}

inline Result<bool> lt(double a, double b) {
    QO_CHECK(qo::count_work_step());
    return a < b;
}

inline Result<bool> le(double a, double b) {
    QO_CHECK(qo::count_work_step());
    return a <= b;
}

// max(a, b) as builtin max compares: b replaces a only when a < b.
inline Result<double> max(double a, double b) {
    QO_TRY(const bool b_larger, lt(a, b));
    return b_larger ? b : a;
}

// x ** y of two Floats, by the runtime's rules for a Float power (kept here
// rather than called, since the fits raise tens of thousands of powers and
// the runtime's form builds a value for each). The fits only raise positive
// bases or use whole exponents; the Complex result of a negative base with
// a fractional exponent is reported as an internal failure.
inline Result<double> pow(double x, double y) {
    if (y == 0.0) return 1.0;
    if (std::isnan(x)) return x;
    if (std::isnan(y)) return x == 1.0 ? 1.0 : y;
    if (std::isfinite(y)) {
        if (y < 0.0 && x == 0.0) return qo::fail(qo::PyError::zero_division());
        if (x < 0.0 && std::floor(y) != y) return qo::fail(qo::PyError::other("a complex power in a kinetics fit"));
    }
    const double r = qo::kernel::pow(x, y);
    if (std::isfinite(x) && std::isfinite(y) && std::isinf(r)) return qo::fail(qo::PyError::overflow());
    return r;
}

// math.log: Value "math domain error" at or below 0 (a NaN passes).
inline Result<double> log(double x) {
    if (x <= 0.0) return qo::fail(qo::math_domain_error());
    return qo::kernel::log(x);
}

// math.log1p: domain error at or below -1.
inline Result<double> log1p(double x) {
    if (x <= -1.0) return qo::fail(qo::math_domain_error());
    return qo::kernel::log1p(x);
}

// math.exp: an infinite result of a finite argument overflows.
inline Result<double> exp(double x) {
    const double r = qo::kernel::exp(x);
    if (std::isfinite(x)) {
        if (std::isnan(r)) return qo::fail(qo::math_domain_error());
        if (std::isinf(r)) return qo::fail(qo::PyError::overflow());
    }
    return r;
}

}  // namespace orvane::counted
