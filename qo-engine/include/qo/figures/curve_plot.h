// The body of the engine's line figures: named curves over one x range,
// shaded category bands, an answer mark, axes and note.
//
//   PlotPoint / Curve / BandMark
//   curve_path_data   SVG path data of points on two scales
//   curve_plot        the whole body (520 by 340 frame, plot area 96..504)
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qo/figures/plot_axes.h"

namespace qo {

struct PlotPoint {
    bool present = false;
    double x = 0;
    double y = 0;
};

struct Curve {
    std::string name;
    std::vector<PlotPoint> points;
};

struct BandMark {
    double x = 0;
    std::optional<std::string> label;
};

struct MarkPoint {
    double x = 0;
    double y = 0;
};

std::string curve_path_data(std::span<const PlotPoint> points, const PlotScale& x, const PlotScale& y);

std::string curve_plot(std::span<const Curve> curves, std::span<const BandMark> bands, double x_low, double x_high,
                       std::string_view x_label, std::string_view y_label, const std::optional<MarkPoint>& mark,
                       std::string_view mark_label, std::string_view note, bool x_margins, bool log_x_allowed);

}  // namespace qo
