// The heat grid of the engine's matrix figures: square cells shaded by sign
// and size, values written when the grid is small, thinned-out labels.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qo {

// A NaN or infinite value is a missing cell. `rows` holds at least one row.
std::string heat_grid(std::span<const std::vector<double>> rows, std::span<const std::string> row_labels,
                      std::span<const std::string> column_labels, std::string_view note);

}  // namespace qo
