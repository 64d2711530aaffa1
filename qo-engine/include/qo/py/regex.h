// Regular expressions of the value runtime: Python's `re` dialect matched by
// PCRE2 (UTF + UCP, JIT where available), with positions in characters.
//
//   compile_regex(text)          -> shared RePattern, cached per thread
//   regex_arg(name, pattern, ..) -> the re module functions (compile, match, ...)
//   RePattern::call_method       -> match search fullmatch findall split sub
//   ReMatch::call_method         -> group groups groupdict start end span
//   match_get_item               -> m[key] for a Match value
//
// Every search is bounded (see regex_limits): a pattern that backtracks
// without end fails with `Other` "re.error: ..." instead of hanging.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qo/py/value.h"

struct pcre2_real_code_8;        // PCRE2's compiled pattern (pcre2_code)
struct pcre2_real_match_data_8;  // PCRE2's match record (pcre2_match_data)

namespace qo {

// ---------------------------------------------------------------------------
// Shared payload pointer

// A counted reference to a runtime payload; the count is the payload's own.
template <class T>
class Ref {
public:
    Ref() = default;
    // Takes over a payload whose count already includes this reference.
    static Ref adopt(T* p) { Ref r; r.p_ = p; return r; }
    static Ref share(T* p) { ++p->refs; return adopt(p); }
    Ref(const Ref& o) : p_(o.p_) { if (p_) ++p_->refs; }
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    Ref& operator=(Ref o) noexcept { std::swap(p_, o.p_); return *this; }
    ~Ref() { if (p_ && --p_->refs == 0) delete p_; }

