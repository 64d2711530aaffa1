// Which input of the open capability a few words name: by symbol first,
// else by the words of its meaning.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "intent/screen.h"
#include "intent/words.h"

namespace qorvel::intent {

struct InputNotFound {};
struct InputAmbiguous {
    std::string message;
};
using InputMatch = std::variant<const InputField*, InputNotFound, InputAmbiguous>;

InputMatch find_named_input(const std::vector<InputField>& inputs, const Words& phrase);

}  // namespace qorvel::intent
