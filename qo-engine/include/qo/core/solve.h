// The solve entry: the one way anything computes a capability of a loaded
// Pack. A capability key, the inputs as named values in the caller's order
// and an optional target always give a SolveResult; every refusal, missing
// input and internal defect becomes an outcome code with a sentence.
//
//   solve    key -> a procedure (solve_procedure) or a formula (solve_formula),
//            else INVALID_INPUT "unknown capability '<key>'"
//
// Nothing is kept between calls: the pack is only read, so any thread may
// solve against the same pack at once. A native procedure runs on the
// calling thread, under that thread's work limit.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "qo/core/input_value.h"
#include "qo/core/solve_result.h"

namespace qo {

struct Pack;

// The procedure road ignores the target; the formula road may use it.
SolveResult solve(const Pack& pack, std::string_view key, std::span<const NamedInput> inputs,
                  std::optional<std::string_view> target = std::nullopt);

}  // namespace qo
