// Numbers written with a power of ten: "3 x 10^-6", "2.5×10⁻³", "4*10**(+2)".
//
// A mantissa, a multiplication sign ("x", "X", "*", U+00D7, U+00B7, U+22C5),
// "10", and an integer power written after "^" or "**" (optionally in
// parentheses) or in superscript digits with an optional superscript sign.
// White space may stand around the sign and around "^" or "**". "10-6" with
// a plain minus is no power: it reads as a difference or a range.
//
// The value of such a number is the value of its decimal text with an
// exponent ("3e-6"), read by the caller's own number reader, so it is the
// correctly rounded double of the decimal, exactly as "3e-6" gives it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qo {

struct PowerOfTenTail {
    std::size_t length = 0;  // characters from the end of the mantissa to the end of the power
    std::string exponent;    // the power as a decimal text ("-6", "+3", "12"); empty when unreadable
};

// The "x 10^k" written from `start` of `text`, just after a mantissa; none
// when no multiplication sign, "10" and power mark ("^", "**" or a
// superscript) are written there. A tail whose power mark is written but
// whose power is not a whole number ("x 10^2.5", "x 10^", "x 10^(3") comes
// back with an empty exponent: the caller must not read the mantissa alone.
std::optional<PowerOfTenTail> power_of_ten_tail(std::u32string_view text, std::size_t start);

// The same read from a UTF-8 text at byte `start`; `length` counts bytes.
std::optional<PowerOfTenTail> power_of_ten_tail(std::string_view text, std::size_t start);

// The whole text (white space around it ignored) as one number with a power
// of ten, given back as its decimal text with an exponent: "3 x 10^-6" ->
// "3e-6", "-2.5×10³" -> "-2.5e3" (the mantissa's sign is ASCII, as in a
// plain number; the power's may be U+2212). None for any other text, a mantissa with
// its own exponent included.
std::optional<std::string> power_of_ten_decimal(std::string_view text);

}  // namespace qo
