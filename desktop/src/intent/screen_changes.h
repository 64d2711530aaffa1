// How the planner's picture of the window changes as planned actions run,
// so that a later clause sees what an earlier one leaves on screen.
#pragma once

#include <string_view>

#include "intent/screen.h"

namespace qorvel::intent {

// The window as it will look once a capability is open; runs on the window
// thread (it reads the model's manifest and pack).
void plan_state_open_capability(Screen& screen, std::string_view model, std::string_view capability);

// When inputs changed since the titles were read: the titles of the figures
// the open capability draws for the screen's input values. Solves the
// capability on the calling thread, once for each set of input values the
// screen meets (they are kept in it); no picture is drawn.
void figure_titles(Screen& screen);

void apply_action(Screen& screen, const Action& action);

}  // namespace qorvel::intent
