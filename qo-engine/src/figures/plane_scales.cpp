// plane_scales.
#include "figures/plane_scales.h"

#include <algorithm>
#include <cmath>

namespace qo {

// Finds the range of each coordinate, centres both axes on it and gives them one common unit, so
// angles and distances look true.
std::pair<PlotScale, PlotScale> plane_scales(std::span<const double> xs, std::span<const double> ys) {
    auto range = [](std::span<const double> v) {
        double lo = INFINITY;
        double hi = -INFINITY;
        for (double d : v)
            if (!std::isnan(d)) {
                lo = std::min(lo, d);
                hi = std::max(hi, d);
            }
        return std::pair{lo, hi};
    };
    const auto [xmin, xmax] = range(xs);
    const auto [ymin, ymax] = range(ys);
    const double span = std::max(std::max(xmax - xmin, ymax - ymin), 1e-300);
    const double cx = (xmin + xmax) / 2;
    const double cy = (ymin + ymax) / 2;
    // For x 0 to 10 and y 0 to 4 the span is 10, so y runs from -3.8 to 7.8. The box ratio 408 to
    // 234 then widens x to match.
    const double hh = 0.58 * span;
    const double hw = hh * 408 / 234;
    auto widened = [](double lo, double hi) {
        // A lone point at 5 has no spread left after rounding, so the axis becomes 4.5 to 5.5.
        if (!(hi > lo) || !std::isfinite(hi - lo)) {
            const double p = lo == 0 ? 1 : 0.1 * std::fabs(lo);
            return std::pair{lo - p, hi + p};
        }
        return std::pair{lo, hi};
    };
    const auto [xl, xh] = widened(cx - hw, cx + hw);
    const auto [yl, yh] = widened(cy - hh, cy + hh);
    return {PlotScale{xl, xh, 96, 504, false}, PlotScale{yl, yh, 278, 44, false}};
}


}  // namespace qo
