// The dynamic-programming table of the alignment capabilities and the edit
// distance: the model's answer for every pair of prefixes, the returned
// answer ringed and, where the step costs are known, one optimal path.
#pragma once

#include <optional>
#include <string_view>

#include "qo/figures/figure_api.h"

namespace orvane::figures {

enum class AlignmentTableMode { EditDistance = 0, GlobalLinear = 1, GlobalAffine = 2, Semiglobal = 3, Local = 4 };

std::optional<qo::Figure> alignment_table_figure(qo::FigureRequest& request, AlignmentTableMode mode,
                                                 std::string_view title, std::string_view caption_name);

// The provider's slot: the mode, title and caption name of the request's key.
std::optional<qo::Figure> alignment_figure(qo::FigureRequest& request);

}  // namespace orvane::figures
