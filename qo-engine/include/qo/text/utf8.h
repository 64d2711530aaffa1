// UTF-8 walking: code points of a text, character counts and offsets.
// Texts are valid UTF-8 (the runtime only makes valid texts).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qo::utf8 {

// Length in bytes of the character whose lead byte is b.
inline size_t char_width(unsigned char b) {
    if (b < 0x80) return 1;
    if (b < 0xe0) return 2;
    if (b < 0xf0) return 3;
    return 4;
}

// Decodes the character at text[i]; advances i past it.
char32_t decode(std::string_view text, size_t& i);

void append(std::string& out, char32_t c);

// Number of characters (Unicode scalar values).
size_t length(std::string_view text);

// Byte offset of character index `chars` (text.size() when past the end).
size_t byte_offset(std::string_view text, size_t chars);

// Character index of byte offset `bytes` (on a character boundary).
size_t char_index(std::string_view text, size_t bytes);

// True when the text is well-formed UTF-8.
bool valid(std::string_view text);

// The bytes as a text: each byte that starts no well-formed character
// becomes U+FFFD (a valid text comes back unchanged).
std::string lossy(std::string_view bytes);

// True when every byte is below 0x80: character indices are byte offsets.
bool is_ascii(std::string_view text);

class CodePoints {
public:
    explicit CodePoints(std::string_view t) : text_(t) {}
    class iterator {
    public:
        iterator(std::string_view t, size_t i) : text_(t), i_(i) {}
        char32_t operator*() const { size_t j = i_; return decode(text_, j); }
        // As decode steps: a lead byte cut off by the end counts alone, so
        // the walk never passes the end.
        iterator& operator++() { decode(text_, i_); return *this; }
        bool operator!=(const iterator& o) const { return i_ != o.i_; }
        size_t offset() const { return i_; }

    private:
        std::string_view text_;
        size_t i_;
    };
    iterator begin() const { return {text_, 0}; }
    iterator end() const { return {text_, text_.size()}; }

private:
    std::string_view text_;
};

inline CodePoints code_points(std::string_view t) { return CodePoints(t); }

}  // namespace qo::utf8
