// Sweep heat maps: one output of the capability over a grid of two inputs,
// one re-run of the model per cell, drawn as a heat table with the user's own
// values ringed. The grid builder, the three cell re-runs of the model's
// sweeps and the axis-value label texts.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qo/figures/figure_api.h"

namespace orvane::figkit {

// Row value, column value -> the cell's value, or none.
using SweepCell = std::function<std::optional<double>(double, double)>;
using SweepLabel = std::function<std::string(double)>;

// The grid with the value added unless an entry lies within 1e-9 of it, sorted.
std::vector<double> grid_with_value(std::span<const double> grid, double value);

// A figure of kind "heatmap", or none when fewer than two cells have a value.
std::optional<qo::Figure> sweep_heatmap(qo::FigureRequest& request, std::string_view title,
                                        std::span<const double> row_grid, std::span<const double> column_grid,
                                        const SweepCell& cell, const SweepLabel& row_label,
                                        const SweepLabel& column_label, std::string_view row_axis_label,
                                        std::string_view column_axis_label, std::string_view table_title,
                                        std::optional<std::pair<double, double>> current, std::string_view caption);

// Re-runs of the request's capability: "retained" with N = i = x and t = y
// (whole numbers); "FST" with p = [x, y]; "p_eq" with w_AA = x and w_aa = y.
std::optional<double> retained_cell(qo::FigureRequest& request, double x, double y);
std::optional<double> fst_cell(qo::FigureRequest& request, double x, double y);
std::optional<double> p_eq_cell(qo::FigureRequest& request, double x, double y);

// format_sig to 4 digits; "N " / "t " and the value as a whole number or to 6 digits.
std::string sig4_label(double v);
std::string n_label(double v);
std::string t_label(double v);

}  // namespace orvane::figkit
