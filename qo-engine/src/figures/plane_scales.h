// The scales of the engine's figures in the plane: one data unit as long
// across as up, the larger spread filling 1/1.16 of the plot box (x 96..504,
// y 278..44), NaN ignored, an empty or infinite range widened.
#pragma once

#include <span>
#include <utility>

#include "qo/figures/plot_axes.h"

namespace qo {

std::pair<PlotScale, PlotScale> plane_scales(std::span<const double> xs, std::span<const double> ys);

}  // namespace qo
