// The results the formula road builds once it has solved, or failed to
// solve, for its target. Not part of the module's surface: callers use
// core/solve.h.
//
//   FormulaRoadState         what the road has read and filled in so far
//   formula_failure_result   a refusal of the formula solver, as a sentence
//   cancellation_result      a value whose digits cancellation has eaten
//   formula_solved_result    the checked value, or the withheld one
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/checks.h"
#include "qo/core/solve_result.h"
#include "core/unknown_result.h"

namespace qo {

struct Pack;
struct Formula;

namespace solve_detail {

struct FormulaRoadState {
    Bindings bindings;                     // symbol -> SI value
    std::vector<std::string> given_order;  // first bound first: inputs, then defaults
    InputTexts texts;                      // symbol -> text shown for it
    std::vector<std::string> assumptions;
};

// AMBIGUOUS for several values, OUT_OF_SCOPE for a value beyond range or
// without any certain digit, INVALID_INPUT otherwise; "<formula name>: <text>".
SolveResult formula_failure_result(const Pack& pack, const Formula& formula, const std::string& target,
                                   const UnknownResult& failure, const FormulaRoadState& state);

// OUT_OF_SCOPE naming how many significant digits of the value survive.
SolveResult cancellation_result(const Pack& pack, const Formula& formula, const std::string& target, double value,
                                double relative_uncertainty, const FormulaRoadState& state);

// SOLVED with the value when `passed`, else INTERNAL_ERROR withholding it;
// both with the formula's name, equation, assumptions and inputs used.
SolveResult formula_solved_result(const Pack& pack, const Formula& formula, const std::string& target, double value,
                                  bool passed, const FormulaRoadState& state);

}  // namespace solve_detail
}  // namespace qo
