// Point and number lists of the kinetics and population figures: measured
// (x, y) pairs of a request, number lists for captions, and computed points.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/figkit/point_helpers.h"
#include "qo/figures/figure_api.h"

namespace orvane::figkit {

// Pairs of the two number-list inputs; none unless both are lists of one
// length of at least 2.
std::optional<std::vector<Point>> read_xy_points(const qo::FigureRequest& request, std::string_view x_name,
                                                 std::string_view y_name);

// "[3, -2, 2.5]": whole values below 1e9 as integers, others to 6 digits.
std::string number_list_text(std::span<const double> values);
// "[0.3333]": every value to 4 digits.
std::string float_list_text(std::span<const double> values);

// 1 / v of each value (0 gives infinity).
std::vector<double> reciprocals(std::span<const double> values);

// (x_i, a_(i+k) / b_(i+k)) for i from `begin` up to `end`, as far as all three lists reach.
std::vector<Point> ratio_points(std::span<const double> x, std::span<const double> a, std::span<const double> b,
                                std::size_t begin, std::size_t end, std::size_t k);

// (S, Vmax S^n / (K^n + S^n)) for each S.
std::vector<Point> hill_curve_points(std::span<const double> s_values, double vmax, double k, double n);

}  // namespace orvane::figkit
