// A matrix of optional numbers drawn as a table of shaded square cells: the
// colour tells the sign, the opacity the size against the largest magnitude,
// and each cell shows its value. Rows and columns carry headers; one cell may
// be ringed and a path of cells outlined.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::figkit {

using HeatRow = std::vector<std::optional<double>>;
using CellIndex = std::pair<std::size_t, std::size_t>;  // row, column

struct HeatTable {
    std::string svg;
    double height = 100;  // from the top of the figure to below the table
};

// The layout's column count is the first row's length. A missing cell is an
// outlined box, or nothing under an empty column label (a spacer column).
HeatTable heat_table(std::span<const HeatRow> rows, std::span<const std::string> row_labels,
                     std::span<const std::string> column_labels, std::string_view row_axis_label,
                     std::string_view column_axis_label, std::string_view title, std::optional<CellIndex> ring,
                     std::span<const CellIndex> path, unsigned digits);

// A cell's text: whole values below 1e9 as integers, else format_sig to
// `digits`, or to 2 when that is longer than `limit` characters.
std::string heat_value_text(double v, unsigned digits, std::size_t limit);

}  // namespace orvane::figkit
