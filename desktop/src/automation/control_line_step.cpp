// One control line as a step.
#include "automation/control_line_step.h"

#include "automation/action_args.h"
#include "automation/action_json.h"
#include "automation/action_reader.h"
#include "qo/json/json_reader.h"

namespace qorvel {

std::expected<std::optional<Step>, std::string> read_control_line(std::string_view line) {
    const std::string_view trimmed = trim_blank(line);
    // Success without a step, which the caller can tell apart from an error.
    if (trimmed.empty()) return std::nullopt;
    // The first character alone decides: a line that opens like JSON but does not parse is
    // refused, not tried as text.
    if (trimmed.front() == '{' || trimmed.front() == '"') {
        auto json = qo::json::parse_json(trimmed);
        if (!json) return std::unexpected("not valid JSON: " + json.error().text());
        auto step = parse_action_json(*json);
        if (!step) return std::unexpected(std::move(step.error()));
        return std::optional<Step>(std::move(*step));
    }
    auto action = parse_action_text(trimmed);
    if (!action) return std::unexpected(std::move(action.error()));
    // The text form carries only the action, so the other members of the step get fixed values.
    return std::optional<Step>(Step{std::move(*action), std::nullopt, true});
}

}  // namespace qorvel
