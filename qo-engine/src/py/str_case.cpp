// Case methods of Str: upper, lower, capitalize and title, by the Unicode
// default full case mapping (a character may become several).
#include "py/str_handlers.h"
#include "qo/text/unicode.h"

namespace qo::detail {

namespace {

// Full mappings grow a text by at most three times; check the result anyway,
// since a text near the bound could pass it.
Result<PyValue> mapped_result(std::string&& mapped) {
    QO_CHECK(check_str_size(mapped.size()));
    return PyValue::new_str(std::move(mapped));
}

void append_capitalized_ascii(std::string& out, std::string_view word) {
    if (word.empty()) return;
    const size_t base = out.size();
    out.append(word);
    char& first = out[base];
    if (first >= 'a' && first <= 'z') first = static_cast<char>(first - 0x20);
    for (size_t i = base + 1; i < out.size(); ++i)
        if (out[i] >= 'A' && out[i] <= 'Z') out[i] = static_cast<char>(out[i] + 0x20);
}

}  // namespace

Result<PyValue> str_upper(const StrText& text, Args) { return mapped_result(unicode::to_upper(text.bytes)); }

Result<PyValue> str_lower(const StrText& text, Args) { return mapped_result(unicode::to_lower(text.bytes)); }

Result<PyValue> str_capitalize(const StrText& text, Args) {
    if (text.ascii) {
        std::string out;
        append_capitalized_ascii(out, text.bytes);
        return PyValue::new_str(std::move(out));
    }
    return mapped_result(unicode::capitalize(text.bytes));
}

// Words are what lies between single spaces (U+0020 only), so a run of spaces
// gives empty words and the spacing comes back unchanged; each word is
// capitalised whole, so letters after a hyphen or an apostrophe stay lower.
Result<PyValue> str_title(const StrText& text, Args) {
    std::string out;
    out.reserve(text.bytes.size());
    const std::string_view s = text.bytes;
    for (size_t begin = 0;;) {
        const size_t space = s.find(' ', begin);
        const std::string_view word = s.substr(begin, space == std::string_view::npos ? s.npos : space - begin);
        if (text.ascii)
            append_capitalized_ascii(out, word);
        else
            out += unicode::capitalize(word);
        if (space == std::string_view::npos) break;
        out += ' ';
        begin = space + 1;
    }
    return mapped_result(std::move(out));
}

}  // namespace qo::detail
