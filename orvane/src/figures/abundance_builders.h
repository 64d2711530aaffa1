// The builders of the abundance figures: the Leslie projections by age
// class, and the richness-estimator and beta-diversity bars of samples.
#pragma once

#include <optional>

#include "qo/figures/figure_api.h"

namespace orvane::figures {

std::optional<qo::Figure> leslie_figure(qo::FigureRequest& request);
std::optional<qo::Figure> leslie_convergence_figure(qo::FigureRequest& request);

std::optional<qo::Figure> ace_figure(qo::FigureRequest& request);
std::optional<qo::Figure> chao1_figure(qo::FigureRequest& request);
std::optional<qo::Figure> beta_diversity_figure(qo::FigureRequest& request);

}  // namespace orvane::figures
