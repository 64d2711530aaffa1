// The builders of the aligned-sample figures and of Tajima's D for built-in
// samples.
#pragma once

#include <optional>

#include "qo/figures/figure_api.h"

namespace orvane::figures {

std::optional<qo::Figure> diversity_sample_figure(qo::FigureRequest& request);
std::optional<qo::Figure> watterson_sample_figure(qo::FigureRequest& request);
std::optional<qo::Figure> tajima_samples_figure(qo::FigureRequest& request);
std::optional<qo::Figure> tajima_alignment_figure(qo::FigureRequest& request);

}  // namespace orvane::figures
