// Small readers of the figure dispatcher and the logic-text readers.
//
//   read_quantity_text       "12.5 mM" -> (12.5, "mM"), none for expressions
//   sweep_candidate_allowed  keeps graph-node numbers out of numeric sweeps
//   output_ref_number        the finite number an OutputRef names
//   read_assignments         "a = 1, b = false; c: T"
//   read_formula             "(p and not q) -> r", "A ∧ B ⊕ C"
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "figures/figure_context.h"

namespace qo {

std::optional<std::pair<double, std::string>> read_quantity_text(std::string_view text);
bool sweep_candidate_allowed(std::span<const std::string> node_names, std::span<const DeclaredInput> declared,
                             const VariedInput& varied);
std::optional<double> output_ref_number(std::span<const ResultRow> rows, const OutputRef& output);

struct LogicAssignment {
    std::string name;
    std::size_t value_start = 0;
    std::size_t value_end = 0;
};

struct VariableUse {
    std::size_t start = 0;
    std::size_t end = 0;
    std::string name;
};

struct FormulaReading {
    std::vector<std::string> variables;  // sorted byte-wise, 1 to 6
    std::vector<VariableUse> uses;       // in text order
};

std::optional<std::vector<LogicAssignment>> read_assignments(std::string_view text);
std::optional<FormulaReading> read_formula(std::string_view text);

}  // namespace qo
