// The AskResult: the JSON answer to a typed question, with its keys in a
// fixed order.
//
//   outcome_result    {"outcome", "capability": null, "inputs": {}, "target": null, "message"}
//   build_answer      a reading -> the capability's result, solved through
//                     `solve` when the reading is complete, else NEEDS_INPUT
//   alternatives_json the capabilities to choose from
//   capability_info   a key's (name, "formula" | "procedure"), or ("", "")
//   remove_answer     drops "answer" (always the last key)
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ask/candidate_reading.h"
#include "qo/core/outcome.h"
#include "qo/json/json_value.h"
#include "qo/pack/pack.h"

namespace qo {

json::Value outcome_result(Outcome outcome, std::string_view message);

// `how` is "reader" or "form".
json::Value build_answer(const Pack& pack, const CandidateReading& reading, std::string_view how,
                         std::vector<json::Value> alternatives);

std::vector<json::Value> alternatives_json(const Pack& pack, std::span<const std::string> keys);

std::pair<std::string, std::string> capability_info(const Pack& pack, std::string_view key);

json::Value remove_answer(json::Value& result);

}  // namespace qo
