// The values a sweep visits and the names a swept input is shown under.
//
//   sweep_range       (low, high) around the user's value
//   sweep_values      the candidate values, the user's value always among them
//   sample_order      0, n - 1, then midpoints breadth first
//   varied_input_name "k", "v[2]", "M[1,2]", "the number in s"
//   sweep_x_label     the x-axis label of a sweep
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "figures/figure_context.h"

namespace qo {

std::pair<double, double> sweep_range(const VariedInput& input);
std::vector<double> sweep_values(const VariedInput& input, std::size_t n);
std::vector<std::size_t> sample_order(std::size_t n);
std::string varied_input_name(const VariedInput& input);
std::string sweep_x_label(const VariedInput& input);

// |a - b| within max(|b|, 1e-300) * 1e-12: the same value as the user's b.
bool near_value(double a, double b);

}  // namespace qo
