// Reading typed text character by character whatever its bytes: a byte that
// does not begin a well-formed UTF-8 character reads as U+FFFD, so every
// text the question readers make is valid UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qo::ask_text {

// The first `max_chars` characters of `text`.
std::u32string decode_chars(std::string_view text, std::size_t max_chars);

std::string encode_chars(std::u32string_view chars);

// The first `max_chars` characters of `text` as valid UTF-8.
std::string first_chars(std::string_view text, std::size_t max_chars);

}  // namespace qo::ask_text
