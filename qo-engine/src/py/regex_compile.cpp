// Compiling patterns: the engine's compile step, the group table, the
// per-thread pattern cache and the Pattern values.
//
//   compile_regex -> cache hit? -> translate_pattern -> compile_engine_regex x4
//                 -> capture_name_list -> cache insert
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <unordered_map>

#include "qo/py/regex.h"

namespace qo {

EngineCode::~EngineCode() { pcre2_code_free(code_); }

namespace {

// UTF + UCP make \d, \w, \s and \b Unicode-aware as in Python. A "^" under
// (?m) matches after a final newline too, as Python's does. "\C" could match
// half a character and so make positions that are not character boundaries:
// it is refused.
constexpr uint32_t kCompileOptions = PCRE2_UTF | PCRE2_UCP | PCRE2_ALT_CIRCUMFLEX | PCRE2_NEVER_BACKSLASH_C;

struct CompileContextDeleter {
    void operator()(pcre2_compile_context* c) const { pcre2_compile_context_free(c); }
};

// Newlines are LF alone whatever the library's build default is.
pcre2_compile_context* compile_context() {
    thread_local std::unique_ptr<pcre2_compile_context, CompileContextDeleter> context = [] {
        std::unique_ptr<pcre2_compile_context, CompileContextDeleter> c(pcre2_compile_context_create(nullptr));
        pcre2_set_newline(c.get(), PCRE2_NEWLINE_LF);
        return c;
    }();
    return context.get();
}

}  // namespace

PyError regex_engine_error(int code) {
    std::array<PCRE2_UCHAR, 256> buffer{};
    int n = pcre2_get_error_message(code, buffer.data(), buffer.size());
    std::string text = n > 0 ? std::string(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(n))
                             : "error " + std::to_string(code);
    return PyError::other("re.error: " + text);
}

namespace {

struct PatternTextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

using PatternCache = std::unordered_map<std::string, Ref<RePattern>, PatternTextHash, std::equal_to<>>;

// Each distinct text compiles once per thread; entries stay until the
// thread ends. Failed compiles are never stored.
PatternCache& pattern_cache() {
    thread_local PatternCache cache;
    return cache;
}

Result<Ref<RePattern>> build_pattern(std::string_view source) {
    QO_TRY(std::string t, translate_pattern(source));
    auto p = Ref<RePattern>::adopt(new RePattern());
    QO_TRY(p->search_form, compile_engine_regex(t));
    QO_TRY(p->match_form, compile_engine_regex(t, true, false));
    QO_TRY(p->fullmatch_form, compile_engine_regex(t, true, true));
    QO_TRY(p->tail_form, compile_engine_regex(t, false, true));
    p->pattern = std::string(source);
    p->group_names = capture_name_list(p->search_form);
    p->groups = capture_count(p->search_form);
    return p;
}

}  // namespace

// The anchored forms use the engine's anchoring options rather than wrapping
// the text in "\A(?:...)\z": a wrapper's closing parenthesis would land inside
// a trailing "#" comment of a (?x) pattern, or inside an unterminated "\Q".
Result<EngineCode> compile_engine_regex(std::string_view engine_pattern, bool anchor_start, bool anchor_end) {
    uint32_t options = kCompileOptions;
    if (anchor_start) options |= PCRE2_ANCHORED;
    if (anchor_end) options |= PCRE2_ENDANCHORED;
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(engine_pattern.data()), engine_pattern.size(),
                                     options, &error, &offset, compile_context());
    if (code == nullptr) return fail(regex_engine_error(error));
    // Without JIT support the interpreter runs instead; nothing else changes.
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    return EngineCode(code);
}

uint32_t capture_count(const EngineCode& code) {
    uint32_t n = 0;
    pcre2_pattern_info(code.get(), PCRE2_INFO_CAPTURECOUNT, &n);
    return n;
}

std::vector<GroupName> capture_name_list(const EngineCode& code) {
    uint32_t count = 0;
    uint32_t entry_size = 0;
    PCRE2_SPTR table = nullptr;
    pcre2_pattern_info(code.get(), PCRE2_INFO_NAMECOUNT, &count);
    pcre2_pattern_info(code.get(), PCRE2_INFO_NAMEENTRYSIZE, &entry_size);
    pcre2_pattern_info(code.get(), PCRE2_INFO_NAMETABLE, &table);
    // The engine's table is sorted by name: each entry is a big-endian group
    // number in two bytes and the NUL-terminated name.
    std::vector<GroupName> names;
    names.reserve(count);
    for (uint32_t k = 0; k < count; ++k) {
        PCRE2_SPTR entry = table + static_cast<size_t>(k) * entry_size;
        uint32_t number = (static_cast<uint32_t>(entry[0]) << 8) | entry[1];
        names.push_back({std::string(reinterpret_cast<const char*>(entry + 2)), number});
    }
    std::sort(names.begin(), names.end(), [](const GroupName& a, const GroupName& b) { return a.number < b.number; });
    return names;
}

Result<Ref<RePattern>> compile_regex(std::string_view pattern) {
    PatternCache& cache = pattern_cache();
    if (auto hit = cache.find(pattern); hit != cache.end()) return hit->second;
    QO_TRY(Ref<RePattern> compiled, build_pattern(pattern));
    cache.emplace(std::string(pattern), compiled);
    return compiled;
}

size_t pattern_cache_size() { return pattern_cache().size(); }

PyValue pattern_value(const Ref<RePattern>& pattern) {
    ++pattern->refs;
    return PyValue::adopt(Kind::Pattern, pattern.get());
}

const RePattern& as_pattern(const PyValue& v) { return *static_cast<const RePattern*>(v.object()); }

}  // namespace qo
