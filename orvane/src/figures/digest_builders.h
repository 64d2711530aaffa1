// The restriction digest figures: the map of one digest and the gel of the
// sequence under several enzymes.
#pragma once

#include <cstddef>
#include <optional>

#include "qo/figures/figure_api.h"

namespace orvane::figures {

// More cut positions than this give no map: it would be unreadable and its
// SVG and caption would grow with the sequence.
inline constexpr std::size_t digest_map_cut_limit = 100;

std::optional<qo::Figure> digest_map_figure(qo::FigureRequest& request);
std::optional<qo::Figure> gel_figure(qo::FigureRequest& request);

}  // namespace orvane::figures
