// Rounding an arbitrary-precision binary float to the nearest double.
#include "sym/bigfloat.h"

#include <cmath>
#include <limits>

namespace qo {

namespace {

// n * 2**q the way scalbn computes it: at most two pre-scalings by 2**1023
// (or by 2**-969 = 2**-1022 * 2**53 below the normal range), so that the
// last multiplication alone rounds a subnormal result.
double scale_by_power_of_two(double n, int64_t q) {
    const double up = 0x1p1023;
    const double down = 0x1p-1022 * 0x1p53;
    if (q > 1023) {
        n *= up;
        q -= 1023;
        if (q > 1023) {
            n *= up;
            q -= 1023;
            if (q > 1023) q = 1023;
        }
    } else if (q < -1022) {
        n *= down;
        q += 969;
        if (q < -1022) {
            n *= down;
            q += 969;
            if (q < -1022) q = -1022;
        }
    }
    return n * std::ldexp(1.0, static_cast<int>(q));
}

}  // namespace

double bigfloat_to_f64(const BigFloat& value) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    switch (value.state) {
        case BigFloat::State::NaN: return nan;
        case BigFloat::State::Infinity:
            if (value.sign == 1) return inf;
            if (value.sign == -1) return -inf;
            return nan;
        case BigFloat::State::Finite: break;
    }
    const std::vector<uint64_t>& m = value.mantissa;
    bool all_zero = true;
    for (uint64_t w : m) all_zero = all_zero && w == 0;
    if (all_zero) return 0.0;

    const uint64_t top = m.back();
    bool sticky = false;
    for (size_t i = 0; i + 1 < m.size(); ++i) sticky = sticky || m[i] != 0;
    uint64_t n = top >> 11;
    const uint64_t t = top & 0x7FF;
    if (t > 0x400 || (t == 0x400 && (sticky || (n & 1) != 0))) ++n;  // may reach 2**53: exact

    const double magnitude = scale_by_power_of_two(static_cast<double>(n), int64_t{value.exponent} - 53);
    return value.sign < 0 ? -magnitude : magnitude;
}

}  // namespace qo
