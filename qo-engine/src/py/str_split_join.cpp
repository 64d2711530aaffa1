// Cutting and joining Str texts: split, splitlines, join and replace.
// Separators are found over bytes with the linear search of find_bytes.
#include <vector>

#include "qo/py/iter.h"
#include "py/str_handlers.h"
#include "qo/text/unicode.h"

namespace qo::detail {

namespace {

PyValue str_list(std::vector<PyValue> pieces) { return PyValue::new_list(std::move(pieces)); }

bool ascii_white_space(unsigned char b) { return (b >= 0x09 && b <= 0x0d) || b == 0x20; }

// Runs of non-blank characters; blanks are White_Space characters.
template <bool Ascii>
std::vector<PyValue> split_blanks(std::string_view s) {
    // Returns whether the character at i is blank and where the next one starts.
    auto blank_at = [s](size_t i, size_t& next) {
        if constexpr (Ascii) {
            next = i + 1;
            return ascii_white_space(static_cast<unsigned char>(s[i]));
        } else {
            next = i;
            return unicode::is_white_space(utf8::decode(s, next));
        }
    };
    std::vector<PyValue> pieces;
    size_t i = 0;
    size_t next = 0;
    while (i < s.size()) {
        while (i < s.size() && blank_at(i, next)) i = next;
        if (i == s.size()) break;
        const size_t begin = i;
        while (i < s.size() && !blank_at(i, next)) i = next;
        pieces.push_back(PyValue::new_str(s.substr(begin, i - begin)));
    }
    return pieces;
}

// An empty separator cuts between every two characters and adds an empty
// piece at each end.
std::vector<PyValue> split_chars(std::string_view s) {
    std::vector<PyValue> pieces;
    pieces.reserve(s.size() + 2);
    pieces.push_back(PyValue::new_str(""));
    for (size_t i = 0; i < s.size();) {
        const size_t w = utf8::char_width(static_cast<unsigned char>(s[i]));
        pieces.push_back(PyValue::new_str(s.substr(i, w)));
        i += w;
    }
    pieces.push_back(PyValue::new_str(""));
    return pieces;
}

std::vector<PyValue> split_at(std::string_view s, std::string_view sep) {
    std::vector<PyValue> pieces;
    size_t begin = 0;
    for (size_t at = find_bytes(s, sep, 0); at != std::string_view::npos; at = find_bytes(s, sep, begin)) {
        pieces.push_back(PyValue::new_str(s.substr(begin, at - begin)));
        begin = at + sep.size();
    }
    pieces.push_back(PyValue::new_str(s.substr(begin)));
    return pieces;
}

size_t count_occurrences(std::string_view s, std::string_view sub) {
    size_t found = 0;
    for (size_t at = find_bytes(s, sub, 0); at != std::string_view::npos; at = find_bytes(s, sub, at + sub.size()))
        ++found;
    return found;
}

// An empty old text: new before every character and once at the end.
Result<PyValue> insert_everywhere(const StrText& text, std::string_view insert) {
    const std::string_view s = text.bytes;
    const uint64_t slots = size_add(char_count(text), 1);
    QO_CHECK(check_str_size(size_add(s.size(), size_mul(slots, insert.size()))));
    std::string out;
    out.reserve(s.size() + slots * insert.size());
    for (size_t i = 0; i < s.size();) {
        const size_t w = utf8::char_width(static_cast<unsigned char>(s[i]));
        out.append(insert);
        out.append(s.substr(i, w));
        i += w;
    }
    out.append(insert);
    return PyValue::new_str(std::move(out));
}

}  // namespace

// No argument: blank-separated words, no empty pieces. A separator: every
// piece, empty ones included. Only the first argument is read.
Result<PyValue> str_split(const StrText& text, Args args) {
    if (args.empty())
        return str_list(text.ascii ? split_blanks<true>(text.bytes) : split_blanks<false>(text.bytes));
    QO_TRY(std::string_view sep, str_method_arg(args, 0));
    if (sep.empty()) return str_list(split_chars(text.bytes));
    return str_list(split_at(text.bytes, sep));
}

// Lines end at a line feed, which takes a carriage return just before it
// along; a final line feed starts no further line. A lone carriage return and
// other line boundaries are ordinary characters.
Result<PyValue> str_splitlines(const StrText& text, Args) {
    const std::string_view s = text.bytes;
    std::vector<PyValue> lines;
    size_t begin = 0;
    for (size_t nl = s.find('\n'); nl != std::string_view::npos; nl = s.find('\n', begin)) {
        const size_t end = (nl > begin && s[nl - 1] == '\r') ? nl - 1 : nl;
        lines.push_back(PyValue::new_str(s.substr(begin, end - begin)));
        begin = nl + 1;
    }
    if (begin < s.size()) lines.push_back(PyValue::new_str(s.substr(begin)));
    return str_list(std::move(lines));
}

Result<PyValue> str_join(const StrText& text, Args args) {
    if (args.empty()) return fail(PyError::type("join"));
    QO_TRY(ValueVec items, collect_items(args[0]));
    uint64_t bytes = 0;
    for (const PyValue& item : items) {
        if (!item.is(Kind::Str)) return fail(PyError::type("a str is required"));
        bytes = size_add(bytes, item.str().size());
    }
    if (!items.empty()) bytes = size_add(bytes, size_mul(items.size() - 1, text.bytes.size()));
    QO_CHECK(check_str_size(bytes));
    std::string out;
    out.reserve(bytes);
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out.append(text.bytes);
        out.append(items[i].str());
    }
    return PyValue::new_str(std::move(out));
}

// Every non-overlapping occurrence, scanning from the left; a count argument
// is not read. A result that would grow past the bound is refused before it
// is built.
Result<PyValue> str_replace(const StrText& text, Args args) {
    QO_TRY(std::string_view old_text, str_method_arg(args, 0));
    QO_TRY(std::string_view new_text, str_method_arg(args, 1));
    if (old_text.empty()) return insert_everywhere(text, new_text);
    const std::string_view s = text.bytes;
    if (new_text.size() > old_text.size()) {
        const uint64_t growth = size_mul(count_occurrences(s, old_text), new_text.size() - old_text.size());
        QO_CHECK(check_str_size(size_add(s.size(), growth)));
    }
    std::string out;
    out.reserve(s.size());
    size_t begin = 0;
    for (size_t at = find_bytes(s, old_text, 0); at != std::string_view::npos;
         at = find_bytes(s, old_text, begin)) {
        out.append(s.substr(begin, at - begin));
        out.append(new_text);
        begin = at + old_text.size();
    }
    out.append(s.substr(begin));
    return PyValue::new_str(std::move(out));
}

}  // namespace qo::detail
