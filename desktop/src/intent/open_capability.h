// Opening a subject model or a capability named in a clause.
#pragma once

#include <string>
#include <vector>

#include "intent/screen.h"
#include "intent/words.h"

namespace qorvel::intent {

Recognition plan_open(const Words& words, const std::vector<std::string>& symbol_words);

}  // namespace qorvel::intent
