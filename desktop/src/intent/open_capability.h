// Opening a subject model or a capability named in a clause.
#pragma once

#include <string>
#include <vector>

#include "intent/screen.h"
#include "intent/words.h"

namespace qorvel::intent {

Recognition plan_open(const Words& words, const std::vector<std::string>& symbol_words);
// "open the Hill plot": an open verb with words that name a capability opens
// it, figure word and all, unless the words name a figure on screen.
Recognition plan_open_named_like_figure(const Words& words, const std::vector<std::string>& symbol_words,
                                        Screen& screen);

}  // namespace qorvel::intent
