// The seam to the intent planner: one English sentence and the screen-state
// snapshot become a `Plan` of actions, or a refusal meant for the user.
#pragma once

#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/action.h"
#include "qo/json/json_value.h"

namespace qorvel {

struct Plan {
    std::vector<Action> actions;
    std::optional<std::string> say;
};

using IntentPlanner = std::function<std::expected<Plan, std::string>(std::string_view sentence, const qo::json::Value& state)>;

// The planner of this build.
std::expected<Plan, std::string> recognize_intent(std::string_view sentence, const qo::json::Value& state);

}  // namespace qorvel
