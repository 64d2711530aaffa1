// Typed text read character by character, malformed UTF-8 as U+FFFD.
#include "ask/question_chars.h"

#include <algorithm>

#include "qo/text/utf8.h"

namespace qo::ask_text {

namespace {

// Decodes UTF-8 with strict checks and encodes it again, so that malformed bytes come out as
// U+FFFD. decode_chars steps through the text with next_char, which moves on by at least one byte
// each time, and first_chars is a decode followed by an encode.
constexpr char32_t replacement = 0xFFFD;

bool continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The character at text[i], advancing i; U+FFFD for one ill-formed byte.
char32_t next_char(std::string_view text, std::size_t& i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
        ++i;
        return b;
    }
    std::size_t width;
    char32_t least;
    // Lead bytes C0 and C1 could only write values below 0x80 in two bytes, and F5 upwards only
    // values above U+10FFFF, so they fall to the last branch with stray continuation bytes.
    if (b >= 0xC2 && b < 0xE0) {
        width = 2;
        least = 0x80;
    } else if (b >= 0xE0 && b < 0xF0) {
        width = 3;
        least = 0x800;
    } else if (b >= 0xF0 && b < 0xF5) {
        width = 4;
        least = 0x10000;
    } else {
        ++i;
        return replacement;
    }
    // A character cut off by the end of the text costs one byte at a time: a final E2 82 yields
    // two U+FFFD, one for each byte.
    if (i + width > text.size()) {
        ++i;
        return replacement;
    }
    for (std::size_t k = 1; k < width; ++k) {
        if (!continuation(static_cast<unsigned char>(text[i + k]))) {
            ++i;
            return replacement;
        }
    }
    std::size_t j = i;
    const char32_t c = utf8::decode(text, j);
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
        ++i;
        return replacement;
    }
    i = j;
    return c;
}

}  // namespace

std::u32string decode_chars(std::string_view text, std::size_t max_chars) {
    std::u32string chars;
    chars.reserve(std::min(text.size(), max_chars));
    for (std::size_t i = 0; i < text.size() && chars.size() < max_chars;) chars.push_back(next_char(text, i));
    return chars;
}

std::string encode_chars(std::u32string_view chars) {
    std::string out;
    out.reserve(chars.size());
    for (char32_t c : chars) utf8::append(out, c);
    return out;
}

std::string first_chars(std::string_view text, std::size_t max_chars) {
    return encode_chars(decode_chars(text, max_chars));
}

}  // namespace qo::ask_text
