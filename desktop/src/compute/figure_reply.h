// The figures of a figure reply (a JSON array of {"slug", "kind", "title",
// "svg", "caption"}), each rasterised once, in the reply's order.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compute/computed_answer.h"

namespace qorvel {

// Null when the SVG does not rasterise.
using FigureRasteriser = std::function<std::shared_ptr<const FigureImage>(const std::string& svg)>;

// A reply that is not a JSON array gives no figures; a missing or non-text
// member gives an empty text.
std::vector<ShownFigure> figures_from_reply(std::string_view reply, const FigureRasteriser& rasterise);

}  // namespace qorvel
