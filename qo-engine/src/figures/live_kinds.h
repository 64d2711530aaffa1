// The engine's live figure kinds, as the dispatcher calls them. Each gives a
// draft or nothing; none fails, and the sampling ones solve only through the
// budget.
//
//   choice_bars_figure    one bar per choice of a boolean or choice input
//   truth_table_figure    every assignment of true and false
//   punnett_figures       genotype bars and a genotype heat map
//   network_figure        an edge list as a graph
//   points_figure         vectors in the plane, or two-column data
//   roots_figure          complex outputs in the complex plane
//   series_figure         list outputs over a rising list or their entries
//   matrix_figure         a matrix output as a heat grid
//   object_bars_figure    an output of named numbers as bars
//   letter_shift_figure   how far each letter of a text moved
//   prefix_figure         the answer over prefixes of one or two texts
//   decision_figure       a category answer over two inputs
//   side_by_side_figure   the plain number answers of one unit
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "figures/figure_context.h"
#include "figures/live_figure.h"
#include "figures/sample_budget.h"

namespace qo {

std::optional<FigureDraft> choice_bars_figure(SampleBudget& budget, const FigureContext& context);
std::optional<FigureDraft> truth_table_figure(const FigureContext& context, SampleBudget& budget);
std::vector<std::optional<FigureDraft>> punnett_figures(const FigureContext& context, SampleBudget& budget);
std::optional<FigureDraft> network_figure(const FigureContext& context);
std::optional<FigureDraft> points_figure(const FigureContext& context);
std::optional<FigureDraft> roots_figure(SampleBudget& budget, const FigureContext& context,
                                        const VariedInput* varied);
std::optional<FigureDraft> series_figure(const FigureContext& context);
std::optional<FigureDraft> matrix_figure(const FigureContext& context);
std::optional<FigureDraft> object_bars_figure(const FigureContext& context, std::size_t min_members);
std::optional<FigureDraft> letter_shift_figure(const FigureContext& context);
std::optional<FigureDraft> prefix_figure(SampleBudget& budget, const FigureContext& context);
std::optional<FigureDraft> decision_figure(SampleBudget& budget, const FigureContext& context, const VariedInput& x,
                                           const VariedInput& y);
std::optional<FigureDraft> side_by_side_figure(const FigureContext& context, std::size_t least_group);

}  // namespace qo
