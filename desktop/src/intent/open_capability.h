// Opening a subject model or a capability named in a clause.
#pragma once

#include <string>
#include <vector>

#include "intent/screen.h"
#include "intent/words.h"

namespace qorvel::intent {

Recognition plan_open(const Words& words, const std::vector<std::string>& symbol_words);
// "open the Hill plot": an open verb with words that name another capability
// opens it, figure word and all, unless they name a figure by its position.
Recognition plan_open_named_like_figure(const Words& words, const std::vector<std::string>& symbol_words,
                                        const Screen& screen);

}  // namespace qorvel::intent
