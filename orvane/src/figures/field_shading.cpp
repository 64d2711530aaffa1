// The field plot's value scale, shades and iso-line levels.
#include "figures/field_shading.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "figkit/svg_text.h"
#include "orvane/figkit/axis.h"
#include "orvane/figkit/field_plot.h"

namespace orvane::figures {

using figkit::Point;

// Turns a field's values into a scale and reads shades, iso-line levels and label places for the
// plot. The mode chosen here steers both shade_of and field_levels, so a scale must come from the
// same values it is used to draw. Nothing is stored between calls: place_label only returns a
// point, and the caller keeps the list of placed labels.
Scale field_scale(const std::vector<double>& values) {
    Scale scale;
    std::tie(scale.lo, scale.hi) = figkit::finite_range(values);
    // Rounding noise near zero must not pick the mode: -1e-15 beside 1 would become diverging, and
    // 1e-15 beside 1 logarithmic. Snapped to 0, both stay linear.
    if (std::abs(scale.lo) < 1e-12 * std::abs(scale.hi)) scale.lo = 0;
    for (double v : values) scale.maxabs = std::max(scale.maxabs, std::abs(v));
    // Both tests on lo are strict, so a lower bound of 0 stays linear. A range of 1 to 1000 is
    // logarithmic, 10 to 1000 (ratio 100) linear.
    if (scale.lo < 0 && 0 < scale.hi)
        scale.mode = Shading::diverging;
    else if (scale.lo > 0 && scale.hi / scale.lo > 300)
        scale.mode = Shading::logarithmic;
    return scale;
}

Shade shade_of(const Scale& scale, double v) {
    Shade shade;
    double t = 0;
    switch (scale.mode) {
        case Shading::diverging:
            if (v < 0) shade.class_name = "qop-hn";
            // Both signs share one divisor, so equal magnitudes get equal opacity; the tiny floor
            // avoids dividing by zero.
            t = std::abs(v) / std::max(scale.maxabs, 1e-300);
            break;
        case Shading::logarithmic:
            t = (std::log10(v) - std::log10(scale.lo)) / (std::log10(scale.hi) - std::log10(scale.lo));
            break;
        case Shading::linear:
            if (!(scale.hi > scale.lo)) {
                shade.opacity = 0.4;
                return shade;
            }
            t = (v - scale.lo) / (scale.hi - scale.lo);
            break;
    }
    // The factor 9.999 keeps t = 1 in the tenth step: floor gives 9, hence 0.82, where 10 would
    // open an eleventh. At t = 0.5 the step is 4, about 0.41.
    shade.opacity = std::clamp(std::floor(9.999 * t) * 0.74 / 9 + 0.08, 0.04, 0.9);
    return shade;
}

std::vector<double> field_levels(const Scale& scale) {
    std::vector<double> levels;
    if (scale.mode == Shading::logarithmic) {
        // The mode guarantees lo > 0 here. A range of 0.5 to 2000 gives exponents 0 to 3, so
        // levels 1, 10, 100 and 1000.
        const double first = std::ceil(std::log10(scale.lo));
        const double last = std::floor(std::log10(scale.hi));
        for (double k = first; k <= last; k += 1) levels.push_back(std::pow(10.0, k));
        return levels;
    }
    for (double v : figkit::linear_ticks(scale.lo, scale.hi))
        if (v > scale.lo && v < scale.hi) levels.push_back(v);
    return levels;
}

// The candidate nearest the centroid that clashes with no placed label and
// stays clear of the given point.
std::optional<Point> place_label(std::vector<Point> candidates, std::string_view text,
                                 const std::vector<PlacedLabel>& placed, Point given) {
    if (candidates.empty()) return std::nullopt;
    Point centroid;
    for (const Point& p : candidates) {
        centroid.x += p.x;
        centroid.y += p.y;
    }
    centroid.x /= static_cast<double>(candidates.size());
    centroid.y /= static_cast<double>(candidates.size());
    figkit::sort_by_distance(candidates, centroid);
    const auto chars = static_cast<double>(figkit::char_count(text));
    for (const Point& p : candidates) {
        const bool clash = std::ranges::any_of(placed, [&](const PlacedLabel& other) {
            // Half of each text's width at 7.2 units a character, plus 8: texts of 4 and 6
            // characters need more than 44 between centres.
            const double room = 3.6 * (chars + static_cast<double>(figkit::char_count(other.text))) + 8;
            return std::abs(p.x - other.at.x) <= room && std::abs(p.y - other.at.y) <= 16;
        });
        const bool near_given = std::abs(p.x - given.x) <= 30 && std::abs(p.y - given.y) <= 22;
        if (!clash && !near_given) return p;
    }
    return std::nullopt;
}

}  // namespace orvane::figures
