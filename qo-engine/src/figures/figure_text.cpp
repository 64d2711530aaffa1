// Text and spacing helpers shared by the figure kinds and builders.
#include "qo/figures/figure_text.h"

#include <cmath>

#include "qo/figures/svg_document.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qo {
namespace {

// The first character of a text and the byte offset after it.
char32_t first_char(std::string_view text, std::size_t& after) {
    // The decoder starts at the offset it is given and moves it past the character, so the offset
    // must be zero first, whatever the caller passed.
    after = 0;
    return utf8::decode(text, after);
}

std::string char_text(char32_t c) {
    std::string s;
    utf8::append(s, c);
    return s;
}

bool is_upper_letter(char32_t c) {
    // ASCII is settled by range, and the Unicode tables are asked only from 0x80 upward.
    return (c >= 'A' && c <= 'Z') || (c >= 0x80 && unicode::is_uppercase(c) && unicode::is_alphabetic(c));
}

bool is_lower_letter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 0x80 && unicode::is_lowercase(c) && unicode::is_alphabetic(c));
}

}  // namespace

std::string capitalize_first(std::string_view text) {
    if (text.empty()) return {};
    std::size_t after = 0;
    const char32_t c = first_char(text, after);
    // The case change works on a one-character string, and the rest is appended byte for byte from
    // the offset after it.
    return unicode::to_upper(char_text(c)) + std::string(text.substr(after));
}

std::string lowercase_first_char(char32_t c, std::string_view rest) {
    return unicode::to_lower(char_text(c)) + std::string(rest);
}

// Lowers the first letter only if the first word is one capital followed by small letters, at
// least two characters long. "Flow rate" becomes "flow rate", while "NaCl", "pH" and "X" stay as
// they are, since lowering a symbol would change its meaning.
std::string lowercase_leading_word(std::string_view text) {
    std::size_t i = 0;
    std::size_t word_start = text.size();
    while (i < text.size()) {
        std::size_t j = i;
        if (!unicode::is_white_space(utf8::decode(text, j))) {
            word_start = i;
            break;
        }
        i = j;
    }
    // Empty or all-blank text has no word to judge and is returned unchanged.
    if (word_start == text.size()) return std::string(text);
    std::size_t count = 0;
    bool shaped = true;
    std::size_t k = word_start;
    while (k < text.size()) {
        std::size_t next = k;
        const char32_t c = utf8::decode(text, next);
        if (unicode::is_white_space(c)) break;
        // The first character must be a capital and the later ones small, so a digit, hyphen or
        // apostrophe inside the word also leaves it untouched.
        if (count == 0 ? !is_upper_letter(c) : !is_lower_letter(c)) shaped = false;
        ++count;
        k = next;
    }
    if (count < 2 || !shaped) return std::string(text);
    // The text's first character is lowered (leading white space has none).
    std::size_t after = 0;
    const char32_t c = first_char(text, after);
    return lowercase_first_char(c, text.substr(after));
}

std::string strip_paren_suffix(std::string_view text) {
    if (text.empty() || text.back() != ')') return std::string(text);
    // Cuts at the last " (", so "Flow (m/s)" becomes "Flow". The space is required, which keeps
    // "f(x)" whole.
    const std::size_t at = text.rfind(" (");
    if (at == std::string_view::npos) return std::string(text);
    return std::string(text.substr(0, at));
}

std::string computed_phrase(std::string_view name) {
    const std::string cut = shorten_text(name, 70);
    // A name that already starts with "the" in some casing takes the suffix form, which avoids
    // "The computed the ...".
    if (unicode::to_lower(cut).starts_with("the ")) return capitalize_first(cut) + ", as computed";
    return "The computed " + lowercase_leading_word(cut);
}

// An estimate of 7.9 units per character, not a measurement of the glyphs.
double text_width(std::string_view text) { return static_cast<double>(utf8::length(text)) * 7.9; }

std::vector<double> sample_range(double low, double high, unsigned n, bool log) {
    std::vector<double> points;
    if (n == 0) return points;
    points.reserve(n);
    // With one point the divisor is 1 instead of 0, so the result is just the low end.
    const double last = n > 1 ? static_cast<double>(n - 1) : 1.0;
    for (unsigned i = 0; i < n; ++i) {
        const double f = static_cast<double>(i) / last;
        // Logarithmic spacing needs both ends positive and otherwise falls back to even steps.
        // From 1 to 100 with three points it gives 1, 10, 100, where even steps give 1, 50.5, 100.
        if (log && low > 0 && high > 0)
            points.push_back(low * std::pow(high / low, f));
        else
            points.push_back(f * (high - low) + low);
    }
    return points;
}

std::string tail_label(std::string_view text, std::size_t n) {
    const std::size_t len = utf8::length(text);
    if (len <= n) return std::string(text);
    // The two dots count towards n, so "abcdef" with n = 4 becomes "..ef". Below 2 nothing of the
    // text is kept and the subtraction cannot wrap.
    const std::size_t keep = n < 2 ? 0 : n - 2;
    return ".." + std::string(text.substr(utf8::byte_offset(text, len - keep)));
}

}  // namespace qo
