// Digit runs joined by tight commas that may be decimals written with a comma.
#include "ask/decimal_commas.h"

#include <cstddef>
#include <vector>

namespace qo::ask_text {

namespace {

bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Splits at each comma and keeps empty items, so "0,,5" gives three and an empty run gives one
// empty item. The views point into `run`, which must outlive them.
template <typename Char>
std::vector<std::basic_string_view<Char>> items_of(std::basic_string_view<Char> run) {
    std::vector<std::basic_string_view<Char>> items;
    std::size_t from = 0;
    // The index goes one past the last character so that the final item, which no comma closes, is
    // pushed too.
    for (std::size_t i = 0; i <= run.size(); ++i) {
        if (i < run.size() && run[i] != Char(',')) continue;
        items.push_back(run.substr(from, i - from));
        from = i + 1;
    }
    return items;
}

// True for an empty item as well, since it holds no character other than '0'.
template <typename Char>
bool all_zeros(std::basic_string_view<Char> digits) {
    return digits.find_first_not_of(Char('0')) == std::basic_string_view<Char>::npos;
}

// The end of the tight comma run of digits starting at `start`.
std::size_t run_end(std::u32string_view text, std::size_t start) {
    std::size_t end = start;
    // A comma joins the run only with a digit right after it: "0,5, 0,8" ends its first run at
    // "0,5", leaving the spaced comma out.
    while (end < text.size() && (is_digit(text[end]) || (text[end] == U',' && end + 1 < text.size() &&
                                                         is_digit(text[end + 1]))))
        ++end;
    return end;
}

bool beside_a_point(std::u32string_view text, std::size_t start, std::size_t end) {
    const bool before = start > 0 && (text[start - 1] == U'.' || text[start - 1] == U',');
    // A point counts only with a digit behind it, so the full stop in "0,5,0,8." does not rule the
    // run out.
    const bool after = end + 1 < text.size() && text[end] == U'.' && is_digit(text[end + 1]);
    return before || after;
}

}  // namespace

bool halves_into_fractions(std::u32string_view run) {
    const std::vector<std::u32string_view> items = items_of(run);
    // A lone "0,5" has two items and is refused here; "0,5,0,8" has four and goes on to the pair
    // test.
    if (items.size() < 4 || items.size() % 2 != 0) return false;
    for (std::size_t i = 0; i < items.size(); i += 2)
        if (items[i] != U"0" || items[i + 1].empty() || all_zeros(items[i + 1])) return false;
    return true;
}

bool writes_decimal_commas(std::u32string_view text) {
    std::size_t depth = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = text[i];
        if (c == U'[' || c == U'(') ++depth;
        // A closing bracket with no opening one is ignored, which keeps the unsigned depth from
        // wrapping below zero.
        if ((c == U']' || c == U')') && depth > 0) --depth;
        const bool starts = is_digit(c) && (i == 0 || !is_digit(text[i - 1]));
        if (!starts || depth > 0) {
            ++i;
            continue;
        }
        const std::size_t end = run_end(text, i);
        if (!beside_a_point(text, i, end) && halves_into_fractions(text.substr(i, end - i))) return true;
        // Skips the whole refused run, so "1,0,5,0,8", with five items, is not tried again from
        // its "0,5,0,8".
        i = end;
    }
    return false;
}

bool may_hold_decimal_commas(std::string_view text) {
    if (text.empty() || text.find_first_not_of("0123456789,") != std::string_view::npos) return false;
    const std::vector<std::string_view> items = items_of(text);
    if (items.size() < 2 || items.size() % 2 != 0) return false;
    // Three digits after a comma read as a thousands group, so "1,234" is refused; the first item
    // may have any length, and "100,5" passes.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].empty() || (i > 0 && items[i].size() == 3)) return false;
    return true;
}

}  // namespace qo::ask_text
