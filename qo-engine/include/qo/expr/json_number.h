// Reading the decimal text of a JSON number as a double, for the readers of
// pack documents: a number counts only when its text reads as a finite value.
#pragma once

#include <optional>

#include "qo/json/json_value.h"

namespace qo {

// The value of a JSON number whose text reads as a finite double; none for
// any other JSON value, for a text that does not read, and for a magnitude
// beyond the double range ("1e400"). A text far below it ("1e-400") is 0.
std::optional<double> finite_json_number(const json::Value& value);

}  // namespace qo
