// Inside the Str methods: the handler of each method name and the small
// character/byte helpers they share. Only the str_*.cpp files include this.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "py/sequence_arith.h"
#include "qo/py/str_methods.h"
#include "qo/text/utf8.h"

namespace qo::detail {

// ---------------------------------------------------------------------------
// Characters and bytes. ASCII texts skip the counting: one byte per character.

inline size_t char_count(const StrText& t) { return t.ascii ? t.bytes.size() : utf8::length(t.bytes); }

// Byte offset of character index `chars` (the end when past it).
inline size_t char_to_byte(const StrText& t, size_t chars) {
    if (t.ascii) return chars < t.bytes.size() ? chars : t.bytes.size();
    return utf8::byte_offset(t.bytes, chars);
}

// Character index of a byte offset on a character boundary.
inline size_t byte_to_char(const StrText& t, size_t bytes) {
    return t.ascii ? bytes : utf8::length(t.bytes.substr(0, bytes));
}

inline StrText sub_text(const StrText& t, size_t begin, size_t end) {
    return {t.bytes.substr(begin, end - begin), t.ascii};
}

// First occurrence of a non-empty needle at or after byte `from`, or npos.
// glibc's memmem is linear in the worst case (Two-Way for hard needles), so
// no text makes a search quadratic.
inline size_t find_bytes(std::string_view hay, std::string_view needle, size_t from) {
    if (from > hay.size()) return std::string_view::npos;
    const void* hit = memmem(hay.data() + from, hay.size() - from, needle.data(), needle.size());
    if (hit == nullptr) return std::string_view::npos;
    return static_cast<size_t>(static_cast<const char*>(hit) - hay.data());
}

// Byte sizes of results, saturating instead of wrapping.
inline uint64_t size_mul(uint64_t a, uint64_t b) {
    uint64_t r;
    return __builtin_mul_overflow(a, b, &r) ? UINT64_MAX : r;
}
inline uint64_t size_add(uint64_t a, uint64_t b) {
    uint64_t r;
    return __builtin_add_overflow(a, b, &r) ? UINT64_MAX : r;
}

// A text result is refused beyond kMaxStrBytes, as for Str * Int.
Status check_str_size(uint64_t bytes);

// ---------------------------------------------------------------------------
// Handlers: one per method name.

using StrHandler = Result<PyValue> (*)(const StrText& text, Args args);

// str_search.cpp
Result<PyValue> str_find(const StrText& text, Args args);
Result<PyValue> str_index(const StrText& text, Args args);
Result<PyValue> str_count(const StrText& text, Args args);
Result<PyValue> str_startswith(const StrText& text, Args args);
Result<PyValue> str_endswith(const StrText& text, Args args);

// str_case.cpp
Result<PyValue> str_upper(const StrText& text, Args args);
Result<PyValue> str_lower(const StrText& text, Args args);
Result<PyValue> str_title(const StrText& text, Args args);
Result<PyValue> str_capitalize(const StrText& text, Args args);

// str_strip_pad.cpp
Result<PyValue> str_strip(const StrText& text, Args args);
Result<PyValue> str_lstrip(const StrText& text, Args args);
Result<PyValue> str_rstrip(const StrText& text, Args args);
Result<PyValue> str_center(const StrText& text, Args args);
Result<PyValue> str_ljust(const StrText& text, Args args);
Result<PyValue> str_rjust(const StrText& text, Args args);
Result<PyValue> str_zfill(const StrText& text, Args args);

// str_split_join.cpp
Result<PyValue> str_split(const StrText& text, Args args);
Result<PyValue> str_splitlines(const StrText& text, Args args);
Result<PyValue> str_join(const StrText& text, Args args);
Result<PyValue> str_replace(const StrText& text, Args args);

// str_predicates.cpp
Result<PyValue> str_isdigit(const StrText& text, Args args);
Result<PyValue> str_isascii(const StrText& text, Args args);
Result<PyValue> str_isalpha(const StrText& text, Args args);
Result<PyValue> str_isupper(const StrText& text, Args args);
Result<PyValue> str_islower(const StrText& text, Args args);
Result<PyValue> str_isspace(const StrText& text, Args args);

}  // namespace qo::detail
