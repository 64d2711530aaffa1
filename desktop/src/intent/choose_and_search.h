// Choosing a reading or a search result by position, solving for an input,
// searching, and the ordinal reader the figure recogniser shares.
#pragma once

#include <cstdint>
#include <optional>

#include "intent/screen.h"
#include "intent/words.h"

namespace qorvel::intent {

Recognition plan_choose_reading(const Words& words, const Screen& screen);
Recognition plan_solve_for(const Words& words, const Screen& screen);
Recognition plan_search(const Words& words);
// A position written as an ordinal, "#N" or a marker word with a number;
// "last" is `count`.
std::optional<std::uint64_t> read_ordinal(const Words& words, std::uint64_t count);
// A whole decimal number: an optional "+", then only digits, within 64 bits.
std::optional<std::uint64_t> whole_number(std::string_view text);

}  // namespace qorvel::intent
