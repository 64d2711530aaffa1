// The builders of the tree figures.
#pragma once

#include <optional>

#include "qo/figures/figure_api.h"

namespace orvane::figures {

// The UPGMA input matrix, with the returned root height in its caption.
std::optional<qo::Figure> upgma_matrix_figure(qo::FigureRequest& request);
std::optional<qo::Figure> upgma_tree_figure(qo::FigureRequest& request);

std::optional<qo::Figure> nj_matrices_figure(qo::FigureRequest& request);
std::optional<qo::Figure> nj_tree_figure(qo::FigureRequest& request);

std::optional<qo::Figure> fitch_figure(qo::FigureRequest& request);
std::optional<qo::Figure> robinson_foulds_figure(qo::FigureRequest& request);

std::optional<qo::Figure> faith_pairs_figure(qo::FigureRequest& request);
std::optional<qo::Figure> faith_tree_figure(qo::FigureRequest& request);

}  // namespace orvane::figures
