// Match values: the record of one match, its groups by number or name, and
// the methods group, groups, groupdict, start, end and span. Spans are kept
// in bytes; character positions are computed when a method asks for them.
#include "qo/py/regex.h"
#include "qo/text/utf8.h"

namespace qo {

namespace {

PyValue int_value(size_t n) { return PyValue::from_i64(static_cast<int64_t>(n)); }

// The (start, end) character positions of a group, (-1, -1) when absent.
std::pair<PyValue, PyValue> char_span(const ReMatch& m, size_t index) {
    // `index` is not checked here. It has to come from group_index() or be otherwise known to lie
    // within `spans`.
    const GroupSpan& span = m.spans[index];
    if (!span.took_part) return {PyValue::from_i64(-1), PyValue::from_i64(-1)};
    std::string_view text = m.subject();
    // Turns byte offsets into character positions. In "éa" the letter a occupies bytes 2 to 3,
    // because é takes two bytes in UTF-8, and its span is reported as (1, 2).
    return {int_value(utf8::char_index(text, span.start)), int_value(utf8::char_index(text, span.end))};
}

// The group text, or `fallback` when the group took no part.
PyValue group_or(const ReMatch& m, size_t index, const PyValue& fallback) {
    // Tests took_part and not the text, so a group that matched an empty string gives "" and not
    // the fallback.
    if (!m.spans[index].took_part) return fallback;
    return PyValue::new_str(m.group_text(index));
}

Result<PyValue> match_group_method(const ReMatch& m, std::span<const PyValue> args) {
    if (args.empty()) return m.group(PyValue::from_i64(0));
    // One selector gives the bare group and two or more give a tuple, so the result's shape
    // depends on the argument count.
    if (args.size() == 1) return m.group(args[0]);
    ValueVec items;
    items.reserve(args.size());
    for (const PyValue& selector : args) {
        // The first selector that names no group fails the whole call, and the groups gathered so
        // far are dropped.
        QO_TRY(PyValue g, m.group(selector));
        items.push_back(std::move(g));
    }
    return PyValue::new_tuple(std::move(items));
}

PyValue match_groups(const ReMatch& m, std::span<const PyValue> args) {
    PyValue fallback = args.empty() ? PyValue::none() : args[0];
    ValueVec items;
    // Starts at 1 because group 0 is the whole match. A pattern without groups gives an empty
    // tuple.
    for (size_t g = 1; g < m.spans.size(); ++g) items.push_back(group_or(m, g, fallback));
    return PyValue::new_tuple(std::move(items));
}

PyValue match_groupdict(const ReMatch& m, std::span<const PyValue> args) {
    PyValue fallback = args.empty() ? PyValue::none() : args[0];
    std::vector<std::pair<PyValue, PyValue>> entries;
    // Only named groups appear, in the order of `group_names`. Each is looked up by its number, so
    // the fallback rule is the same as in groups().
    for (const GroupName& g : m.group_names) entries.emplace_back(PyValue::new_str(g.name), group_or(m, g.number, fallback));
    return PyValue::new_dict(std::move(entries));
}

// start, end and span: the selector defaults to group 0.
Result<std::pair<PyValue, PyValue>> selected_span(const ReMatch& m, std::span<const PyValue> args) {
    auto index = args.empty() ? std::optional<size_t>(0) : m.group_index(args[0]);
    // An unknown group is an error, whereas a known group that took no part goes on to char_span()
    // and yields -1.
    if (!index) return fail(PyError::index());
    return char_span(m, *index);
}

}  // namespace

Ref<ReMatch> ReMatch::make(const RePattern& pattern, const PyValue& subject, const Captures& captures) {
    auto m = Ref<ReMatch>::adopt(new ReMatch());
    m->spans.assign(captures.begin(), captures.end());
    // Fixes the size at one span per group plus the whole match, whatever the number of captures:
    // 2 groups give 3 spans. group_index() checks numbers against this size, so every group of the
    // pattern can be asked for.
    m->spans.resize(static_cast<size_t>(pattern.groups) + 1);
    m->group_names = pattern.group_names;
    m->text = subject;
    // The length is in bytes, like the spans.
    m->text_length = subject.str().size();
    return m;
}

std::optional<size_t> ReMatch::group_index(const PyValue& selector) const {
    if (selector.is(Kind::Int)) {
        int64_t i = selector.as_int();
        // Negative numbers are refused and do not count from the end. With 3 spans the valid
        // numbers are 0 to 2. The sign is tested first because the unsigned cast would turn a
        // negative number into a huge one.
        if (i < 0 || static_cast<uint64_t>(i) >= spans.size()) return std::nullopt;
        return static_cast<size_t>(i);
    }
    if (selector.is(Kind::Str)) {
        for (const GroupName& g : group_names)
            if (g.name == selector.str()) return g.number;
    }
    // Selectors of other kinds and unknown names end here too, and the callers turn that into an
    // index error.
    return std::nullopt;
}

std::string_view ReMatch::group_text(size_t index) const {
    const GroupSpan& span = spans[index];
    // An empty view stands both for an absent group and for one that matched nothing, so callers
    // that care must check took_part themselves, as group_or() does.
    if (!span.took_part) return {};
    return subject().substr(span.start, span.end - span.start);
}

Result<PyValue> ReMatch::group(const PyValue& selector) const {
    auto index = group_index(selector);
    if (!index) return fail(PyError::index());
    // A group that exists but took no part gives None. Only a selector that matches no group is an
    // error.
    return group_or(*this, *index, PyValue::none());
}

Result<PyValue> ReMatch::call_method(std::string_view name, std::span<const PyValue> args) const {
    if (name == "group") return match_group_method(*this, args);
    if (name == "groups") return match_groups(*this, args);
    if (name == "groupdict") return match_groupdict(*this, args);
    if (name == "start" || name == "end" || name == "span") {
        // The three names share one lookup, so they accept the same selectors and fail alike. Both
        // ends are computed even when only one is returned.
        QO_TRY(auto span, selected_span(*this, args));
        if (name == "start") return span.first;
        if (name == "end") return span.second;
        return PyValue::new_tuple({span.first, span.second});
    }
    return fail(PyError::unsupported("Match." + std::string(name)));
}

PyValue match_value(const Ref<ReMatch>& match) {
    // The new value needs a reference of its own beside the one `match` holds, and adopt takes
    // over a count without adding to it. Without this step the object could be freed while still
    // in use.
    ++match->refs;
    return PyValue::adopt(Kind::Match, match.get());
}

// The cast is unchecked, so `v` must already be known to hold a match.
const ReMatch& as_match(const PyValue& v) { return *static_cast<const ReMatch*>(v.object()); }

// Indexing follows the rules of group() with one selector, so a number or a name works and an
// absent group gives None.
Result<PyValue> match_get_item(const PyValue& match, const PyValue& key) { return as_match(match).group(key); }

}  // namespace qo
