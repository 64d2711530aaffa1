// Counting the characters (Unicode scalar values) of UTF-8 text, for the
// layout estimates that go by characters rather than bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace qorvel {

// Every byte that does not continue a sequence starts a character.
inline std::size_t char_count(std::string_view text) {
    std::size_t count = 0;
    for (const char byte : text) {
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++count;
    }
    return count;
}

}  // namespace qorvel
