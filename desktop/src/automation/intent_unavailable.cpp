// The planner of a build without intent planning: every sentence is refused.
#include "automation/intent_plan.h"

namespace qorvel {

std::expected<Plan, std::string> recognize_intent(std::string_view, const qo::json::Value&) {
    return std::unexpected(std::string(kPlanningUnavailable));
}

}  // namespace qorvel
