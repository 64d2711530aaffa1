// The formula road of the solve entry: a capability that is one of the
// pack's formulas, solved by the engine itself for its target.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "qo/core/input_value.h"
#include "qo/core/solve_result.h"

namespace qo {

struct Pack;
struct Formula;

// Entered from solve once the key names a formula and no procedure; `key` is
// the capability key as the caller gave it.
SolveResult solve_formula(const Pack& pack, const Formula& formula, std::string_view key,
                          std::span<const NamedInput> inputs, std::optional<std::string_view> target);

}  // namespace qo
