// The sequence figures' one reader of a sequence input: its letters, ASCII
// letters upper-cased, everything else dropped.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "qo/figures/figure_api.h"

namespace orvane::figures {

// The alphabetic characters of the named text input, a to z upper-cased;
// none when the input is missing or not a text, or when no letter or more
// than max_letters letters remain.
std::optional<std::u32string> read_sequence(const qo::FigureRequest& request, std::string_view name,
                                            std::size_t max_letters);

// The letters as one UTF-8 text.
std::string sequence_text(std::u32string_view letters);

}  // namespace orvane::figures
