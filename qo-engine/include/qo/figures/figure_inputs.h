// The figure API over one FigureRequest: reading the user's inputs by their
// declared types, reading the solved result, and extra solves under the
// request's limit of 400. Every reader answers none rather than failing.
//
//   solve_varied / solve_capability / solve_with_number   extra solves
//   read_input and its typed readers                        the user's inputs
//   result_number / result_number_list / result_text       the solved values
//   named_value_is_finite                                   a builder's own pairs
//   clone_inputs / clone_input_value                        deep copies
//   json_finite_number                                      a JSON number read
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qo/core/coerced_input.h"
#include "qo/figures/figure.h"
#include "qo/json/json_value.h"

namespace qo {

std::optional<SolveResult> solve_varied(FigureRequest& request, std::span<const ExtraInput> extras);
std::optional<SolveResult> solve_capability(FigureRequest& request, std::string_view key,
                                            std::span<const ExtraInput> extras);
std::optional<SolveResult> solve_with_number(FigureRequest& request, std::string_view name, double value);

std::optional<CoercedInput> read_input(const FigureRequest& request, std::string_view name);
std::optional<std::string> read_text_input(const FigureRequest& request, std::string_view name);
std::optional<std::vector<double>> read_number_list_input(const FigureRequest& request, std::string_view name);
std::optional<std::vector<std::vector<double>>> read_matrix_input(const FigureRequest& request,
                                                                  std::string_view name);

std::optional<double> result_number(const SolveResult& result, std::string_view name);
std::optional<std::vector<double>> result_number_list(std::span<const OutputValue> values, std::string_view name);
std::optional<std::string> result_text(std::span<const OutputValue> values, std::string_view name);
bool named_value_is_finite(std::span<const std::pair<std::string, double>> pairs, std::string_view name);

std::vector<NamedInput> clone_inputs(std::span<const NamedInput> inputs);
InputValue clone_input_value(const InputValue& value);

// The value of a JSON number whose text reads as a finite double; none for
// anything else (other kinds, unreadable or non-finite texts).
std::optional<double> json_finite_number(const json::Value& value);

}  // namespace qo
