// White space as the unit reader sees it: Unicode White_Space, so a
// no-break or thin space pasted between a number's unit parts reads like " ".
#pragma once

#include <string_view>

namespace qo::detail {

bool is_unit_white_space(char32_t c);

// The text without white space at either end (valid UTF-8 in and out).
std::string_view trim_unit_white_space(std::string_view text);

}  // namespace qo::detail
