// A whole number as an integer input takes it: none for a number that is not
// whole or past 9e15, where a double no longer holds every integer (the cast
// would then be undefined).
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "qo/core/input_value.h"

namespace qo {

inline constexpr double max_integer_input = 9e15;

inline std::optional<InputValue> integer_value(double v) {
    if (!std::isfinite(v) || v != std::floor(v) || std::fabs(v) > max_integer_input) return std::nullopt;
    return InputValue(InputValue::Integer{static_cast<std::int64_t>(v)});
}

}  // namespace qo
