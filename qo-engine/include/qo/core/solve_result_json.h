// The JSON form of a SolveResult: one compact object with the keys outcome,
// message, value, unit (always written; null when absent), then solved_for,
// si, values, target, phrase, assumptions, name and equation (each left out
// when absent or empty). The inputs used are never written.
#pragma once

#include <string>

#include "qo/core/solve_result.h"
#include "qo/json/json_value.h"

namespace qo {

// An outcome as its JSON code text, as every reply writes it.
json::Value outcome_json(Outcome outcome);

json::Value solve_result_json_value(const SolveResult& result);

// The compact text of solve_result_json_value.
std::string solve_result_json(const SolveResult& result);

}  // namespace qo
