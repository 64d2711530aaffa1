// The exactly rounded sum of doubles. The result is the double nearest to
// the exact sum, so it agrees with the runtime's math_fsum bit for bit.
//
// Most sums take the fast road: a compensated sum whose error terms are
// exact (Knuth's TwoSum), with a bound on what their own rounding can have
// lost; when the compensated result is provably the rounding of the exact
// sum it is returned. Sums near a rounding boundary, zero sums and sums
// that meet infinities, NaN or overflow take the runtime's exact partials.
#include "procedures/kinetics/exact_sum.h"

#include "qo/py/builtins.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace orvane {

namespace {

// items[0] + ... + items[n-1] when the compensated sum proves it is the
// exactly rounded value, otherwise nothing.
std::optional<double> compensated_exact_sum(std::span<const double> items) {
    double s = 0.0;
    double c = 0.0;      // sum of the exact error terms, itself rounded
    double spread = 0.0; // sum of their magnitudes, for the bound
    for (const double v : items) {
        const double t = s + v;
        const double vb = t - s;
        const double err = (s - (t - vb)) + (v - vb);
        s = t;
        c += err;
        spread += std::fabs(err);
    }
    if (!std::isfinite(s) || !std::isfinite(c) || !std::isfinite(spread)) return std::nullopt;
    // The exact sum is s + (sum of err) = r + t + d, with |d| at most the
    // rounding lost in c: (n - 1) u of spread, doubled to cover the rounding
    // of spread and of this bound.
    const double r = s + c;
    if (r == 0.0 || !std::isfinite(r)) return std::nullopt;
    const double rb = r - s;
    const double t = (s - (r - rb)) + (c - rb);
    const double bound = spread * (static_cast<double>(items.size()) + 2.0) * 0x1p-52;
    const double below = r - std::nextafter(r, -HUGE_VAL);
    const double above = std::nextafter(r, HUGE_VAL) - r;
    const double half_gap = 0.5 * std::min(below, above);
    // Strictly inside the rounding interval of r (ties go the slow road).
    if (std::fabs(t) + bound < half_gap) return r;
    return std::nullopt;
}

}  // namespace

qo::Result<double> exact_sum(std::span<const double> items) {
    if (const std::optional<double> fast = compensated_exact_sum(items)) return *fast;
    return qo::fsum_doubles(items);
}

}  // namespace orvane
