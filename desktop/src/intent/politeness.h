// Politeness words stripped from a request, and the requests the program
// never carries out.
#pragma once

#include <optional>
#include <string>

#include "intent/words.h"

namespace qorvel::intent {

Words strip_politeness(Words words);
std::optional<std::string> refuse_request(const Words& words);

}  // namespace qorvel::intent
