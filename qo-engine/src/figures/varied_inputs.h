// Choosing the inputs worth varying: candidates from the request's inputs,
// each probed a little under the budget, kept when the answer moves, ranked
// by how strongly it reacts.
#pragma once

#include <vector>

#include "figures/figure_context.h"
#include "figures/sample_budget.h"

namespace qo {

std::vector<VariedInput> choose_varied_inputs(const FigureContext& context, SampleBudget& budget);

// The candidates before the budget's count cap and any probing, in order.
std::vector<VariedInput> varied_input_candidates(const FigureContext& context);

}  // namespace qo
