// The phrases about the window as a whole: help, quit, home, navigation
// panel, theme, About box and version, screenshots, copy, close and back.
#pragma once

#include "intent/screen.h"
#include "intent/words.h"

namespace qorvel::intent {

// The families in cascade order; the first answer other than not mine wins.
// A screenshot of a named figure may refresh the screen's figure titles.
Recognition plan_window_phrase(const Words& words, Screen& screen);

bool any_word_matches(const Words& words, std::string_view text);

}  // namespace qorvel::intent
