// The exactly rounded sum of doubles. The result is the double nearest to
// the exact sum, so it agrees with the runtime's math_fsum bit for bit.
//
// Most sums take the fast road: a compensated sum whose error terms are
// exact (Knuth's TwoSum), with a bound on what their own rounding can have
// lost; when the compensated result is provably the rounding of the exact
// sum it is returned. Sums near a rounding boundary, zero sums and sums
// that meet infinities, NaN or overflow take Shewchuk's exact partials with
// the final half-way correction (the algorithm of CPython's math.fsum).
#include "procedures/kinetics/exact_sum.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace orvane {

namespace {

// Adds x to the partials (non-overlapping, increasing magnitude) and returns
// the new top partial, not yet stored.
double add_to_partials(std::vector<double>& partials, double x) {
    size_t kept = 0;
    for (double y : partials) {
        if (std::fabs(x) < std::fabs(y)) std::swap(x, y);
        const double hi = x + y;
        const double lo = y - (hi - x);
        if (lo != 0.0) partials[kept++] = lo;
        x = hi;
    }
    partials.resize(kept);
    return x;
}

double round_partials(const std::vector<double>& partials) {
    if (partials.empty()) return 0.0;
    size_t n = partials.size();
    double hi = partials[--n];
    double lo = 0.0;
    while (n > 0) {
        const double x = hi;
        const double y = partials[--n];
        hi = x + y;
        lo = y - (hi - x);
        if (lo != 0.0) break;
    }
    // A tie rounded to even may be broken by the partials below it.
    if (n > 0 && ((lo < 0.0 && partials[n - 1] < 0.0) || (lo > 0.0 && partials[n - 1] > 0.0))) {
        const double y = lo * 2.0;
        const double x = hi + y;
        if (y == x - hi) hi = x;
    }
    return hi;
}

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
    std::vector<double> partials;
    partials.reserve(8);
    double special_sum = 0.0;
    double inf_sum = 0.0;
    for (const double v : items) {
        const double top = add_to_partials(partials, v);
        if (std::isfinite(top)) {
            if (top != 0.0) partials.push_back(top);
            continue;
        }
        if (std::isfinite(v)) return qo::fail(qo::PyError::overflow());
        if (std::isinf(v)) inf_sum += v;
        special_sum += v;
        partials.clear();
    }
    if (special_sum != 0.0) {  // also for a NaN
        if (std::isnan(inf_sum)) return qo::fail(qo::PyError::value("-inf + inf in fsum"));
        return special_sum;
    }
    return round_partials(partials);
}

}  // namespace orvane
