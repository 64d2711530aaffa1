// The check every typeset formula tree passes before the window lays it out.
// A tree is a JSON array: a tag ("g", "i", "_", "f", ...) and its arguments.
// `check_math_node` walks it depth first, left to right, and stops at the
// first malformed node, naming it in a short text ("g: row", "s: em",
// "not a node: 5", "unknown node ^ with 3 arguments").
#pragma once

#include <expected>
#include <string>

#include "qo/json/json_value.h"

namespace qorvel {

using MathCheck = std::expected<void, std::string>;

MathCheck check_math_node(const qo::json::Value& node);

}  // namespace qorvel
