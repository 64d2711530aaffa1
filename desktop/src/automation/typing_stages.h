// How long video texts take: the stages in which a typed text appears, and
// a caption's seconds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qorvel {

// At most 14 prefixes, cut after blanks (the space character), the last
// being the whole text.
std::vector<std::string> typing_prefixes(std::string_view text);

// The larger of 1 + words / 2.6 and 2.5.
float caption_seconds(std::string_view text);

}  // namespace qorvel
