// Pieces of the field plot of the effective size over breeding males and
// females: the values along each side, one re-run per cell, the grid of
// results, axis labels from the capability's declarations, and the placing
// and ordering of labels.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/figkit/point_helpers.h"
#include "qo/figures/figure_api.h"

namespace orvane::figkit {

// Rows over the first input's values (N_m), cells over the second's (N_f);
// a missing cell is a run that gave no Ne.
using FieldGrid = std::vector<std::vector<std::optional<double>>>;

// n values from lo to hi; with `integer` the whole numbers between them, at
// most n, evenly picked (possibly fewer, possibly none).
std::vector<double> axis_grid(double lo, double hi, std::size_t n, bool integer);
// One re-run with N_m = m and N_f = f (whole numbers where declared
// "integer"); the run's finite "Ne", or none.
std::optional<double> solve_field_cell(qo::FigureRequest& request, double m, double f);
std::vector<double> collect_field_values(const FieldGrid& grid);
bool has_blank_cell(const FieldGrid& grid);

// "number of males that breed, N_m", with " (unit)" when the kind has one.
std::string input_axis_label(const qo::FigureRequest& request, std::string_view name);
// The declared meaning of an input (else an output) without its " (e.g."
// and " (optional" tails; the name when nothing is left.
std::string short_meaning(const qo::FigureRequest& request, std::string_view name);
std::vector<std::string> sig_texts(const std::vector<double>& values);
// Where a text beside x + offset starts so that it ends by x 516.
double label_start_x(double x, double offset, std::string_view text);
// Nearest to the reference first; equal distances keep their order.
void sort_by_distance(std::vector<Point>& points, Point reference);

}  // namespace orvane::figkit
