// Reading the power-of-ten tail of a number ("x 10^-6", "×10⁻⁶", the "^-6" of
// a bare "10^-6") and whole texts written that way.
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

bool is_superscript_sign(char32_t c) { return c == 0x207B || c == 0x207A; }

class TailReader {
public:
    TailReader(std::u32string_view text, std::size_t start) : s_(text), p_(start), start_(start) {}

    // "x 10^k" after a mantissa.
    std::optional<PowerOfTenTail> after_mantissa() {
        skip_space();
        if (!is_times(at(p_))) return std::nullopt;
        ++p_;
        skip_space();
        if (at(p_) != U'1' || at(p_ + 1) != U'0') return std::nullopt;
        p_ += 2;
        return power();
    }

    // "^k" after a bare 10. Only a power begun with a digit is one: "10^x"
    // and "10^(pH - pK)" are formulas, and stay as written.
    std::optional<PowerOfTenTail> after_ten() {
        if (!power_begins()) return std::nullopt;
        std::optional<PowerOfTenTail> tail = power();
        if (tail) tail->bare = true;
        return tail;
    }

private:
    std::u32string_view s_;
    std::size_t p_;
    std::size_t start_;

    char32_t at(std::size_t i) const { return i < s_.size() ? s_[i] : char32_t{0}; }

    void skip_space() {
        while (p_ < s_.size() && unicode::is_white_space(s_[p_])) ++p_;
    }

    // The power after "10": superscripts, or "^" or "**". White space may
    // stand before superscripts as well ("10 ⁻⁶"), as input coercion, which
    // drops all white space, reads them.
    std::optional<PowerOfTenTail> power() {
        skip_space();
        if (is_superscript_sign(at(p_)) || superscript_digit(at(p_)) >= 0) return superscript_power();
        if (at(p_) == U'^') {
            p_ += 1;
        } else if (at(p_) == U'*' && at(p_ + 1) == U'*') {
            p_ += 2;
        } else {
            return std::nullopt;  // "3 x 10 plates": a product, not a power
        }
        return marked_power();
    }

    // Whether a power mark, then a digit (after an optional parenthesis and
    // sign), or superscript digits stand at p_.
    bool power_begins() const {
        std::size_t i = p_;
        auto skip = [&] {
            while (i < s_.size() && unicode::is_white_space(s_[i])) ++i;
        };
        skip();
        const std::size_t mark = i;
        if (is_superscript_sign(at(i))) ++i;
        if (superscript_digit(at(i)) >= 0) return true;
        i = mark;
        if (at(i) == U'^') {
            ++i;
        } else if (at(i) == U'*' && at(i + 1) == U'*') {
            i += 2;
        } else {
            return false;
        }
        skip();
        if (at(i) == U'(') ++i;
        skip();
        if (at(i) == U'+' || is_minus(at(i))) ++i;
        return is_digit(at(i));
    }

    PowerOfTenTail done(std::string exponent) const { return {p_ - start_, std::move(exponent)}; }

    // Whatever stands after the mark is no whole power: the tail ends at the
    // mark and carries no exponent.
    PowerOfTenTail unreadable() const { return {p_ - start_, {}}; }

    std::optional<PowerOfTenTail> superscript_power() {
        std::string exponent;
        if (is_superscript_sign(at(p_))) {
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

// "10", "+10" or "-10": a number that may be the base of a power itself.
bool is_bare_ten(std::string_view number) {
    if (!number.empty() && (number[0] == '+' || number[0] == '-')) number.remove_prefix(1);
    return number == "10";
}

}  // namespace power_of_ten_reading

std::optional<PowerOfTenTail> power_of_ten_tail(std::string_view number, std::u32string_view text,
                                                std::size_t start) {
    using power_of_ten_reading::TailReader;
    if (std::optional<PowerOfTenTail> tail = TailReader(text, start).after_mantissa()) return tail;
    if (power_of_ten_reading::is_bare_ten(number)) return TailReader(text, start).after_ten();
    return std::nullopt;
}

std::optional<PowerOfTenTail> power_of_ten_tail(std::string_view number, std::string_view text,
                                                std::size_t start) {
    // The byte offset of every character, to measure the tail in bytes.
    std::u32string chars;
    std::vector<std::size_t> offsets;
    std::size_t i = start;
    while (i < text.size()) {
        offsets.push_back(i - start);
        chars += utf8::decode(text, i);
    }
    offsets.push_back(i - start);
    std::optional<PowerOfTenTail> tail = power_of_ten_tail(number, chars, 0);
    if (tail) tail->length = offsets[tail->length];
    return tail;
}

std::optional<std::string> power_of_ten_number(std::string_view number, const PowerOfTenTail& tail) {
    if (tail.exponent.empty() || number.find_first_of("eE") != std::string_view::npos) return std::nullopt;
    std::string decimal(number);
    if (tail.bare) decimal.pop_back();  // "10^-6" is "1e-6"
    decimal += 'e';
    decimal += tail.exponent;
    return decimal;
}

std::optional<std::string> power_of_ten_decimal(std::string_view text) {
    const std::u32string s = power_of_ten_reading::code_points_of(unicode::trim_white_space(text));
    const std::size_t length = power_of_ten_reading::mantissa_length(s);
    if (length == 0) return std::nullopt;
    std::string number;
    for (std::size_t i = 0; i < length; ++i) number += static_cast<char>(s[i]);
    const std::optional<PowerOfTenTail> tail = power_of_ten_tail(number, s, length);
    if (!tail || length + tail->length != s.size()) return std::nullopt;
    return power_of_ten_number(number, *tail);
}

}  // namespace qo
