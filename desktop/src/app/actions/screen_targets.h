// Which registered widget of the last drawn frame an action works on: the
// id the video pointer glides to. None when the kind has no widget or the
// last frame did not register it.
#pragma once

#include <optional>
#include <string>

#include "app/app.h"

namespace qorvel {

std::optional<std::string> target_rect(const App& app, const Action& action);

// The open page's input of that name, ASCII case ignored, as the page
// spells it.
std::optional<std::string> find_input_by_name(const App& app, std::string_view input);

}  // namespace qorvel
