// Compute, reset, the capability page's tabs, waiting, resizing and scrolling.
#pragma once

#include "intent/screen.h"
#include "intent/words.h"

namespace qorvel::intent {

Recognition plan_compute_or_reset(const Words& words, std::string_view view);
Recognition plan_tab(const Words& words, const Screen& screen);
Recognition plan_wait(const Words& words);
Recognition plan_resize(const Words& words);
Recognition plan_scroll(const Words& words, std::string_view view);

}  // namespace qorvel::intent
