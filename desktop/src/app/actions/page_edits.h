// Editing a capability page's inputs on behalf of actions: "set" (one input
// by name, with or without a unit), "find" (the quantity to solve for) and
// "reset" (the worked example again). Errors are the texts the actions
// report.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "app/view.h"

namespace qorvel {

// "set": every failure changes nothing (a unit given to an input without
// one is refused before the number is written).
std::expected<void, std::string> set_page_input(CapabilityPage& page, std::string_view input,
                                                std::string_view value, const std::optional<std::string>& unit);

std::expected<void, std::string> find_page_symbol(CapabilityPage& page, std::string_view symbol);

// Every input's value and unit become the worked example's, and the target
// the example's target.
void reset_inputs_to_example(CapabilityPage& page);

}  // namespace qorvel
