// One axis of the kit's x-y plots: its data range, the pixels of its two ends
// and a logarithmic flag; the range rules of a new frame, the tick rules and
// the data ranges callers pass in.
#pragma once

#include <span>
#include <utility>
#include <vector>

namespace orvane::figkit {

struct Axis {
    double lo = 0;
    double hi = 1;
    double from = 0;  // pixel of lo
    double to = 1;    // pixel of hi
    bool log = false;

    // Not clamped; a value that is not positive on a log axis gives no finite pixel.
    double to_pixel(double v) const;
    // Inside the range, with a tolerance of 1e-12 of the upper end.
    bool contains(double v) const;
};

// The range of a frame's axis from its two ends (either order).
std::pair<double, double> axis_range(double a, double b, bool log, bool padded);

// At most 12 values, each the previous plus a 1-2-5 step; lo alone for an
// empty or non-finite span.
std::vector<double> linear_ticks(double lo, double hi);
// linear_ticks, or on a log axis at most six powers of ten (else 1-2-5
// values inside the range, possibly none).
std::vector<double> axis_ticks(const Axis& axis);

// Smallest and largest finite value; (0, 1) without one.
std::pair<double, double> finite_range(std::span<const double> values);
// The same over the finite values greater than 0.
std::pair<double, double> positive_range(std::span<const double> values);

}  // namespace orvane::figkit
