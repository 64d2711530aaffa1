// Splitting list and matrix texts into pieces. Every splitter walks its text
// once, so a text of any length is cut in linear time.
#include <string>

#include "core/input_texts.h"
#include "qo/core/power_of_ten.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qo {

namespace {

bool is_blank(std::string_view text) { return unicode::trim_white_space(text).empty(); }

// The end of the white space that starts at `i`.
size_t skip_white_space(std::string_view text, size_t i) {
    while (i < text.size()) {
        size_t next = i;
        if (!unicode::is_white_space(utf8::decode(text, next))) break;
        i = next;
    }
    return i;
}

// Where the row after a "]" at `close` starts, when that "]" ends a row:
// blanks, at most one ",", blanks, then "[". Zero when it does not.
size_t next_row_start(std::string_view text, size_t close) {
    size_t i = skip_white_space(text, close + 1);
    if (i < text.size() && text[i] == ',') i = skip_white_space(text, i + 1);
    if (i < text.size() && text[i] == '[') return i + 1;
    return 0;
}

// The bytes of a power of ten written at `at` after the number text `number`
// ("1 x 10^-6" is one item, as in a single field), zero when there is none.
// A power is short: only a bounded window is looked at, so a list is still
// cut in linear time.
size_t power_of_ten_length(std::string_view number, std::string_view text, size_t at) {
    constexpr size_t window = 64;
    const std::optional<PowerOfTenTail> tail = power_of_ten_tail(number, text.substr(at, window), 0);
    return tail ? tail->length : 0;
}

}  // namespace

std::vector<std::string> split_number_text(std::string_view text) {
    text = unicode::trim_white_space(text);
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t at = i;
        const char32_t c = utf8::decode(text, i);
        if (unicode::is_white_space(c) && at > start) {
            if (const size_t power = power_of_ten_length(text.substr(start, at - start), text, at)) {
                i = at + power;
                continue;
            }
        }
        if (c == ',' || c == ';' || unicode::is_white_space(c)) {
            if (at > start) pieces.emplace_back(text.substr(start, at - start));
            start = i;
        }
    }
    if (text.size() > start) pieces.emplace_back(text.substr(start));
    return pieces;
}

std::vector<std::string> split_semicolon_rows(std::string_view text) {
    std::vector<std::string> rows;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(start, end - start);
        if (!is_blank(piece)) rows.emplace_back(piece);
        start = end + 1;
    }
    return rows;
}

std::string_view strip_brackets(std::string_view text) {
    const size_t first = text.find_first_not_of("[]");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of("[]");
    return text.substr(first, last - first + 1);
}

std::vector<std::string> split_bracket_rows(std::string_view text) {
    std::vector<std::string> rows;
    auto keep = [&](std::string_view row) {
        if (!is_blank(row)) rows.emplace_back(row);
    };
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ']') continue;
        const size_t next = next_row_start(text, i);
        if (next == 0) continue;
        keep(text.substr(start, i - start));
        start = next;
        i = next - 1;
    }
    keep(text.substr(start));
    return rows;
}

}  // namespace qo