    T* get() const { return p_; }
    T& operator*() const { return *p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

// ---------------------------------------------------------------------------
// Compiled patterns

// Owns one compiled engine pattern.
class EngineCode {
public:
    EngineCode() = default;
    explicit EngineCode(pcre2_real_code_8* code) : code_(code) {}
    EngineCode(EngineCode&& o) noexcept : code_(std::exchange(o.code_, nullptr)) {}
    EngineCode& operator=(EngineCode&& o) noexcept { std::swap(code_, o.code_); return *this; }
    EngineCode(const EngineCode&) = delete;
    EngineCode& operator=(const EngineCode&) = delete;
    ~EngineCode();

    pcre2_real_code_8* get() const { return code_; }

private:
    pcre2_real_code_8* code_ = nullptr;
};

struct GroupName {
    std::string name;
    uint32_t number = 0;
};

struct ReMatch;

// A compiled pattern: the four anchorings of one translation, the source
// text as given, and its groups. Immutable once made.
struct RePattern final : Object {
    EngineCode search_form;     // unanchored
    EngineCode match_form;      // anchored at the start
    EngineCode fullmatch_form;  // anchored at both ends
    EngineCode tail_form;       // anchored at the end
    std::string pattern;
    std::vector<GroupName> group_names;  // in group-number order
    uint32_t groups = 0;                 // capture groups, group 0 not counted

    // The Pattern methods; `args` are the call's positional arguments.
    Result<PyValue> call_method(std::string_view name, std::span<const PyValue> args) const;
};

// Compiles (or finds in this thread's cache) a Python-dialect pattern.
// Errors: `Other` "re.error: {description}".
Result<Ref<RePattern>> compile_regex(std::string_view pattern);

// Python notation -> engine notation. Fails only on a trailing backslash.
Result<std::string> translate_pattern(std::string_view pattern);

// Compiles engine notation as is; `anchor_start`/`anchor_end` pin the match
// to the start and the end of the searched text.
Result<EngineCode> compile_engine_regex(std::string_view engine_pattern, bool anchor_start = false,
                                        bool anchor_end = false);
std::vector<GroupName> capture_name_list(const EngineCode& code);
uint32_t capture_count(const EngineCode& code);
// `Other` "re.error: {}" with the engine's text for one of its error codes.
PyError regex_engine_error(int code);

// Number of patterns in this thread's cache (for tests and diagnostics).
size_t pattern_cache_size();

PyValue pattern_value(const Ref<RePattern>& pattern);
const RePattern& as_pattern(const PyValue& v);  // v must be a Pattern

// ---------------------------------------------------------------------------
// Searching

// One group of a match: byte offsets into the subject, or absent.
struct GroupSpan {
    bool took_part = false;
    size_t start = 0;
    size_t end = 0;
};
using Captures = std::vector<GroupSpan>;  // groups 0..groups

// The bounds every search runs under: `match_limit` caps the engine's
// backtracking steps at one start position, `depth_limit` its nesting,
// `heap_limit_kib` the memory of one search, and `jit_stack_bytes` the stack
// of the compiled code (per thread).
struct RegexLimits {
    uint32_t match_limit;
    uint32_t depth_limit;
    uint32_t heap_limit_kib;
    size_t jit_stack_bytes;
};
RegexLimits regex_limits();

// A run of searches over one text (which may be a leading part of the
// subject). The bytes before a search's start stay visible to look-behind;
// `anchored` accepts only a match starting exactly there.
// Errors: `Other` "re.error: {engine's description}".
class EngineSearch {
public:
    EngineSearch(const EngineCode& code, std::string_view text);
    ~EngineSearch();
    EngineSearch(const EngineSearch&) = delete;
    EngineSearch& operator=(const EngineSearch&) = delete;

    Result<std::optional<Captures>> find(size_t from, bool anchored = false);

private:
    const EngineCode& code_;
    std::string_view text_;
    pcre2_real_match_data_8* data_ = nullptr;
    bool utf_checked_ = false;
};

// Where a search goes on after an empty match at `at`: one whole character
// further, or one byte past the end of the text.
size_t step_past_char(std::string_view text, size_t at);

// Every match of the search form over the whole text, with the empty-match
// rule (an empty match right after the previous match is not reported).
Result<std::vector<Captures>> regex_captures_all(const RePattern& pattern, std::string_view text);

// Character positions -> byte offsets (start clamped to the text; a
// negative end counts as 0; no end means the text's end).
std::pair<size_t, size_t> char_range_to_bytes(std::string_view text, int64_t start, std::optional<int64_t> end);

// ---------------------------------------------------------------------------
// Operations (subjects are Str values; results are new values)

// mode: "match", "search" or "fullmatch". A Match value or None.
Result<PyValue> regex_match(const RePattern& pattern, std::string_view mode, const PyValue& subject, int64_t start,
                            std::optional<int64_t> end);
Result<PyValue> regex_findall(const RePattern& pattern, const PyValue& subject, int64_t start,
                              std::optional<int64_t> end);
Result<PyValue> regex_split(const RePattern& pattern, std::string_view subject, int64_t limit);
// replacement: a Str template or a Function of the Match.
Result<PyValue> regex_sub(const RePattern& pattern, const PyValue& replacement, const PyValue& subject,
                          int64_t count);

// A sub template expanded for one match ("\1", "\g<name>", "\n", ...).
Result<std::string> expand_template(std::string_view templ, const ReMatch& match);

// The re module: `first` is a Pattern or a Str pattern text; "compile"
// gives the Pattern, every other name is that Pattern method with `rest`.
Result<PyValue> regex_arg(std::string_view name, const PyValue& first, std::span<const PyValue> rest);

// ---------------------------------------------------------------------------
// Match values

struct ReMatch final : Object {
    std::vector<GroupSpan> spans;        // groups 0..groups
    std::vector<GroupName> group_names;  // copied from the pattern
    PyValue text;                        // the subject Str
    size_t text_length = 0;              // in bytes

    static Ref<ReMatch> make(const RePattern& pattern, const PyValue& subject, const Captures& captures);

    std::string_view subject() const { return text.str(); }
    // Group number of an Int 0..groups or a group name; Bool and all else: none.
    std::optional<size_t> group_index(const PyValue& selector) const;
    // The group's text, None when it took no part; `Index` for a bad selector.
    Result<PyValue> group(const PyValue& selector) const;
    std::string_view group_text(size_t index) const;  // "" when absent
    // The Match methods.
    Result<PyValue> call_method(std::string_view name, std::span<const PyValue> args) const;
};

PyValue match_value(const Ref<ReMatch>& match);
const ReMatch& as_match(const PyValue& v);  // v must be a Match

// m[key]: a group by Int number or Str name; anything else fails `Index`.
Result<PyValue> match_get_item(const PyValue& match, const PyValue& key);

}  // namespace qo
