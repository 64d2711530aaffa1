// A text as a quoted literal for diagnostics: between double quotes, with a
// backslash before a double quote or a backslash, \t \r \n \0 for those
// characters and \u{hex} for any other control or non-printable character.
#pragma once

#include <string>
#include <string_view>

namespace orvane {

std::string quoted_text(std::string_view text);

}  // namespace orvane
