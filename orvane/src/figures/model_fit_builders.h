// The builders of the ecology fits and the systems and microbial models: the
// mark-recapture and species-area fits, the flux network and the chemostat
// operating diagram.
#pragma once

#include <optional>

#include "qo/figures/figure_api.h"

namespace orvane::figures {

std::optional<qo::Figure> schumacher_figure(qo::FigureRequest& request);
std::optional<qo::Figure> species_area_figure(qo::FigureRequest& request);

std::optional<qo::Figure> flux_network_figure(qo::FigureRequest& request);

std::optional<qo::Figure> chemostat_figure(qo::FigureRequest& request);

}  // namespace orvane::figures
