// path_data, ternary_point and floats_to_json.
#include "orvane/figkit/point_helpers.h"

#include <cmath>

#include "qo/figures/figure_api.h"

namespace orvane::figkit {

// Small conversions for figures: points to SVG path commands, weights to a place in a triangle,
// and numbers to JSON. In path_data, first is the index of the leading point in the whole path, so
// a continued piece begins with L, not M.
std::string path_data(std::span<const Point> points, std::size_t first) {
    std::string data;
    std::size_t number = first;
    for (const Point& p : points) {
        data += number == 0 ? "M" : "L";
        data += qo::svg_fixed1(p.x) + "," + qo::svg_fixed1(p.y) + " ";
        ++number;
    }
    return data;
}

Point ternary_point(Point a_corner, Point b_corner, Point c_corner, double a, double b, double c) {
    // The weights are used as given and must sum to 1.
    return {c * c_corner.x + (b * b_corner.x + a * a_corner.x), c * c_corner.y + (b * b_corner.y + a * a_corner.y)};
}

qo::json::Value floats_to_json(std::span<const double> values) {
    qo::json::Value array = qo::json::Value::array();
    // JSON has no NaN or infinity, so these become null and keep their place.
    for (double v : values)
        array.as_array().push_back(std::isfinite(v) ? qo::json::Value::number_text(qo::float_repr(v))
                                                    : qo::json::Value::null());
    return array;
}

}  // namespace orvane::figkit
