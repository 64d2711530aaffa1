// Rasterising a figure's SVG with librsvg and cairo, text set with the
// figure fonts: the coordinates are bounded first (compute/svg_rewrite.h),
// greys swapped in the dark theme, and the document drawn at `scale` into a
// transparent picture of at most 4096 pixels a side, with straight colours.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "compute/computed_answer.h"

namespace qorvel {

// None when the text is empty or is not an SVG document librsvg reads.
std::optional<FigureImage> render_figure(const std::string& svg, bool dark, float scale);

// The same, as the shared picture the figure jobs hand on.
std::shared_ptr<const FigureImage> render_figure_picture(const std::string& svg, bool dark, float scale);

// Installs render_figure_picture as the figure jobs' rasteriser.
void install_figure_rasteriser();

}  // namespace qorvel
