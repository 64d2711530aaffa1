// parse_float: a text read as Python's float() reads it. White space
// (Unicode White_Space) at both ends is ignored; an optional "+" or "-";
// "inf", "infinity" or "nan" in any letter case, or a decimal number with an
// optional fraction and exponent, "_" accepted only between two digits.
// The double is the correctly rounded value; out-of-range magnitudes give an
// infinity or a zero, as Python does.
#pragma once

#include <optional>
#include <string_view>

namespace qo {

// The value, or nothing when the text is not a float literal.
std::optional<double> parse_float(std::string_view text);

}  // namespace qo
