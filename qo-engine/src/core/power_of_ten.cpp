// Reading the power-of-ten tail of a number ("x 10^-6", "×10⁻⁶") and whole
// texts written that way.
#include "qo/core/power_of_ten.h"

#include <vector>

#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qo {

// Named, so that its helpers meet no file-local namesake in a unity batch.
namespace power_of_ten_reading {

bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

bool is_times(char32_t c) {
    return c == U'x' || c == U'X' || c == U'*' || c == 0x00D7 || c == 0x00B7 || c == 0x22C5;
}

bool is_minus(char32_t c) { return c == U'-' || c == 0x2212; }

// The digit a superscript character stands for, or -1.
int superscript_digit(char32_t c) {
    switch (c) {
        case 0x2070: return 0;
        case 0x00B9: return 1;
        case 0x00B2: return 2;
        case 0x00B3: return 3;
        default: return c >= 0x2074 && c <= 0x2079 ? static_cast<int>(c - 0x2070) : -1;
    }
}

class TailReader {
public:
    TailReader(std::u32string_view text, std::size_t start) : s_(text), p_(start), start_(start) {}

    std::optional<PowerOfTenTail> read() {
        skip_space();
        if (!is_times(at(p_))) return std::nullopt;
        ++p_;
        skip_space();
        if (at(p_) != U'1' || at(p_ + 1) != U'0') return std::nullopt;
        p_ += 2;
        if (superscript_digit(at(p_)) >= 0 || at(p_) == 0x207B || at(p_) == 0x207A) return superscript_power();
        skip_space();
        if (at(p_) == U'^') {
            p_ += 1;
        } else if (at(p_) == U'*' && at(p_ + 1) == U'*') {
            p_ += 2;
        } else {
            return std::nullopt;  // "3 x 10 plates": a product, not a power
        }
        return marked_power();
    }

private:
    std::u32string_view s_;
    std::size_t p_;
    std::size_t start_;

    char32_t at(std::size_t i) const { return i < s_.size() ? s_[i] : char32_t{0}; }

    void skip_space() {
        while (p_ < s_.size() && unicode::is_white_space(s_[p_])) ++p_;
    }

    PowerOfTenTail done(std::string exponent) const { return {p_ - start_, std::move(exponent)}; }

    // Whatever stands after the mark is no whole power: the tail ends at the
    // mark and carries no exponent.
    PowerOfTenTail unreadable() const { return {p_ - start_, {}}; }

    std::optional<PowerOfTenTail> superscript_power() {
        std::string exponent;
        if (at(p_) == 0x207B || at(p_) == 0x207A) {
            exponent += at(p_) == 0x207B ? '-' : '+';
            ++p_;
        }
        const std::size_t digits_from = p_;
        while (superscript_digit(at(p_)) >= 0) exponent += static_cast<char>('0' + superscript_digit(s_[p_++]));
        if (p_ == digits_from) return unreadable();
        return done(std::move(exponent));
    }

    // After "^" or "**": a signed integer, optionally in parentheses.
    std::optional<PowerOfTenTail> marked_power() {
        skip_space();
        const bool parenthesised = at(p_) == U'(';
        if (parenthesised) {
            ++p_;
            skip_space();
        }
        std::string exponent;
        if (at(p_) == U'+' || is_minus(at(p_))) {
            exponent += at(p_) == U'+' ? '+' : '-';
            ++p_;
        }
        const std::size_t digits_from = p_;
        while (is_digit(at(p_))) exponent += static_cast<char>(s_[p_++]);
        if (p_ == digits_from) return unreadable();
        // "10^2.5" is a power of ten, but not one of a whole number: the
        // tail spans its fraction, so the note on it shows all of it.
        const bool fraction = at(p_) == U'.' && is_digit(at(p_ + 1));
        if (fraction) {
            ++p_;
            while (is_digit(at(p_))) ++p_;
        }
        if (parenthesised) {
            skip_space();
            if (at(p_) != U')') return unreadable();
            ++p_;
        }
        return fraction ? unreadable() : done(std::move(exponent));
    }
};

std::u32string code_points_of(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out += utf8::decode(text, i);
    return out;
}

// Length of a mantissa at the start of s: an optional ASCII sign, then digits
// with an optional point and digits, or a point and digits; 0 when none.
std::size_t mantissa_length(std::u32string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == U'+' || s[i] == U'-')) ++i;
    const std::size_t whole_from = i;
    while (i < s.size() && is_digit(s[i])) ++i;
    std::size_t digits = i - whole_from;
    if (i < s.size() && s[i] == U'.') {
        const std::size_t fraction_from = ++i;
        while (i < s.size() && is_digit(s[i])) ++i;
        digits += i - fraction_from;
    }
    return digits == 0 ? 0 : i;
}

}  // namespace power_of_ten_reading

std::optional<PowerOfTenTail> power_of_ten_tail(std::u32string_view text, std::size_t start) {
    return power_of_ten_reading::TailReader(text, start).read();
}

std::optional<PowerOfTenTail> power_of_ten_tail(std::string_view text, std::size_t start) {
    // The byte offset of every character, to measure the tail in bytes.
    std::u32string chars;
    std::vector<std::size_t> offsets;
    std::size_t i = start;
    while (i < text.size()) {
        offsets.push_back(i - start);
        chars += utf8::decode(text, i);
    }
    offsets.push_back(i - start);
    std::optional<PowerOfTenTail> tail = power_of_ten_tail(chars, 0);
    if (tail) tail->length = offsets[tail->length];
    return tail;
}

std::optional<std::string> power_of_ten_decimal(std::string_view text) {
    const std::u32string s = power_of_ten_reading::code_points_of(unicode::trim_white_space(text));
    const std::size_t mantissa = power_of_ten_reading::mantissa_length(s);
    if (mantissa == 0) return std::nullopt;
    const std::optional<PowerOfTenTail> tail = power_of_ten_tail(s, mantissa);
    if (!tail || tail->exponent.empty() || mantissa + tail->length != s.size()) return std::nullopt;
    std::string decimal;
    for (std::size_t i = 0; i < mantissa; ++i) decimal += static_cast<char>(s[i]);
    decimal += 'e';
    decimal += tail->exponent;
    return decimal;
}

}  // namespace qo
