// One control line as a step: a blank line is none, a line opening with "{"
// or "\"" is a JSON step, any other line the text form of an action. A line
// that reads as neither gives the message the runner reports for it.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "automation/script.h"

namespace qorvel {

std::expected<std::optional<Step>, std::string> read_control_line(std::string_view line);

}  // namespace qorvel
