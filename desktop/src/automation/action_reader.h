// Reading the text form of an action: a first word naming the kind (any
// ASCII case), then its arguments ("set S 2.5", "wait 2s", "open orvane/bio_gc_content").
// The words are listed in docs/DESKTOP_AUTOMATION.md.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "automation/action.h"

namespace qorvel {

std::expected<Action, std::string> parse_action_text(std::string_view text);

}  // namespace qorvel
