// The builders of the population-genetics figures: the parameter-sweep heat
// maps, the allele-frequency trajectories, the Hardy-Weinberg bars, triangle
// and exact test, and the haplotype table.
#pragma once

#include <optional>

#include "qo/figures/figure_api.h"

namespace orvane::figures {

std::optional<qo::Figure> drift_sweep_figure(qo::FigureRequest& request);
std::optional<qo::Figure> fst_sweep_figure(qo::FigureRequest& request);
std::optional<qo::Figure> overdominance_sweep_figure(qo::FigureRequest& request);

std::optional<qo::Figure> haploid_selection_figure(qo::FigureRequest& request);
std::optional<qo::Figure> recessive_lethal_figure(qo::FigureRequest& request);

std::optional<qo::Figure> hardy_weinberg_figure(qo::FigureRequest& request);
std::optional<qo::Figure> de_finetti_figure(qo::FigureRequest& request);
std::optional<qo::Figure> hw_exact_figure(qo::FigureRequest& request);

std::optional<qo::Figure> haplotype_table_figure(qo::FigureRequest& request);

}  // namespace orvane::figures
