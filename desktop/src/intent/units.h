// Unit words after a number, the scale of the units that convert, and the
// value and unit a set action gets for an input.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "intent/numbers.h"
#include "intent/screen.h"
#include "intent/words.h"

namespace qorvel::intent {

struct UnitRead {
    std::string symbol;
    std::size_t used = 1;
};

std::optional<UnitRead> read_unit_at(const Words& words, std::size_t count, std::size_t index);
std::optional<std::pair<std::string, double>> unit_scale(std::string_view symbol);

struct ValueAndUnit {
    std::string value;
    std::optional<std::string> unit;
};
std::variant<ValueAndUnit, std::string> set_value_and_unit(const InputField& input, const NumberRead& number);

}  // namespace qorvel::intent
