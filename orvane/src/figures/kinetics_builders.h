// The builders of the enzyme-kinetics figures: Michaelis-Menten fits, the
// straight-line plots, competitive inhibition, the Hill fit and the progress
// curves.
#pragma once

#include <optional>

#include "qo/figures/figure_api.h"

namespace orvane::figures {

std::optional<qo::Figure> mm_fit_figure(qo::FigureRequest& request);
std::optional<qo::Figure> direct_linear_figure(qo::FigureRequest& request);

std::optional<qo::Figure> eadie_hofstee_figure(qo::FigureRequest& request);
std::optional<qo::Figure> hanes_woolf_figure(qo::FigureRequest& request);
std::optional<qo::Figure> lineweaver_burk_figure(qo::FigureRequest& request);
std::optional<qo::Figure> hill_plot_figure(qo::FigureRequest& request);

std::optional<qo::Figure> inhibition_fit_figure(qo::FigureRequest& request);
std::optional<qo::Figure> double_reciprocal_figure(qo::FigureRequest& request);

std::optional<qo::Figure> hill_fit_figure(qo::FigureRequest& request);

std::optional<qo::Figure> progress_curve_figure(qo::FigureRequest& request);
std::optional<qo::Figure> progress_family_figure(qo::FigureRequest& request);

}  // namespace orvane::figures
