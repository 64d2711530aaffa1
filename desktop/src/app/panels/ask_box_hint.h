// The ask box's hint as it fits a narrow window: about 7.4 points a
// character at the box's text size, less room for the caret and padding.
#pragma once

#include <string>
#include <string_view>

namespace qorvel {

// The character limit of the hint in a text column `column_width` points
// wide (narrow windows only).
std::size_t ask_hint_limit(float column_width);

// The hint unchanged, or in a narrow window cut to the limit (trailing white
// space removed) with "…" after it.
std::string ask_box_hint(std::string_view hint, float column_width, bool narrow);

}  // namespace qorvel
