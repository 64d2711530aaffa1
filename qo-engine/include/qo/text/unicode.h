// Unicode character data for the engine, from ICU: the binary properties the
// runtime tests characters by, and the default full case mapping of UTF-8
// texts (root locale: a character may map to several, upper-casing the sharp
// s gives "SS", and lower-casing applies the final-sigma rule).
//
// Texts are valid UTF-8. This is the one module of the engine that includes
// ICU headers; everything else asks here.
#pragma once

#include <string>
#include <string_view>

namespace qo::unicode {

// The Unicode binary properties of one code point.
bool is_white_space(char32_t c);  // White_Space
bool is_alphabetic(char32_t c);   // Alphabetic
bool is_uppercase(char32_t c);    // Uppercase
bool is_lowercase(char32_t c);    // Lowercase

// General category Nd, Nl or No (a digit, letter number or other number).
bool is_number_category(char32_t c);

// Full case mapping of a whole text.
std::string to_upper(std::string_view text);
std::string to_lower(std::string_view text);

// The first character upper-cased by its full mapping (up to three
// characters), the rest lower-cased as to_lower does, the first character
// counting as context for the final-sigma rule. "" stays "".
std::string capitalize(std::string_view text);

// The text without White_Space characters at its start and end.
std::string_view trim_white_space(std::string_view text);

}  // namespace qo::unicode
