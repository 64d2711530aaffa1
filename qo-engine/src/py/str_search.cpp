// Searching a Str: find, index, count, startswith, endswith and the search
// range they share. Matches are found over bytes and turned into character
// indices by counting the characters before them.
#include <algorithm>
#include <optional>

#include "py/str_handlers.h"

namespace qo {

namespace {

// A start or end argument; absent or None gives nullopt (the default).
Result<std::optional<int64_t>> bound_arg(Args args, size_t i) {
    if (i >= args.size() || args[i].is_none()) return std::nullopt;
    QO_TRY(int64_t v, args[i].to_i64());
    return v;
}

// Negative indices count from the end; a start may reach n + 1, one past the
// end, so that it can fall beyond an end clamped to n.
int64_t clamp_index(int64_t v, int64_t n) {
    if (v < 0) return std::max<int64_t>(n + v, 0);
    return std::min<int64_t>(n + 1, v);
}

// The part searched: the whole text with fewer than two arguments, else the
// search range (nullopt when there is none).
Result<std::optional<StrRange>> search_scope(const StrText& text, Args args) {
    if (args.size() < 2) return StrRange{0, text};
    return str_search_range(text, args);
}

// Index in the whole text of the first occurrence of sub within the range.
std::optional<int64_t> first_index(const StrRange& range, std::string_view sub) {
    if (sub.empty()) return range.start;
    const size_t at = detail::find_bytes(range.text.bytes, sub, 0);
    if (at == std::string_view::npos) return std::nullopt;
    return range.start + static_cast<int64_t>(detail::byte_to_char(range.text, at));
}

Result<std::optional<int64_t>> find_common(const StrText& text, Args args) {
    QO_TRY(std::string_view sub, str_method_arg(args, 0));
    QO_TRY(auto range, search_scope(text, args));
    if (!range) return std::nullopt;
    return first_index(*range, sub);
}

bool has_affix(std::string_view text, std::string_view affix, bool at_end) {
    return at_end ? text.ends_with(affix) : text.starts_with(affix);
}

// startswith and endswith: one text argument tests the whole text; a Tuple
// of candidates or a start/end range goes through the search range, and the
// candidates are checked in order, each only when it is reached.
Result<PyValue> affix_test(const StrText& text, Args args, bool at_end) {
    if (args.empty()) return fail(PyError::type("missing argument"));
    if (args.size() == 1 && !args[0].is(Kind::Tuple)) {
        QO_TRY(std::string_view affix, str_method_arg(args, 0));
        return PyValue::from_bool(has_affix(text.bytes, affix, at_end));
    }
    QO_TRY(auto range, str_search_range(text, args));
    if (!range) return PyValue::from_bool(false);
    const Args candidates = args[0].is(Kind::Tuple) ? Args(args[0].tuple().items) : args.first(1);
    for (const PyValue& candidate : candidates) {
        if (!candidate.is(Kind::Str)) return fail(PyError::type("a str is required"));
        if (has_affix(range->text.bytes, candidate.str(), at_end)) return PyValue::from_bool(true);
    }
    return PyValue::from_bool(false);
}

}  // namespace

Result<std::optional<StrRange>> str_search_range(const StrText& text, Args args) {
    const auto n = static_cast<int64_t>(detail::char_count(text));
    QO_TRY(auto start_arg, bound_arg(args, 1));
    QO_TRY(auto end_arg, bound_arg(args, 2));
    const int64_t start = start_arg ? clamp_index(*start_arg, n) : 0;
    const int64_t end = end_arg ? std::min(clamp_index(*end_arg, n), n) : n;
    if (end < start) return std::nullopt;
    const size_t begin_byte = detail::char_to_byte(text, static_cast<size_t>(start));
    const StrText tail = detail::sub_text(text, begin_byte, text.bytes.size());
    const size_t end_byte = begin_byte + detail::char_to_byte(tail, static_cast<size_t>(end - start));
    return StrRange{start, detail::sub_text(text, begin_byte, end_byte)};
}

namespace detail {

Result<PyValue> str_find(const StrText& text, Args args) {
    QO_TRY(auto at, find_common(text, args));
    return PyValue::from_i64(at.value_or(-1));
}

Result<PyValue> str_index(const StrText& text, Args args) {
    QO_TRY(auto at, find_common(text, args));
    if (!at) return fail(PyError::value("substring not found"));
    return PyValue::from_i64(*at);
}

// Non-overlapping occurrences, scanning from the left; an empty sub occurs
// before every character and once at the end.
Result<PyValue> str_count(const StrText& text, Args args) {
    QO_TRY(std::string_view sub, str_method_arg(args, 0));
    QO_TRY(auto range, search_scope(text, args));
    if (!range) return PyValue::from_i64(0);
    if (sub.empty()) return PyValue::from_i64(static_cast<int64_t>(char_count(range->text)) + 1);
    const std::string_view hay = range->text.bytes;
    int64_t found = 0;
    for (size_t at = find_bytes(hay, sub, 0); at != std::string_view::npos;
         at = find_bytes(hay, sub, at + sub.size()))
        ++found;
    return PyValue::from_i64(found);
}

Result<PyValue> str_startswith(const StrText& text, Args args) { return affix_test(text, args, false); }

Result<PyValue> str_endswith(const StrText& text, Args args) { return affix_test(text, args, true); }

}  // namespace detail

}  // namespace qo
