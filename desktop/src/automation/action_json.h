// Reading a step given as JSON: a string holding the text form of an
// action, or an object {"action": name, ...arguments, "hold": s, "wait": b}.
#pragma once

#include <expected>
#include <string>

#include "automation/script.h"
#include "qo/json/json_value.h"

namespace qorvel {

std::expected<Step, std::string> parse_action_json(const qo::json::Value& value);

}  // namespace qorvel
