// Reading a script file's text: a JSON array of steps, or an object with
// the window settings ("size", "theme", "renderer", "scale"), "narration",
// "record" and the "steps" list. A string step whose first non-blank
// character is "#" is a comment. The first failure ends the reading.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "automation/script.h"

namespace qorvel {

std::expected<Script, std::string> parse_script(std::string_view text);

}  // namespace qorvel
