// The distance matrix a tree-building capability was given, drawn as a heat
// table with numbered rows and columns, optionally followed by one column of
// numbers the model returned for each row.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qo/figures/figure_api.h"

namespace orvane::figkit {

struct ReturnedColumn {
    std::string name;
    std::vector<double> values;  // one per row of the matrix
};

// A figure of kind "matrix" of the input "D"; none when D is missing, has
// more than 12 rows, or the returned column does not have one value a row.
std::optional<qo::Figure> matrix_inputs_figure(qo::FigureRequest& request, std::string_view title,
                                               const std::optional<ReturnedColumn>& returned,
                                               std::string_view table_title);

}  // namespace orvane::figkit
