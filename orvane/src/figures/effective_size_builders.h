// The builders of the effective-size figures: the field plot over breeding
// males and females, the expected coalescent genealogy, and the census sizes
// of a fluctuating population.
#pragma once

#include <optional>
#include <string_view>

#include "qo/figures/figure_api.h"

namespace orvane::figures {

std::optional<qo::Figure> field_plot(qo::FigureRequest& request);
std::optional<qo::Figure> coalescent_figure(qo::FigureRequest& request);
std::optional<qo::Figure> ne_fluctuating_figure(qo::FigureRequest& request);

}  // namespace orvane::figures
