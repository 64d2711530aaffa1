// Compiling patterns: translation, groups, the per-thread cache, errors,
// the bounds on matching and the text forms of Pattern and Match values.
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "qo/py/regex.h"
#include "qo/py/repr.h"

namespace qo {
namespace {

PyValue s(std::string_view text) { return PyValue::new_str(text); }

const RePattern& compiled(std::string_view pattern) {
    auto p = compile_regex(pattern);
    EXPECT_TRUE(p.has_value()) << pattern << ": " << (p ? "" : p.error().message);
    return **p;  // the thread's cache keeps the record alive
}

// findall of a pattern on a text, as its repr.
std::string findall(std::string_view pattern, std::string_view text) {
    auto r = regex_arg("findall", s(pattern), std::vector<PyValue>{s(text)});
    if (!r) return "error: " + r.error().message;
    return repr(*r);
}

TEST(Regex, TranslationTable) {
    struct Case {
        const char* python;
        const char* engine;
    };
    const Case cases[] = {
        {"a{,3}", "a{0,3}"},
        {"a{2}", "a{2}"},
        {"a{2,}", "a{2,}"},
        {"a{2,5}", "a{2,5}"},
        {"a{}", "a\\{\\}"},
        {"a{,}", "a\\{,\\}"},
        {"a{x}", "a\\{x\\}"},
        {"a{1, 2}", "a\\{1, 2\\}"},
        {"a{1,2,3}", "a\\{1,2,3\\}"},
        {"a{", "a\\{"},
        {"a}", "a\\}"},
        {"a{1\\}2}", "a\\{1\\}2\\}"},  // an escaped brace is not the count's end
        {"[]a]", "[\\]a]"},
        {"[^]a]", "[^\\]a]"},
        {"[a[b]", "[a\\[b]"},
        {"[{}$]{2}", "[{}$]{2}"},
        {"a$", "a(?:\\z|(?=\\n\\z))"},
        {"a\\Z", "a\\z"},
        {"[\\Z]", "[\\Z]"},
        {"\\[a\\]\\{", "\\[a\\]\\{"},
        {"ab\\\\", "ab\\\\"},
        {"\\d+é{2}", "\\d+é{2}"},
        {"\\é", "\\é"},
    };
    for (const Case& c : cases) {
        auto t = translate_pattern(c.python);
        ASSERT_TRUE(t.has_value()) << c.python;
        EXPECT_EQ(*t, c.engine) << c.python;
    }
}

TEST(Regex, TrailingBackslashIsRefused) {
    for (const char* p : {"ab\\", "\\", "[a\\"}) {
        auto r = compile_regex(p);
        ASSERT_FALSE(r.has_value()) << p;
        EXPECT_EQ(r.error(), PyError::other("re.error: bad escape (end of pattern)"));
    }
}

TEST(Regex, TranslatedPatternsMatchAsInPython) {
    struct Case {
        const char* pattern;
        const char* text;
        const char* found;
    };
    const Case cases[] = {
        {"a{,2}", "aaa", "['aa', 'a']"},  // no empty match right after 'a'
        {"a{}", "a{}a", "['a{}']"},
        {"x{", "x{y", "['x{']"},
        {"}", "a}b}", "['}', '}']"},
        {"[]a]+", "b]a]", "[']a]']"},
        {"[^]a]+", "]xy]", "['xy']"},
        {"[a[b]+", "c[ab[", "['[ab[']"},
        {"a$", "xa", "['a']"},
        {"a$", "xa\n", "['a']"},
        {"a$", "a\nb", "[]"},
        {"(?m)a$", "a\nb", "[]"},
        {"(?m)^\\w", "a\nb\n", "['a', 'b']"},
        {"a\\Z", "a\n", "[]"},
        {"a\\Z", "ba", "['a']"},
        {"(?x) a b  # trailing comment", "xaby", "['ab']"},
        {"(?i)straße", "STRASSE Straße", "['Straße']"},
        {"\\w+", "héllo wörld_1", "['héllo', 'wörld_1']"},
        {"\\d", "4\u0663x", "['4', '\u0663']"},  // ARABIC-INDIC DIGIT THREE
        {"\\bé", "é aé", "['é']"},
        {".", "a\nb", "['a', 'b']"},
        {"(?s).", "a\nb", "['a', '\\n', 'b']"},
        {"(?P<q>['\"]).*?(?P=q)", "x 'a' \"b\"", "[\"'\", '\"']"},
        {"(\\w)\\1", "abbcdd", "['b', 'd']"},
        {"(?<=a)b|b(?!c)", "abbcb", "['b', 'b']"},
    };
    for (const Case& c : cases) EXPECT_EQ(findall(c.pattern, c.text), c.found) << c.pattern << " on " << c.text;
}

TEST(Regex, GroupsAndNames) {
    const RePattern& p = compiled("(?P<year>\\d+)-(\\d+)(?:-(?P<day>\\d+))?");
    EXPECT_EQ(p.groups, 3u);
    ASSERT_EQ(p.group_names.size(), 2u);
    EXPECT_EQ(p.group_names[0].name, "year");
    EXPECT_EQ(p.group_names[0].number, 1u);
    EXPECT_EQ(p.group_names[1].name, "day");
    EXPECT_EQ(p.group_names[1].number, 3u);
    EXPECT_EQ(p.pattern, "(?P<year>\\d+)-(\\d+)(?:-(?P<day>\\d+))?");

    // Names sorted differently from their numbers still come in number order.
    const RePattern& q = compiled("(?P<z>a)(?P<b>b)");
    ASSERT_EQ(q.group_names.size(), 2u);
    EXPECT_EQ(q.group_names[0].name, "z");
    EXPECT_EQ(q.group_names[1].name, "b");

    EXPECT_EQ(compiled("abc").groups, 0u);
    EXPECT_TRUE(compiled("abc").group_names.empty());
}

TEST(Regex, CacheReturnsTheSameRecord) {
    auto a = compile_regex("cache-me (\\d+)");
    auto b = compile_regex("cache-me (\\d+)");
    auto c = compile_regex("cache-me (\\d+) ");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->get(), b->get());
    EXPECT_NE(a->get(), c->get());

