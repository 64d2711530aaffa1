// The builders of the pedigree and cross figures.
#pragma once

#include <optional>

#include "qo/figures/figure_api.h"

namespace orvane::figures {

// The coefficient of X for five kinds of related parents, beside the given pedigree.
std::optional<qo::Figure> relatives_inbreeding_figure(qo::FigureRequest& request);
// The given pedigree by generation, the individual and its parents' shared ancestors marked.
std::optional<qo::Figure> pedigree_figure(qo::FigureRequest& request);

// Every offspring genotype's probability, one re-run each.
std::optional<qo::Figure> cross_genotype_figure(qo::FigureRequest& request);
// The Punnett square with the asked genotype shaded.
std::optional<qo::Figure> cross_punnett_figure(qo::FigureRequest& request);
// The Punnett square shaded by phenotype class.
std::optional<qo::Figure> cross_phenotype_figure(qo::FigureRequest& request);

}  // namespace orvane::figures
