// The figure kit's smallest text pieces: escaping, cutting and counting.
//
//   xml_escape     the engine's svg_escape under the kit's name
//   truncate_text  at most N characters, the cut text ending in "..."
//   char_count     characters (Unicode scalar values) of a text
//   join           texts with a separator between them
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "qo/figures/figure_api.h"

namespace orvane::figkit {

// "&", "<", ">" and the double quote as entities; the apostrophe stays.
inline std::string xml_escape(std::string_view text) { return qo::svg_escape(text); }

std::size_t char_count(std::string_view text);

// Unlike the engine's shorten_text, keeps trailing blanks before the "..."
// and gives "..." alone for a limit below 3.
std::string truncate_text(std::string_view text, std::size_t limit);

// The separator goes only after text already joined: empty texts at the
// start add none.
std::string join(std::span<const std::string> texts, std::string_view separator = ", ");

}  // namespace orvane::figkit
