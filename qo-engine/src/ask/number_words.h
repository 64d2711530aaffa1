// Numbers written in words with a magnitude ("ten thousand", "twelve
// hundred", "two million", "a thousand", "half a million",
// "twenty-five thousand") read as one Number token of that value, as "2
// thousand" does; so does a decimal spoken with "point" ("seven point
// four"). A phrase this rule does not read whole ("two hundred and
// fifty", "twenty five thousand") is one number of no value, asked back
// about, never a part of it read as the count.
#pragma once

#include <optional>
#include <vector>

#include "qo/ask/token.h"

namespace qo {

std::vector<Token> read_number_words(std::vector<Token> tokens);

// The count a Word token writes below a hundred ("ten", "ninety",
// "twenty-five"); none for any other token.
std::optional<int> count_in_words(const Token& token);

}  // namespace qo
