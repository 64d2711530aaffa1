// Numbers in a clause, in digits or English number words, with the unit
// that follows; and the short text a number takes in a set action.
#pragma once

#include <optional>
#include <string>

#include "intent/words.h"

namespace qorvel::intent {

struct NumberRead {
    std::string text;
    std::optional<std::string> unit;
    double value = 0;
    std::size_t used = 0;
};

std::optional<NumberRead> read_number_at(const Words& words, std::size_t count, std::size_t index);
std::string plan_number_text(double value);
std::optional<double> number_word_value(std::string_view text);
bool is_a_or_an(std::string_view text);
bool number_follows(const Words& words, std::size_t count, std::size_t index);

}  // namespace qorvel::intent
