// Running the engine: one bounded search, the all-matches loop with its
// empty-match rule, and character positions -> byte offsets.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>

#include "qo/py/regex.h"
#include "qo/text/utf8.h"

namespace qo {

namespace {

// The engine counts backtracking steps afresh at each start position; ten
// million is a fraction of a second of exponential backtracking, and far more
// than a sane pattern needs on one position. The depth and heap bounds cap the
// backtracking record the interpreter keeps on the heap (a repeated group
// adds one entry per repetition), so a deep match ends in an error instead of
// exhausting memory. The compiled code has its own stack; when that is too
// small the search is run again by the interpreter.
constexpr RegexLimits kLimits{10'000'000, 1'000'000, 128 * 1024, 8 * 1024 * 1024};

struct MatchContextDeleter {
    void operator()(pcre2_match_context* c) const { pcre2_match_context_free(c); }
};

struct JitStackDeleter {
    void operator()(pcre2_jit_stack* s) const { pcre2_jit_stack_free(s); }
};

// The compiled code's stack: reserved up to its bound, used as needed.
pcre2_jit_stack* jit_stack() {
    thread_local std::unique_ptr<pcre2_jit_stack, JitStackDeleter> stack(
        pcre2_jit_stack_create(32 * 1024, kLimits.jit_stack_bytes, nullptr));
    return stack.get();
}

pcre2_match_context* match_context() {
    thread_local std::unique_ptr<pcre2_match_context, MatchContextDeleter> context = [] {
        std::unique_ptr<pcre2_match_context, MatchContextDeleter> c(pcre2_match_context_create(nullptr));
        pcre2_set_match_limit(c.get(), kLimits.match_limit);
        pcre2_set_depth_limit(c.get(), kLimits.depth_limit);
        pcre2_set_heap_limit(c.get(), kLimits.heap_limit_kib);
        pcre2_jit_stack_assign(c.get(), nullptr, jit_stack());
        return c;
    }();
    return context.get();
}

}  // namespace

RegexLimits regex_limits() { return kLimits; }

size_t step_past_char(std::string_view text, size_t at) {
    if (at >= text.size()) return at + 1;
    return at + utf8::char_width(static_cast<unsigned char>(text[at]));
}

EngineSearch::EngineSearch(const EngineCode& code, std::string_view text)
    : code_(code), text_(text), data_(pcre2_match_data_create_from_pattern(code.get(), nullptr)) {}

EngineSearch::~EngineSearch() { pcre2_match_data_free(data_); }

Result<std::optional<Captures>> EngineSearch::find(size_t from, bool anchored) {
    if (from > text_.size()) return std::nullopt;
    uint32_t options = anchored ? PCRE2_ANCHORED : 0;
    // The text is checked once per run: later searches only move forward.
    if (utf_checked_) options |= PCRE2_NO_UTF_CHECK;
    auto run = [&](uint32_t extra) {
        return pcre2_match(code_.get(), reinterpret_cast<PCRE2_SPTR>(text_.data()), text_.size(), from,
                           options | extra, data_, match_context());
    };
    int rc = run(0);
    // The compiled code's own stack is small; the interpreter keeps its
    // record on the heap under the heap bound, so it gets a second try.
    if (rc == PCRE2_ERROR_JIT_STACKLIMIT) rc = run(PCRE2_NO_JIT);
    if (rc == PCRE2_ERROR_NOMATCH) {
        utf_checked_ = true;
        return std::nullopt;
    }
    if (rc < 0) return fail(regex_engine_error(rc));
    utf_checked_ = true;

    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data_);
    uint32_t pairs = pcre2_get_ovector_count(data_);
    Captures caps(pairs);
    for (uint32_t g = 0; g < pairs && g < static_cast<uint32_t>(rc); ++g) {
        if (ov[2 * g] == PCRE2_UNSET) continue;
        caps[g] = {true, ov[2 * g], ov[2 * g + 1]};
    }
    return caps;
}

Result<std::vector<Captures>> regex_captures_all(const RePattern& pattern, std::string_view text) {
    EngineSearch search(pattern.search_form, text);
    std::vector<Captures> found;
    std::optional<size_t> last_end;
    size_t pos = 0;
    while (pos <= text.size()) {
        QO_TRY(auto m, search.find(pos));
        if (!m) break;
        size_t start = (*m)[0].start;
        size_t end = (*m)[0].end;
        if (start == end) {
            pos = step_past_char(text, end);
            // An empty match right where the previous match ended is that
            // match's tail, not a match of its own.
            if (last_end == end) continue;
        } else {
            pos = end;
        }
        last_end = end;
        found.push_back(std::move(*m));
    }
    return found;
}

std::pair<size_t, size_t> char_range_to_bytes(std::string_view text, int64_t start, std::optional<int64_t> end) {
    size_t b0 = start < 0 ? 0 : utf8::byte_offset(text, static_cast<size_t>(start));
    size_t b1 = text.size();
    if (end) b1 = *end < 0 ? 0 : utf8::byte_offset(text, static_cast<size_t>(*end));
    return {b0, b1};
}

}  // namespace qo
