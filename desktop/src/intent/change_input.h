// Changing an input from its value on screen: "double RC", "make R1 a bit
// smaller", "increase VCC by 10%", "subtract 2 V from VCC".
#pragma once

#include <string>
#include <variant>

#include "intent/numbers.h"
#include "intent/screen.h"
#include "intent/words.h"

namespace qorvel::intent {

Recognition plan_change_input(const Words& words, std::size_t count, const Screen& screen);
// The number in the input's unit, or a message when the units do not meet.
std::variant<double, std::string> convert_to_input_unit(const InputField& input, const NumberRead& number);
Refusal zero_division_refusal();
// The value text of a new value: a saturated whole number for an integer
// input, the short number text otherwise.
std::string changed_value_text(const InputField& input, double value);

}  // namespace qorvel::intent
