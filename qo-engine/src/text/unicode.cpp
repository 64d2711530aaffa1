// Unicode properties and full case mapping from ICU.
#include "qo/text/unicode.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include <unicode/uchar.h>
#include <unicode/ucasemap.h>

#include "qo/text/utf8.h"

namespace qo::unicode {

namespace {

// ICU measures texts in int32_t; longer texts are mapped in pieces of at most
// this many bytes (the result of a piece may be up to three times longer).
constexpr size_t kPieceBytes = size_t{1} << 24;

// How far back from a piece's end to look for a cut that keeps the
// final-sigma context whole before settling for any character boundary.
constexpr size_t kCutSearchBytes = 4096;

using CaseFn = int32_t (*)(const UCaseMap*, char*, int32_t, const char*, int32_t, UErrorCode*);

// The root locale's case map. Mapping through a const UCaseMap is safe from
// several threads at once, so one map serves the whole program.
const UCaseMap* root_case_map() {
    static const UCaseMap* map = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCaseMap* m = ucasemap_open("", U_FOLD_CASE_DEFAULT, &status);
        if (U_FAILURE(status) || m == nullptr) throw std::bad_alloc();  // ICU fails here only when out of memory
        return m;
    }();
    return map;
}

// Maps one piece (at most kPieceBytes) and appends the result to out.
void append_mapped(std::string& out, std::string_view piece, CaseFn fn) {
    const size_t base = out.size();
    const auto length = static_cast<int32_t>(piece.size());
    int32_t capacity = length + length / 2 + 16;
    for (int attempt = 0; attempt < 2; ++attempt) {
        out.resize(base + static_cast<size_t>(capacity));
        UErrorCode status = U_ZERO_ERROR;
        const int32_t n = fn(root_case_map(), out.data() + base, capacity, piece.data(), length, &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            capacity = n;
            continue;
        }
        if (U_SUCCESS(status)) {
            out.resize(base + static_cast<size_t>(n));
            return;
        }
        break;
    }
    // Only ill-formed input gets here, which the runtime never makes.
    out.resize(base);
    out.append(piece);
}

// Neither cased nor case-ignorable: a cut after such a byte cannot change
// whether a neighbouring capital sigma is final.
bool context_break(unsigned char b) { return b <= 0x20 || (b >= '0' && b <= '9'); }

// End of the piece that starts at `begin`.
size_t piece_end(std::string_view text, size_t begin) {
    size_t end = begin + kPieceBytes;
    if (end >= text.size()) return text.size();
    const size_t floor = end - std::min(kCutSearchBytes, end - begin - 1);
    for (size_t i = end; i > floor; --i)
        if (context_break(static_cast<unsigned char>(text[i - 1]))) return i;
    while ((static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) --end;
    return end;
}

std::string map_case(std::string_view text, CaseFn fn) {
    std::string out;
    out.reserve(text.size());
    for (size_t begin = 0; begin < text.size();) {
        const size_t end = piece_end(text, begin);
        append_mapped(out, text.substr(begin, end - begin), fn);
        begin = end;
    }
    return out;
}

// Flips the case bit of the letters from `first` to `first` + 25, eight
// bytes at a time. For a byte below 0x80, adding 0x80 - k sets its top bit
// exactly when the byte is at least k, and never carries into the next byte.
std::string ascii_mapped(std::string_view text, char first) {
    constexpr uint64_t ones = 0x0101010101010101ull;
    const uint64_t from_first = ones * static_cast<uint64_t>(0x80 - first);
    const uint64_t from_past = ones * static_cast<uint64_t>(0x80 - (first + 26));
    std::string out(text);
    size_t i = 0;
    for (; i + 8 <= out.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, out.data() + i, 8);
        const uint64_t letters = (w + from_first) & ~(w + from_past) & (ones * 0x80);
        w ^= letters >> 2;
        std::memcpy(out.data() + i, &w, 8);
    }
    for (; i < out.size(); ++i)
        if (static_cast<unsigned char>(out[i] - first) < 26) out[i] = static_cast<char>(out[i] ^ 0x20);
    return out;
}

size_t last_char_start(std::string_view text, size_t end) {
    size_t i = end - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xc0) == 0x80) --i;
    return i;
}

}  // namespace

// ---------------------------------------------------------------------------
// Properties

bool is_white_space(char32_t c) {
    if (c < 0x80) return (c >= 0x09 && c <= 0x0d) || c == 0x20;
    return u_isUWhiteSpace(static_cast<UChar32>(c));
}

bool is_alphabetic(char32_t c) {
    if (c < 0x80) return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
    return u_isUAlphabetic(static_cast<UChar32>(c));
}

bool is_uppercase(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z';
    return u_isUUppercase(static_cast<UChar32>(c));
}

bool is_lowercase(char32_t c) {
    if (c < 0x80) return c >= 'a' && c <= 'z';
    return u_isULowercase(static_cast<UChar32>(c));
}

bool is_number_category(char32_t c) {
    if (c < 0x80) return c >= '0' && c <= '9';
    const int8_t category = u_charType(static_cast<UChar32>(c));
    return category == U_DECIMAL_DIGIT_NUMBER || category == U_LETTER_NUMBER || category == U_OTHER_NUMBER;
}

// ---------------------------------------------------------------------------
// Case mapping

std::string to_upper(std::string_view text) {
    if (utf8::is_ascii(text)) return ascii_mapped(text, 'a');
    return map_case(text, ucasemap_utf8ToUpper);
}

std::string to_lower(std::string_view text) {
    if (utf8::is_ascii(text)) return ascii_mapped(text, 'A');
    return map_case(text, ucasemap_utf8ToLower);
}

std::string capitalize(std::string_view text) {
    if (text.empty()) return {};
    const size_t first = std::min(utf8::char_width(static_cast<unsigned char>(text[0])), text.size());
    // Lower-casing the whole text keeps the first character as context for a
    // final sigma; its own lower form is then replaced by its upper form. No
    // root-locale mapping of a first character depends on what follows it.
    std::string out = to_upper(text.substr(0, first));
    const std::string lowered = to_lower(text);
    const size_t lowered_first = to_lower(text.substr(0, first)).size();
    out.append(lowered, lowered_first);
    return out;
}

std::string_view trim_white_space(std::string_view text) {
    size_t begin = 0;
    while (begin < text.size()) {
        size_t next = begin;
        if (!is_white_space(utf8::decode(text, next))) break;
        begin = next;
    }
    size_t end = text.size();
    while (end > begin) {
        size_t start = last_char_start(text, end);
        size_t next = start;
        if (!is_white_space(utf8::decode(text, next))) break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

}  // namespace qo::unicode
