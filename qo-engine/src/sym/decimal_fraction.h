// Exact reading of a number text ("3/4", "-0.125", "1.5e-3") as a BigRational,
// never through a double. Used for number literals of maths texts and for the
// Fraction constructor given a text.
#pragma once

#include <string_view>

#include "qo/py/errors.h"
#include "qo/sym/big_rational.h"

namespace qo {

// White space (Unicode White_Space) at both ends is ignored; one optional sign;
// then "n/d" with ASCII digit runs, or digits with an optional point and an
// optional exponent. Fails with Value "Invalid literal for Fraction: '...'"
// (the text as given), ZeroDivision for a zero denominator, or Unsupported
// "a decimal exponent beyond 100000" when the effective exponent leaves
// -100000..100000.
Result<BigRational> parse_decimal_fraction(std::string_view text);

}  // namespace qo
