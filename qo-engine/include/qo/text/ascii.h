// ASCII-only text checks for keywords and option values, where Unicode case
// folding would accept more than the words allow.
#pragma once

#include <cstddef>
#include <string_view>

namespace qo::ascii {

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

// ASCII digits only, no other Unicode digits; true for the empty text.
inline bool all_digits(std::string_view text) {
    for (char c : text)
        if (!is_digit(c)) return false;
    return true;
}

// Whether the text holds an ASCII digit anywhere ("F1", "sp3").
inline bool has_digit(std::string_view text) {
    for (char c : text)
        if (is_digit(c)) return true;
    return false;
}

inline char to_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether `text` equals `lower` (written in lower case) when ASCII capitals
// in `text` count as small letters.
inline bool equals_folded(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (to_lower(text[i]) != lower[i]) return false;
    }
    return true;
}

}  // namespace qo::ascii
