// The operations on compiled patterns (match, search, fullmatch, findall,
// split, sub), the Pattern methods that read their arguments, and the re
// module functions.
//
//   regex_arg -> RePattern::call_method -> regex_match | regex_findall
//                                          | regex_split | regex_sub
#include <algorithm>

#include "qo/py/call.h"
#include "qo/py/regex.h"
#include "qo/py/repr.h"

namespace qo {

namespace {

PyValue new_text(std::string_view text, const GroupSpan& span) {
    return PyValue::new_str(text.substr(span.start, span.end - span.start));
}

std::string_view span_text(std::string_view text, const GroupSpan& span) {
    if (!span.took_part) return {};
    return text.substr(span.start, span.end - span.start);
}

// One findall item: group 0 without groups, group 1 with one, else a Tuple;
// a group that took no part gives "".
PyValue findall_item(const RePattern& pattern, std::string_view text, const Captures& caps) {
    if (pattern.groups == 0) return PyValue::new_str(span_text(text, caps[0]));
    if (pattern.groups == 1) return PyValue::new_str(span_text(text, caps[1]));
    ValueVec items;
    items.reserve(pattern.groups);
    for (size_t g = 1; g <= pattern.groups; ++g) items.push_back(PyValue::new_str(span_text(text, caps[g])));
    return PyValue::new_tuple(std::move(items));
}

// findall over a cut range: every match from b0 in the text cut at the
// larger bound, empty matches after a match included.
// An end before the start holds no text and so no match, as match and
// search already answer for the same range.
Result<std::vector<Captures>> captures_in_range(const RePattern& pattern, std::string_view text, size_t b0,
                                                size_t b1) {
    if (b1 < b0) return std::vector<Captures>{};
    std::string_view cut = text.substr(0, b1);
    EngineSearch search(pattern.search_form, cut);
    std::vector<Captures> found;
    size_t pos = b0;
    while (pos <= cut.size()) {
        QO_TRY(auto m, search.find(pos));
        if (!m) break;
        const GroupSpan whole = (*m)[0];
        pos = whole.start == whole.end ? step_past_char(cut, whole.end) : whole.end;
        found.push_back(std::move(*m));
    }
    return found;
}

// The first k matches when k >= 1, else all.
size_t matches_used(size_t available, int64_t k) {
    if (k >= 1 && static_cast<uint64_t>(k) < available) return static_cast<size_t>(k);
    return available;
}

Result<std::string> replacement_text(const RePattern& pattern, const PyValue& repl, const PyValue& subject,
                                     const Captures& caps, ReMatch& scratch) {
    if (repl.is(Kind::Str)) {
        scratch.spans.assign(caps.begin(), caps.end());
        scratch.spans.resize(static_cast<size_t>(pattern.groups) + 1);
        return expand_template(repl.str(), scratch);
    }
    if (repl.is(Kind::Function)) {
        PyValue arg = match_value(ReMatch::make(pattern, subject, caps));
        QO_TRY(PyValue out, call(repl, std::span<const PyValue>(&arg, 1)));
        return out.is(Kind::Str) ? std::string(out.str()) : to_string(out);
    }
    return fail(PyError::type("repl must be a str or a function"));
}

// --- argument reading of the Pattern methods ---

Result<int64_t> int_arg(std::span<const PyValue> args, size_t i, int64_t fallback) {
    if (i >= args.size()) return fallback;
    return args[i].to_i64();
}

Result<std::optional<int64_t>> end_arg(std::span<const PyValue> args, size_t i) {
    if (i >= args.size() || args[i].is_none()) return std::optional<int64_t>();
    QO_TRY(int64_t e, args[i].to_i64());
    return std::optional<int64_t>(e);
}

Status need_str(const PyValue& v) {
    if (!v.is(Kind::Str)) return fail(PyError::type("a str is required"));
    return {};
}

bool is_positional_method(std::string_view name) {
    return name == "match" || name == "search" || name == "fullmatch" || name == "findall";
}

}  // namespace

Result<PyValue> regex_match(const RePattern& pattern, std::string_view mode, const PyValue& subject, int64_t start,
                            std::optional<int64_t> end) {
    std::string_view text = subject.str();
    auto [b0, b1] = char_range_to_bytes(text, start, end);
    if (b1 < b0) return PyValue::none();
    std::string_view cut = text.substr(0, b1);
    bool whole_match = mode == "match";
    bool full = mode == "fullmatch";
    // From position 0 the pre-anchored forms apply. Further in, "\A" would
    // still mean position 0, so the search form (or the end-anchored one)
    // runs anchored at the start position: the same match as a search whose
    // match must begin there.
    const EngineCode* form = &pattern.search_form;
    if (b0 == 0) {
        if (whole_match) form = &pattern.match_form;
        if (full) form = &pattern.fullmatch_form;
    } else if (full) {
        form = &pattern.tail_form;
    }
    EngineSearch search(*form, cut);
    QO_TRY(auto caps, search.find(b0, b0 > 0 && (whole_match || full)));
    if (!caps) return PyValue::none();
    return match_value(ReMatch::make(pattern, subject, *caps));
}

Result<PyValue> regex_findall(const RePattern& pattern, const PyValue& subject, int64_t start,
                              std::optional<int64_t> end) {
    std::string_view text = subject.str();
    auto [b0, b1] = char_range_to_bytes(text, start, end);
    std::vector<Captures> matches;
    if (b0 == 0 && b1 == text.size()) {
        QO_TRY(matches, regex_captures_all(pattern, text));
    } else {
        QO_TRY(matches, captures_in_range(pattern, text, b0, b1));
    }
    ValueVec items;
    items.reserve(matches.size());
    for (const Captures& caps : matches) items.push_back(findall_item(pattern, text, caps));
    return PyValue::new_list(std::move(items));
}

Result<PyValue> regex_split(const RePattern& pattern, std::string_view subject, int64_t limit) {
    QO_TRY(auto matches, regex_captures_all(pattern, subject));
    size_t used = matches_used(matches.size(), limit);
    ValueVec pieces;
    size_t cut = 0;
    for (size_t k = 0; k < used; ++k) {
        const Captures& caps = matches[k];
        pieces.push_back(PyValue::new_str(subject.substr(cut, caps[0].start - cut)));
        for (size_t g = 1; g <= pattern.groups; ++g)
            pieces.push_back(caps[g].took_part ? new_text(subject, caps[g]) : PyValue::none());
        cut = caps[0].end;
    }
    pieces.push_back(PyValue::new_str(subject.substr(cut)));
    return PyValue::new_list(std::move(pieces));
}

Result<PyValue> regex_sub(const RePattern& pattern, const PyValue& replacement, const PyValue& subject,
                          int64_t count) {
    std::string_view text = subject.str();
    QO_TRY(auto matches, regex_captures_all(pattern, text));
    if (matches.empty()) return subject;
    size_t used = matches_used(matches.size(), count);
    // A template is expanded against one record whose spans change per match.
    ReMatch scratch;
    scratch.group_names = pattern.group_names;
    scratch.text = subject;
    scratch.text_length = text.size();
    std::string out;
    size_t cut = 0;
    for (size_t k = 0; k < used; ++k) {
        const Captures& caps = matches[k];
        out.append(text.substr(cut, caps[0].start - cut));
        QO_TRY(std::string piece, replacement_text(pattern, replacement, subject, caps, scratch));
        out += piece;
        cut = caps[0].end;
    }
    out.append(text.substr(cut));
    return PyValue::new_str(std::move(out));
}

Result<PyValue> RePattern::call_method(std::string_view name, std::span<const PyValue> args) const {
    if (is_positional_method(name)) {
        if (args.empty()) return fail(PyError::type(std::string(name) + "()"));
        QO_CHECK(need_str(args[0]));
        QO_TRY(int64_t start, int_arg(args, 1, 0));
        QO_TRY(auto end, end_arg(args, 2));
        if (name == "findall") return regex_findall(*this, args[0], start, end);
        return regex_match(*this, name, args[0], start, end);
    }
    if (name == "split") {
        if (args.empty()) return fail(PyError::type("split()"));
        QO_CHECK(need_str(args[0]));
        QO_TRY(int64_t limit, int_arg(args, 1, 0));
        return regex_split(*this, args[0].str(), limit);
    }
    if (name == "sub") {
        if (args.size() < 2) return fail(PyError::type("sub()"));
        QO_CHECK(need_str(args[1]));
        QO_TRY(int64_t count, int_arg(args, 2, 0));
        return regex_sub(*this, args[0], args[1], count);
    }
    return fail(PyError::unsupported("re." + std::string(name)));
}

Result<PyValue> regex_arg(std::string_view name, const PyValue& first, std::span<const PyValue> rest) {
    if (first.is(Kind::Pattern)) {
        if (name == "compile") return first;
        return as_pattern(first).call_method(name, rest);
    }
    if (!first.is(Kind::Str)) return fail(PyError::type("a str is required"));
    QO_TRY(Ref<RePattern> pattern, compile_regex(first.str()));
    if (name == "compile") return pattern_value(pattern);
    return pattern->call_method(name, rest);
}

}  // namespace qo
