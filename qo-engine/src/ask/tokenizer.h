// tokenize: any text -> its tokens (words, numbers, bracketed groups and
// single symbols), the one token vector every question reader works on.
//
// Only the first `tokenize_max_chars` characters are read and scanning
// stops after `tokenize_max_tokens` tokens, so a caller that must refuse
// long input tests the length and the token count itself. Never fails; a
// byte that is not well-formed UTF-8 reads as U+FFFD.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "qo/ask/token.h"

namespace qo {

inline constexpr std::size_t tokenize_max_chars = 2000;
inline constexpr std::size_t tokenize_max_tokens = 400;

std::vector<Token> tokenize(std::string_view text);

}  // namespace qo
