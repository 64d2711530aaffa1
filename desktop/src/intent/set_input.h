// Setting one input of the open capability to a number, a text or an option.
#pragma once

#include <optional>
#include <string>

#include "intent/screen.h"
#include "intent/words.h"

namespace qorvel::intent {

Recognition plan_set_input(const Words& words, const Screen& screen);
std::optional<std::string> option_from_words(const InputField& input, const Words& words);
bool looks_like_symbol(const Words& words);
std::string join_symbols(const std::vector<InputField>& inputs);
Words name_words(const Words& words);

}  // namespace qorvel::intent