    // A Pattern value from the module shares the cached record.
    auto v = regex_arg("compile", s("cache-me (\\d+)"), {});
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(&as_pattern(*v), a->get());
    // compile of a Pattern gives the Pattern itself.
    auto again = regex_arg("compile", *v, {});
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(&as_pattern(*again), a->get());
}

TEST(Regex, CacheIsPerThread) {
    auto here = compile_regex("per-thread");
    ASSERT_TRUE(here.has_value());
    const RePattern* there = nullptr;
    size_t size_there = 0;
    std::thread t([&] {
        auto r = compile_regex("per-thread");
        there = r ? r->get() : nullptr;
        size_there = pattern_cache_size();
    });
    t.join();
    EXPECT_NE(there, nullptr);
    EXPECT_NE(there, here->get());
    EXPECT_EQ(size_there, 1u);
}

TEST(Regex, FailedCompilesAreReportedEveryTimeAndNotCached) {
    size_t before = pattern_cache_size();
    for (int round = 0; round < 2; ++round) {
        auto r = compile_regex("(");
        ASSERT_FALSE(r.has_value());
        EXPECT_EQ(r.error(), PyError::other("re.error: missing closing parenthesis"));
    }
    auto bad = compile_regex("a)");
    ASSERT_FALSE(bad.has_value());
    EXPECT_EQ(bad.error().kind, ErrorKind::Other);
    EXPECT_EQ(bad.error().message.rfind("re.error: ", 0), 0u) << bad.error().message;
    EXPECT_EQ(pattern_cache_size(), before);
}

TEST(Regex, PatternsThatCouldSplitCharactersAreRefused) {
    // "\C" would match one byte of a multi-byte character.
    auto r = compile_regex("a\\Cb");
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().kind, ErrorKind::Other);
}

// Classic exponential backtracking: every way of splitting the run of a's
// is tried before the search gives up. It must end with an error, quickly.
TEST(Regex, CatastrophicBacktrackingEndsWithAnError) {
    std::string text(40, 'a');
    text += "cb";
    auto start = std::chrono::steady_clock::now();
    auto r = regex_arg("search", s("(a+)+b"), std::vector<PyValue>{s(text)});
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error(), PyError::other("re.error: match limit exceeded"));
    EXPECT_LT(seconds, 5.0);

    // The same through the all-matches loop and the anchored forms.
    auto all = regex_arg("sub", s("(x+x+)+y"), std::vector<PyValue>{s("-"), s(std::string(40, 'x') + "z y")});
    ASSERT_FALSE(all.has_value());
    EXPECT_EQ(all.error().kind, ErrorKind::Other);
    auto full = regex_arg("fullmatch", s("(a|aa)+"), std::vector<PyValue>{s(std::string(60, 'a') + "b")});
    ASSERT_FALSE(full.has_value());
    EXPECT_EQ(full.error().kind, ErrorKind::Other);
}

// A repetition of a group whose every step leaves a backtracking point:
// the engine's record grows with the text and must stay within its bounds.
TEST(Regex, DeepBacktrackingRecordIsBounded) {
    std::string text;
    for (int k = 0; k < 600'000; ++k) text += "ab";
    auto r = regex_arg("search", s("(a|b)*c"), std::vector<PyValue>{s(text + "c")});
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().kind, ErrorKind::Other);
    EXPECT_EQ(r.error().message.rfind("re.error: ", 0), 0u) << r.error().message;

    // A text of a hundred thousand characters is matched.
    auto ok = regex_arg("fullmatch", s("(a|b)*"), std::vector<PyValue>{s(text.substr(0, 100'000))});
    ASSERT_TRUE(ok.has_value()) << ok.error().message;
    EXPECT_EQ(repr(*ok).substr(0, 39), "<re.Match object; span=(0, 100000), mat");
}

TEST(Regex, PatternAndMatchRepr) {
    auto p = regex_arg("compile", s("a+'b"), {});
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(repr(*p), "re.compile(\"a+'b\")");
    EXPECT_EQ(repr(*regex_arg("compile", s("\\d{,2}$"), {})), "re.compile('\\\\d{,2}$')");

    auto m = regex_arg("search", s("b"), std::vector<PyValue>{s("aéb")});
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(repr(*m), "<re.Match object; span=(2, 3), match='b'>");
    auto empty = regex_arg("search", s("x*"), std::vector<PyValue>{s("€€"), PyValue::from_i64(1)});
    EXPECT_EQ(repr(*empty), "<re.Match object; span=(1, 1), match=''>");
}

}  // namespace
}  // namespace qo
