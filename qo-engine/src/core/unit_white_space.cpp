/*
 * Trims Unicode white space from both ends of a text one whole UTF-8 character at a time,
 * returning a view into the caller's bytes.
 */
#include "core/unit_white_space.h"

#include <unicode/uchar.h>

#include <cstddef>

#include "text/utf8.h"

namespace qo::detail {

bool is_unit_white_space(char32_t c) {
    return u_isUWhiteSpace(static_cast<UChar32>(c)) != 0;
}

std::string_view trim_unit_white_space(std::string_view text) {
    size_t begin = 0;
    while (begin < text.size()) {
        size_t next = begin;
        if (!is_unit_white_space(utf8::decode(text, next))) break;
        begin = next;
    }
    size_t end = text.size();
    while (end > begin) {
        // Backs up over continuation bytes to the character's first byte: a trailing no-break
        // space, C2 A0, is decoded from C2.
        size_t lead = end - 1;
        while (lead > begin && (static_cast<unsigned char>(text[lead]) & 0xc0) == 0x80) --lead;
        size_t next = lead;
        if (!is_unit_white_space(utf8::decode(text, next))) break;
        end = lead;
    }
    return text.substr(begin, end - begin);
}

}  // namespace qo::detail
