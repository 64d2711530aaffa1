// The decimal number texts the question readers accept inside tuples and
// lists: an optional sign, digits with an optional point (".5", "2." and
// "2.5" all read), and an optional exponent with at least one digit.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qo::ask_text {

bool is_decimal_literal(std::string_view text);

// The correctly rounded value of a decimal literal; none for any other text.
std::optional<double> read_decimal(std::string_view text);

// A decimal literal times 10^power, written as a decimal literal: the point
// moved ("1.5", 3 -> "1500"; "250", -3 -> "0.25"), or the exponent changed
// when the text has one ("2e3", 3 -> "2e6"). The value read from it is the
// correctly rounded product, never one of two roundings.
std::string shifted_decimal(std::string_view text, int power);

// 1 minus a fraction written as the decimal `text` ("0.78" gives 0.22),
// computed on its digits, so the value is the decimal a user would write,
// not 1 - 0.78 in binary. None for a text with an exponent or a sign, above
// 1, or of too many digits.
std::optional<double> decimal_complement(std::string text);

}  // namespace qo::ask_text
