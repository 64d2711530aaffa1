// The builders of the protein figures: the titration curve, the protein bar
// charts and the extinction heat map.
#pragma once

#include <optional>

#include "qo/figures/figure_api.h"

namespace orvane::figures {

std::optional<qo::Figure> titration_figure(qo::FigureRequest& request);

std::optional<qo::Figure> protein_mass_figure(qo::FigureRequest& request);
std::optional<qo::Figure> composition_figure(qo::FigureRequest& request);
std::optional<qo::Figure> propensity_figure(qo::FigureRequest& request);

std::optional<qo::Figure> extinction_figure(qo::FigureRequest& request);

}  // namespace orvane::figures
