// Axis mapping, range rules and ticks of the kit's x-y plots.
#include "orvane/figkit/axis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "qo/figures/figure_api.h"

namespace orvane::figkit {

// Turns data ranges into plot axes: values are reduced to a finite range, the range is widened
// where it would be degenerate, and the resulting axis maps values to pixels and yields its ticks.
// Linear and logarithmic axes share the same structure and differ by a flag; a logarithmic one
// needs positive ends, which axis_range provides when the larger end is positive.
double Axis::to_pixel(double v) const {
    const double t = log ? (std::log10(v) - std::log10(lo)) / (std::log10(hi) - std::log10(lo)) : (v - lo) / (hi - lo);
    return from + (to - from) * t;
}

bool Axis::contains(double v) const {
    const double tol = 1e-12 * std::max(std::fabs(hi), 1e-300);
    // Taking the smaller and larger end lets a reversed axis work too, and the tolerance admits
    // ends that are off by rounding.
    return std::min(lo, hi) - tol <= v && v <= std::max(lo, hi) + tol;
}

std::pair<double, double> axis_range(double a, double b, bool log, bool padded) {
    double lo = std::min(a, b);
    double hi = std::max(a, b);
    if (log) {
        // A logarithm needs a positive low end, so 0 to 50 becomes 0.5 to 50.
        if (!(lo > 0)) lo = hi / 100;
        // Equal ends open by a decade each way, 5 becoming 0.5 to 50; hi must be set first because
        // it uses the old lo.
        if (!(hi > lo)) {
            hi = lo * 10;
            lo = lo / 10;
        }
        if (padded) {
            lo /= 1.25;
            hi *= 1.25;
        }
        return {lo, hi};
    }
    // Equal ends would make to_pixel divide by zero: 20 widens to 18 to 22, and 0 to -1 to 1.
    if (!(hi > lo) || !std::isfinite(hi - lo)) {
        const double w = lo == 0 ? 1 : 0.1 * std::fabs(lo);
        lo -= w;
        hi += w;
    }
    if (padded) {
        const double m = 0.05 * (hi - lo);
        lo -= m;
        hi += m;
    }
    return {lo, hi};
}

std::vector<double> linear_ticks(double lo, double hi) {
    const double d = hi - lo;
    if (!(d > 0) || !std::isfinite(d)) return {lo};
    // The step is 1, 2, 5 or 10 times a power of ten, near a fifth of the range: 0 to 10 gives raw
    // 2, step 2 and the ticks 0, 2, 4, 6, 8, 10.
    const double raw = d / 5;
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    const double r = raw / mag;
    const double step = (r < 1.5 ? 1 : r < 3 ? 2 : r < 7 ? 5 : 10) * mag;
    std::vector<double> ticks;
    double v = std::ceil(lo / step) * step;
    while (v <= hi + 1e-9 * step && ticks.size() < 12) {
        // Rounding residue and negative zero become plain 0, so that the tick's label reads as
        // zero.
        if (std::fabs(v) < 1e-9 * step) v = 0;
        ticks.push_back(v);
        v += step;
    }
    return ticks;
}

namespace {

// Exponents are held as 32-bit values (saturating, NaN as 0) but counted in
// 64 bits: an infinite end must not overflow the count of decades.
int64_t exponent32(double e) {
    return qo::saturating_int(e, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

std::vector<double> log_ticks(double lo, double hi) {
    const int64_t g = exponent32(std::ceil(std::log10(lo)));
    const int64_t h = exponent32(std::floor(std::log10(hi)));
    const int64_t n = h - g + 1;
    // Whole decades are thinned to six ticks at the most: 13 decades give (13 + 5) / 6 = 3, so
    // every third one is kept.
    const int64_t step = std::max<int64_t>((std::max<int64_t>(n, 1) + 5) / 6, 1);
    std::vector<double> ticks;
    if (h >= g) {
        for (int64_t e = g; e <= h; e += step) ticks.push_back(std::pow(10.0, static_cast<double>(e)));
        if (ticks.size() >= 2) return ticks;
    }
    // With fewer than two decade ticks, 1, 2 and 5 times each power are tried instead: 2 to 30
    // gives 2, 5, 10, 20.
    ticks.clear();
    const int64_t first = exponent32(std::floor(std::log10(lo)));
    const int64_t last = exponent32(std::ceil(std::log10(hi)));
    for (int64_t e = first; e <= last; ++e) {
        const double p = std::pow(10.0, static_cast<double>(e));
        for (double v : {p, 2 * p, 5 * p})
            if (lo <= v && v <= hi) ticks.push_back(v);
    }
    return ticks;
}

}  // namespace

std::vector<double> axis_ticks(const Axis& axis) {
    return axis.log ? log_ticks(axis.lo, axis.hi) : linear_ticks(axis.lo, axis.hi);
}

std::pair<double, double> finite_range(std::span<const double> values) {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (double v : values) {
        if (!std::isfinite(v)) continue;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // The ends are still crossed when no value was finite, and 0 to 1 stands in.
    if (lo > hi) return {0, 1};
    return {lo, hi};
}

std::pair<double, double> positive_range(std::span<const double> values) {
    std::vector<double> positive;
    for (double v : values)
        if (std::isfinite(v) && v > 0) positive.push_back(v);
    return finite_range(positive);
}

}  // namespace orvane::figkit
