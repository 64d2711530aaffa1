// Digit runs joined by tight commas that may be decimals written with a
// comma: "0,1,0,9" halves into 0,1 and 0,9, two fractions, as well as it
// reads as four whole numbers.
#pragma once

#include <string>
#include <string_view>

namespace qo::ask_text {

// Whether a tight comma run ("0,5,0,8,0,3") holds an even count of at least
// four items and halves into pairs each a lone 0, a comma and digits not all
// 0: fractions below one written with decimal commas.
bool halves_into_fractions(std::u32string_view run);

// Whether the text writes such a run anywhere outside brackets, away from a
// decimal point: its tight comma runs of an even count may all be decimals.
bool writes_decimal_commas(std::u32string_view text);

// Whether a number text of digits and tight commas, an even count of items
// none of them after the first three digits long ("0,5", "0,1,2,5"), may be
// decimals written with commas rather than a grouped number.
bool may_hold_decimal_commas(std::string_view text);

}  // namespace qo::ask_text
