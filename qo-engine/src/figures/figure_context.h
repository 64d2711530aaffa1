// The shared reading of a solved answer that every engine figure kind gets.
//
//   DeclaredInput          one declared input of the capability
//   VariedInput            one input (or list element, or number in a text)
//                          that a figure varies
//   FigureContext          rows, answer group, note line, declared inputs
//   build_figure_context   from the solved record; none without rows
//   inputs_with_number     the request inputs with the varied one set to x
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qo/core/coerced_input.h"
#include "qo/core/input_value.h"
#include "figures/figure_rows.h"

namespace qo {

struct Pack;
struct InputSpec;

struct DeclaredInput {
    std::string name;
    std::string label;
    std::string type;  // an empty declared type reads "number"
    std::string unit;
    std::vector<std::string> choices;
    std::optional<double> lower;
    std::optional<double> upper;
    const InputSpec* spec = nullptr;  // the pack's declaration; none for a formula's quantity
};

struct VariedElement {
    std::size_t index = 0;
    std::vector<double> base;
    bool matrix = false;
    std::size_t row_length = 0;
};

struct NumberTemplate {
    std::string text;
    std::size_t start = 0;
    std::size_t end = 0;
};

struct VariedInput {
    std::string name;
    std::string label;
    std::optional<VariedElement> element;
    std::string unit;
    double value = 0;
    bool integer = false;
    std::optional<NumberTemplate> number_template;
    std::optional<double> lower;
    std::optional<double> upper;
    std::vector<OutputRef> outputs;
    std::optional<std::string> text_output;
    std::optional<double> step;
    std::optional<std::vector<double>> explicit_values;
    bool symmetric = false;
    bool logarithmic = false;
    bool probing = false;
};

struct FigureContext {
    std::string primary;
    std::vector<ResultRow> rows;
    std::vector<OutputRef> plotted;
    std::string note;
    std::vector<DeclaredInput> declared;
    std::optional<std::string> text_output;
    std::span<const NamedInput> inputs;
};

std::optional<FigureContext> build_figure_context(const Pack& pack, std::string_view key,
                                                  std::span<const NamedInput> inputs, const SolveResult& solved);
std::vector<DeclaredInput> declared_inputs(const Pack& pack, std::string_view key);
std::vector<NamedInput> inputs_with_number(std::span<const NamedInput> inputs, const VariedInput& varied, double x);
const DeclaredInput* find_declared(std::span<const DeclaredInput> declared, std::string_view name);
// A request input read by its declaration; none without one or when it does
// not read.
std::optional<CoercedInput> coerce_declared(std::span<const DeclaredInput> declared, const NamedInput& input);

}  // namespace qo
