// The decimal number texts the question readers accept inside tuples and
// lists: an optional sign, digits with an optional point (".5", "2." and
// "2.5" all read), and an optional exponent with at least one digit.
#pragma once

#include <optional>
#include <string_view>

namespace qo::ask_text {

bool is_decimal_literal(std::string_view text);

// The correctly rounded value of a decimal literal; none for any other text.
std::optional<double> read_decimal(std::string_view text);

}  // namespace qo::ask_text
