// Numbers written with a power of ten: "3 x 10^-6", "2.5×10⁻³", "4*10**(+2)",
// and bare powers "10^-6", "10⁻⁶".
//
// A mantissa, a multiplication sign ("x", "X", "*", U+00D7, U+00B7, U+22C5),
// "10", and an integer power written after "^" or "**" (optionally in
// parentheses) or in superscript digits with an optional superscript sign.
// White space may stand around the sign, around "^" or "**" and before
// superscripts ("3 x 10 ⁻⁶"), as coercion, which drops it, reads them. A bare "10"
// with such a power is the number 1eN. "10-6" with a plain minus is no
// power: it reads as a difference or a range.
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
    std::size_t length = 0;  // characters from the end of the number to the end of the power
    std::string exponent;    // the power as a decimal text ("-6", "+3", "12"); empty when unreadable
    bool bare = false;       // the number was the base "10" itself ("10^-6"), not a mantissa
};

// The power of ten written from `start` of `text`, just after the number
// text `number`: "x 10^k" after a mantissa, or, when `number` is a bare "10"
// (signed or not), the power "^k", "**k" or "⁻ᵏ" alone. None when no such
// power is written there ("3 x 10 plates", "10-6", and "10^x", a formula). A tail whose power is not a whole number
// ("x 10^2.5", "x 10^", "10^(3") comes back with an empty exponent: the
// caller must not read the number alone.
std::optional<PowerOfTenTail> power_of_ten_tail(std::string_view number, std::u32string_view text,
                                                std::size_t start);

// The same read from a UTF-8 text at byte `start`; `length` counts bytes.
std::optional<PowerOfTenTail> power_of_ten_tail(std::string_view number, std::string_view text,
                                                std::size_t start);

// The decimal text with an exponent that `number` and its tail stand for:
// "3" and "x 10^-6" -> "3e-6", "-10" and "^-6" -> "-1e-6". None when the
// power is not whole or `number` has an exponent of its own ("3e2 x 10^3").
std::optional<std::string> power_of_ten_number(std::string_view number, const PowerOfTenTail& tail);

// The whole text (white space around it ignored) as one number with a power
// of ten, given back as its decimal text with an exponent: "3 x 10^-6" ->
// "3e-6", "-2.5×10³" -> "-2.5e3", "10⁻⁶" -> "1e-6" (the mantissa's sign is
// ASCII, as in a plain number; the power's may be U+2212). None for any other
// text, a mantissa with its own exponent included.
std::optional<std::string> power_of_ten_decimal(std::string_view text);

}  // namespace qo
