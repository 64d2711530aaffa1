// UTF-8 walking: decoding, appending, lengths and offsets.
#include "qo/text/utf8.h"

#include <cstdint>
#include <cstring>

namespace qo::utf8 {

// Needs i < text.size(). On return i stands after the bytes read, so a caller can loop without a
// step of its own. Continuation bytes are masked but not checked, which is why valid() tests them
// before calling this.
char32_t decode(std::string_view text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b = byte(i);
    size_t w = char_width(b);
    if (i + w > text.size()) w = 1;  // truncated text: take the lead byte alone
    char32_t c;
    switch (w) {
        case 1: c = b; break;
        // The bytes ce b8 give (0x0e << 6) | 0x38 = 0x3b8, the letter theta.
        case 2: c = (char32_t(b & 0x1f) << 6) | (byte(i + 1) & 0x3f); break;
        case 3: c = (char32_t(b & 0x0f) << 12) | (char32_t(byte(i + 1) & 0x3f) << 6) | (byte(i + 2) & 0x3f); break;
        default:
            c = (char32_t(b & 0x07) << 18) | (char32_t(byte(i + 1) & 0x3f) << 12) |
                (char32_t(byte(i + 2) & 0x3f) << 6) | (byte(i + 3) & 0x3f);
    }
    i += w;
    return c;
}

void append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

size_t length(std::string_view text) {
    size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and add 0; any other byte adds 1, so nothing needs
    // decoding.
    for (unsigned char b : text) n += (b & 0xc0) != 0x80;
    return n;
}

size_t byte_offset(std::string_view text, size_t chars) {
    size_t i = 0;
    while (chars > 0 && i < text.size()) {
        i += char_width(static_cast<unsigned char>(text[i]));
        --chars;
    }
    // The width of a cut-off last character can carry i past the end.
    return i < text.size() ? i : text.size();
}

size_t char_index(std::string_view text, size_t bytes) {
    // An offset inside a character counts that character as begun: byte 1 of a two-byte letter
    // gives 1.
    return length(text.substr(0, bytes < text.size() ? bytes : text.size()));
}

bool valid(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        size_t w;
        char32_t min;
        if (b < 0x80) { ++i; continue; }
        // Leads c0 and c1 could only spell values below 0x80, and f5 upwards only values above
        // 0x10ffff.
        if (b >= 0xc2 && b < 0xe0) { w = 2; min = 0x80; }
        else if (b >= 0xe0 && b < 0xf0) { w = 3; min = 0x800; }
        else if (b >= 0xf0 && b < 0xf5) { w = 4; min = 0x10000; }
        else return false;
        if (i + w > text.size()) return false;
        for (size_t k = 1; k < w; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return false;
        // decode() moves the index it is given, so it gets a copy. Its value then exposes overlong
        // forms: e0 80 80 decodes to 0, below the 0x800 minimum.
        size_t j = i;
        char32_t c = decode(text, j);
        if (c < min || c > 0x10ffff || (c >= 0xd800 && c < 0xe000)) return false;
        i += w;
    }
    return true;
}

std::string lossy(std::string_view bytes) {
    if (valid(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const size_t w = char_width(static_cast<unsigned char>(bytes[i]));
        if (i + w <= bytes.size() && valid(bytes.substr(i, w))) {
            out.append(bytes.substr(i, w));
            i += w;
            continue;
        }
        append(out, U'\uFFFD');
        // Stepping one byte, not w, keeps what follows a bad lead: e2 then "a" becomes U+FFFD and
        // "a".
        ++i;
    }
    return out;
}

bool is_ascii(std::string_view text) {
    // Eight bytes at a time with no early exit: the loop vectorises, and
    // texts are short enough that finishing the scan costs little.
    const char* p = text.data();
    const size_t n = text.size();
    uint64_t high = 0;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        high |= word;
    }
    // The tail bytes land in the low byte of the word, which the mask covers too.
    for (; i < n; ++i) high |= static_cast<unsigned char>(p[i]);
    return (high & 0x8080808080808080ull) == 0;
}

}  // namespace qo::utf8
