// Normalising a unit text and cutting it into tokens. The text is short (at
// most 60 characters once normalised), so it is decoded to code points once
// and scanned with look-ahead.
#include <unicode/uchar.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/unit_chars.h"
#include "qo/text/unicode.h"
#include "qo/core/units.h"
#include "qo/text/utf8.h"

namespace qo {

namespace {

// The character at text[i], or U+FFFD for one byte that starts no
// well-formed character (so junk never swallows the bytes after it).
char32_t decode_or_replacement(std::string_view text, size_t& i) {
    const size_t width = utf8::char_width(static_cast<unsigned char>(text[i]));
    if (i + width <= text.size() && utf8::valid(text.substr(i, width))) return utf8::decode(text, i);
    ++i;
    return U'\uFFFD';
}

std::string replace_double_stars(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '*' && i + 1 < text.size() && text[i + 1] == '*') {
            out += '^';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool is_ascii_digit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool is_ascii_letter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

bool is_word_char(char32_t c) {
    return is_ascii_letter(c) || c == U'\u00B0' || c == U'\u00B5' || c == U'\u03A9' || c == U'\u03BC';
}

bool is_alphanumeric(char32_t c) {
    const auto u = static_cast<UChar32>(c);
    if (u_isUAlphabetic(u)) return true;
    const auto type = u_charType(u);
    return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

// "1" stands alone unless it begins a longer number or name ("12", "1.5",
// "1m", "1_"): those are not units.
bool one_stands_alone(const std::u32string& s, size_t i) {
    if (i + 1 >= s.size()) return true;
    const char32_t next = s[i + 1];
    return !(is_ascii_letter(next) || is_ascii_digit(next) || next == U'.' || next == U'_' || is_alphanumeric(next));
}

class PowerScanner {
public:
    PowerScanner(const std::u32string& s, size_t caret) : s_(s), j_(caret + 1) {}

    // The end (one past the last character) of the power token whose "^"
    // is at `caret`, or none when no power form follows it.
    std::optional<size_t> end() {
        if (peek() == U'(') return parenthesised();
        skip(U'-');
        if (!digits()) return std::nullopt;
        if (peek() == U'.' && j_ + 1 < s_.size() && is_ascii_digit(s_[j_ + 1])) {
            ++j_;
            digits();
        }
        return j_;
    }

private:
    // "(", optional "-", digits, optionally "/" and digits, ")", with white
    // space allowed between the parts.
    std::optional<size_t> parenthesised() {
        ++j_;
        spaces();
        if (skip(U'-')) spaces();
        if (!digits()) return std::nullopt;
        spaces();
        if (skip(U'/')) {
            spaces();
            if (!digits()) return std::nullopt;
            spaces();
        }
        if (!skip(U')')) return std::nullopt;
        return j_;
    }

    char32_t peek() const { return j_ < s_.size() ? s_[j_] : U'\0'; }
    bool skip(char32_t c) {
        if (j_ >= s_.size() || s_[j_] != c) return false;
        ++j_;
        return true;
    }
    bool digits() {
        const size_t start = j_;
        while (j_ < s_.size() && is_ascii_digit(s_[j_])) ++j_;
        return j_ > start;
    }
    void spaces() {
        while (j_ < s_.size() && unicode::is_white_space(s_[j_])) ++j_;
    }

    const std::u32string& s_;
    size_t j_;
};

std::optional<UnitTokenKind> single_char_kind(char32_t c) {
    switch (c) {
    case U'(': return UnitTokenKind::Open;
    case U')': return UnitTokenKind::Close;
    case U'*': return UnitTokenKind::Times;
    case U'/': return UnitTokenKind::Divide;
    case U'%': return UnitTokenKind::Percent;
    default: return std::nullopt;
    }
}

std::string encode(const std::u32string& s, size_t begin, size_t end) {
    std::string out;
    for (size_t k = begin; k < end; ++k) utf8::append(out, s[k]);
    return out;
}

std::u32string code_points(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) out += utf8::decode(text, i);
    return out;
}

}  // namespace

std::string normalise_unit_text(std::string_view text) {
    std::string mapped;
    mapped.reserve(text.size());
    for (size_t i = 0; i < text.size();) mapped += unit_char_text(decode_or_replacement(text, i));
    return std::string(unicode::trim_white_space(replace_double_stars(mapped)));
}

UnitResult<std::vector<UnitToken>> tokenize_unit(std::string_view normalised, std::string_view caller_text) {
    const std::u32string s = code_points(normalised);
    std::vector<UnitToken> tokens;
    size_t i = 0;
    while (i < s.size()) {
        const char32_t c = s[i];
        if (unicode::is_white_space(c)) {
            ++i;
        } else if (auto kind = single_char_kind(c)) {
            tokens.push_back({*kind, encode(s, i, i + 1)});
            ++i;
        } else if (c == U'1' && one_stands_alone(s, i)) {
            tokens.push_back({UnitTokenKind::One, "1"});
            ++i;
        } else if (c == U'^') {
            auto end = PowerScanner(s, i).end();
            if (!end) break;
            tokens.push_back({UnitTokenKind::Power, encode(s, i, *end)});
            i = *end;
        } else if (is_word_char(c)) {
            size_t end = i + 1;
            while (end < s.size() && is_word_char(s[end])) ++end;
            tokens.push_back({UnitTokenKind::Word, encode(s, i, end)});
            i = end;
        } else {
            break;
        }
    }
    if (i < s.size()) return std::unexpected("not a unit: " + std::string(caller_text));
    return tokens;
}

}  // namespace qo
