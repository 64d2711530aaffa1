// A solved result as the engine figures read it, and the short texts made
// from its values.
//
//   ResultRow / OutputRef   one named value; a whole output or a list entry
//   result_rows             the rows of a solved result
//   json_number_list        finite numbers, or none
//   json_matrix             1 to 40 rows of 1 to 40 finite numbers, or none
//   short_value_text        yes/no or a short string
//   value_line              "x = 12.35 mol" and its kin
//   complex_of_json / complex_text
//   value_label / series_label / output_ref_name
//   inputs_with_text        one input's value replaced by a text
//   sample_lines            "name: value" or "name: no answer"
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qo/core/input_value.h"
#include "qo/core/solve_result.h"
#include "qo/json/json_value.h"

namespace qo {

struct Pack;

struct ResultRow {
    std::string name;
    std::string unit;
    std::string meaning;
    json::Value value;
};

struct OutputRef {
    std::string name;
    std::optional<std::size_t> entry;  // zero-based entry of a list output
    friend bool operator==(const OutputRef&, const OutputRef&) = default;
};

struct Complex {
    double re = 0;
    double im = 0;
};

std::vector<ResultRow> result_rows(const Pack& pack, std::string_view key, const SolveResult& result);
std::optional<std::vector<double>> json_number_list(std::span<const json::Value> items);
std::optional<std::vector<std::vector<double>>> json_matrix(const json::Value& value);
std::optional<std::string> short_value_text(const json::Value& value);
std::optional<std::string> value_line(const ResultRow& row);
std::optional<Complex> complex_of_json(const json::Value& value);
std::string complex_text(Complex z);
std::string value_label(std::span<const ResultRow> rows, std::string_view name);
std::string series_label(std::span<const ResultRow> rows, const OutputRef& output);
std::string output_ref_name(const OutputRef& output);
std::vector<NamedInput> inputs_with_text(std::span<const NamedInput> inputs, std::string_view name,
                                         std::string_view text);
std::vector<std::string> sample_lines(std::span<const std::string> names,
                                      std::span<const std::optional<double>> values);

// The first row of that name, or null.
const ResultRow* find_row(std::span<const ResultRow> rows, std::string_view name);

}  // namespace qo
