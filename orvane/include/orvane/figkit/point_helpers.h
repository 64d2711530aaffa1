// Points of computed drawings: polyline path data, the point of three
// fractions in a triangle, and a list of numbers as a JSON array for a
// re-run of the model.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "qo/json/json_value.h"

namespace orvane::figkit {

struct Point {
    double x = 0;
    double y = 0;
};

// "M" for the point numbered 0, "L" for the others, numbering from `first`;
// each "x,y " with one decimal.
std::string path_data(std::span<const Point> points, std::size_t first = 0);

// a A + b B + c C, not normalised.
Point ternary_point(Point a_corner, Point b_corner, Point c_corner, double a, double b, double c);

// Finite values as shortest number texts with a fraction ("3.0"), others null.
qo::json::Value floats_to_json(std::span<const double> values);

}  // namespace orvane::figkit
