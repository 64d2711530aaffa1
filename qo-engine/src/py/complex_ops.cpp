// Complex products, quotients and moduli on (re, im) pairs.
#include "py/complex_ops.h"

#include <cmath>
#include <limits>

#include "qo/py/arith.h"

namespace qo {

Result<ComplexPair> complex_div(ComplexPair x, ComplexPair y) {
    const auto [a, b] = x;
    const auto [c, d] = y;
    if (std::fabs(c) >= std::fabs(d)) {
        if (c == 0.0) return fail(PyError::zero_division());  // then d is zero too
        const double r = d / c;
        const double den = c + d * r;
        return ComplexPair{(a + b * r) / den, (b - a * r) / den};
    }
    if (std::fabs(c) <= std::fabs(d)) {
        const double r = c / d;
        const double den = c * r + d;
        return ComplexPair{(a * r + b) / den, (b * r - a) / den};
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return ComplexPair{nan, nan};
}

namespace {

// The square root of x^2 + y^2 for parts scaled so that the larger lies in
// [0.5, 1). Squares are kept as exact hi + lo pairs (fma) and summed onto a
// running 1.0 so that no bits of the smaller square are lost; one Newton-like
// correction then makes the root faithful.
double scaled_modulus(double x, double y, double s) {
    double sum = 1.0;
    double acc1 = 0.0;  // low parts of the squares
    double acc2 = 0.0;  // rounding errors of the running sum
    for (double v : {x, y}) {
        const double w = v * s;
        const double hi = w * w;
        const double lo = std::fma(w, w, -hi);
        const double t = sum + hi;
        const double err = (sum - t) + hi;
        sum = t;
        acc1 += lo;
        acc2 += err;
    }
    double h = std::sqrt(sum - 1.0 + (acc1 + acc2));
    const double p = -h * h;
    const double plo = std::fma(-h, h, -p);
    const double t = sum + p;
    const double err = (sum - t) + p;
    const double c = (t - 1.0) + ((acc1 + plo) + (acc2 + err));
    h = h + c / (2.0 * h);
    return h / s;
}

}  // namespace

double complex_modulus(double re, double im) {
    if (std::isinf(re) || std::isinf(im)) return std::numeric_limits<double>::infinity();
    if (std::isnan(re) || std::isnan(im)) return std::numeric_limits<double>::quiet_NaN();
    const double m = std::fmax(std::fabs(re), std::fabs(im));
    if (m == 0.0) return 0.0;
    int e = 0;
    std::frexp(m, &e);
    if (e < -1023) {
        // Both parts are subnormal-sized: scale up so the squares keep their bits.
        const double up = std::ldexp(1.0, 1022);
        return complex_modulus(re * up, im * up) * std::ldexp(1.0, -1022);
    }
    return scaled_modulus(re, im, std::ldexp(1.0, -e));
}

}  // namespace qo
