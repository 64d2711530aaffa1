// A whole straight-line plot of kinetics data: the measured points in the
// plot's transformed coordinates, the fitted line, dashed axes through zero
// and one or two marked points, as a figure of kind "linear".
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "orvane/figkit/point_helpers.h"
#include "qo/figures/figure_api.h"

namespace orvane::figkit {

struct MarkedPoint {
    double x = 0;
    double y = 0;
    std::string label;
};

// The line is y = slope x + intercept. The first marked point is ringed as
// the answer; later ones are dots with their labels. Only the first two take
// part in the axis ranges, which always hold x = 0.
qo::Figure linearised_plot_figure(const qo::FigureRequest& request, std::string_view title,
                                  std::span<const Point> points, double intercept, double slope,
                                  std::string_view x_title, std::string_view y_title, std::string_view plot_title,
                                  std::span<const MarkedPoint> marked, std::string_view caption);

}  // namespace orvane::figkit
