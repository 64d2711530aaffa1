// Lists of numbers written in a question or recorded in a pack: "[1, 2, 3]",
// "(1, 2)", "[[1, 2], [3, 4]]", "[1, 2,]", "[+1, .5, 2.]", "[3 x 10^-6, 2]".
//
// The text is read as JSON first and, when that fails, by a lenient list
// reader. At most `max_list_items` items in any one array and three levels
// of brackets, so a hostile text cannot build a large value.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "qo/json/json_value.h"

namespace qo {

inline constexpr std::size_t max_list_items = 2000;
inline constexpr std::size_t max_list_levels = 3;

// A JSON array of numbers (or of such arrays); none for a bare number, a
// text that holds no list, and a list beyond the limits. "[]" reads.
std::optional<json::Value> read_number_list(std::string_view text);

}  // namespace qo
