// The re operations and Match values: positions in characters, empty
// matches, split and sub with templates and functions, and the messages.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qo/py/containers.h"
#include "qo/py/regex.h"
#include "qo/py/repr.h"

namespace qo {
namespace {

// Checks the re functions and Match methods by comparing the repr of each result with a literal
// string. Most tests hand a table of cases to a runner, which passes a function name, a pattern
// and the remaining arguments through regex_arg and turns the outcome, value or error, into one
// string. Tests of Match values first run a search, then call methods or index the result.
// Character positions are checked against texts with multi-byte characters, so an offset counted
// in bytes would show up as a wrong number. The last tests cover lifetimes, compiled patterns and
// the conversion from characters to bytes.
PyValue s(std::string_view text) { return PyValue::new_str(text); }
PyValue i(int64_t n) { return PyValue::from_i64(n); }
PyValue none() { return PyValue::none(); }

// A module function call, as the repr of its result or "error: {message}".
std::string re_call(std::string_view fn, std::string_view pattern, std::vector<PyValue> args) {
    // The pattern travels apart from args, so args begins with the subject, or for sub with the
    // replacement followed by the subject.
    auto r = regex_arg(fn, s(pattern), args);
    // Only the message is kept, not the error kind. A test that cares about the kind has to
    // compare the PyError itself.
    if (!r) return "error: " + r.error().message;
    return repr(*r);
}

// Records a failure and hands back None instead of stopping, because gtest's ASSERT macros can't
// be used in a function that returns a value.
PyValue must(Result<PyValue> r) {
    EXPECT_TRUE(r.has_value()) << (r ? "" : r.error().debug_text());
    return r ? *r : PyValue::none();
}

// A search that finds nothing is a successful None, which passes the check in must, so callers
// have to give a pattern that occurs in the text.
PyValue match_of(std::string_view pattern, std::string_view text) {
    return must(regex_arg("search", s(pattern), std::vector<PyValue>{s(text)}));
}

// Uses the debug text rather than the message, so that an index error is visible as "error:
// Index".
std::string method(const PyValue& m, std::string_view name, std::vector<PyValue> args = {}) {
    auto r = as_match(m).call_method(name, args);
    if (!r) return "error: " + r.error().debug_text();
    return repr(*r);
}

struct Case {
    const char* fn;
    const char* pattern;
    std::vector<PyValue> args;
    const char* expected;
};

// Uses EXPECT, so one wrong case doesn't hide the ones after it. The failure text names the
// function and pattern but not the arguments.
void run_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases)
        EXPECT_EQ(re_call(c.fn, c.pattern, c.args), c.expected) << c.fn << " " << c.pattern;
}

TEST(RegexOps, MatchSearchFullmatchWithPositions) {
    // The pattern "a|ab" shows how the functions differ: match takes the first alternative that
    // fits and stops at 'a', while fullmatch goes on to 'ab' because the whole range must be used.
    // Positions outside the text are clamped: 10 becomes 2 for "ab", and -5 becomes 0 instead of
    // counting from the end. An end before the start gives None even for an empty pattern.
    run_cases({
        // A third argument is the start position: there is no flags argument.
        {"match", "b", {s("aaab"), i(3)}, "<re.Match object; span=(3, 4), match='b'>"},
        {"match", "b", {s("ab"), i(1)}, "<re.Match object; span=(1, 2), match='b'>"},
        {"match", "b", {s("ab")}, "None"},
        {"match", "a|ab", {s("abc")}, "<re.Match object; span=(0, 1), match='a'>"},
        {"search", "b", {s("ab")}, "<re.Match object; span=(1, 2), match='b'>"},
        {"fullmatch", "b", {s("abc"), i(1)}, "None"},
        {"fullmatch", "b", {s("abc"), i(1), i(2)}, "<re.Match object; span=(1, 2), match='b'>"},
        {"fullmatch", "a|ab", {s("ab")}, "<re.Match object; span=(0, 2), match='ab'>"},
        {"fullmatch", "a|ab", {s("xab"), i(1)}, "<re.Match object; span=(1, 3), match='ab'>"},
        {"fullmatch", "ab", {s("ab\n")}, "None"},
        // A verbose pattern ending in a comment anchors like any other.
        {"fullmatch", "(?x) a b  # comment", {s("ab")}, "<re.Match object; span=(0, 2), match='ab'>"},
        {"match", "(?x) a  # comment", {s("ab")}, "<re.Match object; span=(0, 1), match='a'>"},
        {"fullmatch", "(?x) b  # comment", {s("ab"), i(1)}, "<re.Match object; span=(1, 2), match='b'>"},
        // "^" and "\A" mean the start of the text, not the start position;
        // look-behind sees the characters before it.
        {"match", "^a", {s("aa"), i(1)}, "None"},
        {"search", "\\Aa", {s("aa"), i(1)}, "None"},
        {"match", "(?<=a)b", {s("ab"), i(1)}, "<re.Match object; span=(1, 2), match='b'>"},
        // The end position cuts the text: "$" and "\Z" match there.
        {"search", "a$", {s("aab"), i(0), i(2)}, "<re.Match object; span=(1, 2), match='a'>"},
        {"search", "b(?=c)", {s("abc"), i(0), i(2)}, "None"},
        // Positions count characters.
        {"search", "b", {s("éab"), i(2)}, "<re.Match object; span=(2, 3), match='b'>"},
        {"match", "€", {s("a€b"), i(1)}, "<re.Match object; span=(1, 2), match='€'>"},
        // Out-of-range positions.
        {"search", "x*", {s("ab"), i(10)}, "<re.Match object; span=(2, 2), match=''>"},
        {"search", "x*", {s("ab"), i(-5), i(-1)}, "<re.Match object; span=(0, 0), match=''>"},
        {"search", "", {s("ab"), i(0), none()}, "<re.Match object; span=(0, 0), match=''>"},
        {"match", "", {s("abc"), i(2), i(1)}, "None"},
        {"search", "", {s("abc"), i(2), i(1)}, "None"},
        {"fullmatch", "", {s("abc"), i(2), i(1)}, "None"},
    });
}

TEST(RegexOps, FindallAndEmptyMatches) {
    // Over the whole text, an empty match touching the end of the previous match is dropped:
    // "bxxc" gives '' at 0, 'xx' at 1 to 3 and '' at 4. With a narrower range it is kept: from
    // position 1 the results are 'xx', '' at 3 and '' at 4. A group that took no part is '' here,
    // not None, and two or more groups make tuples.
    run_cases({
        {"findall", "x*", {s("bxxc")}, "['', 'xx', '']"},
        {"findall", "x*", {s("bxxc"), i(1)}, "['xx', '', '']"},
        {"findall", "x*", {s("bxxc"), i(0), i(4)}, "['', 'xx', '']"},
        {"findall", "x*", {s("bxxc"), i(0), i(3)}, "['', 'xx', '']"},
        // An end before the start: no match, as for match and search.
        {"findall", "x*", {s("bxxc"), i(3), i(1)}, "[]"},
        {"findall", "", {s("abc"), i(2), i(1)}, "[]"},
        {"findall", "(a)|b", {s("ab")}, "['a', '']"},
        {"findall", "(a)(b)?", {s("a")}, "[('a', '')]"},
        {"findall", "(\\w)=(\\d)", {s("a=1 b=2")}, "[('a', '1'), ('b', '2')]"},
        {"findall", "\\d+", {s("no digits")}, "[]"},
        // Empty matches step over whole characters, never into one.
        {"findall", "", {s("é€😀")}, "['', '', '', '']"},
        {"findall", ".", {s("é€😀")}, "['é', '€', '😀']"},
        {"findall", "x*", {s("é€"), i(1)}, "['', '']"},
        {"findall", "\\b", {s("ab cd")}, "['', '', '', '']"},
    });
}

TEST(RegexOps, CapturesAllReportsByteSpans) {
    auto p = compile_regex("x*");
    ASSERT_TRUE(p.has_value());
    auto all = regex_captures_all(**p, "éxx€");
    ASSERT_TRUE(all.has_value());
    std::vector<std::pair<size_t, size_t>> spans;
    // Entry 0 of a Captures is the whole match.
    for (const Captures& c : *all) spans.emplace_back(c[0].start, c[0].end);
    // In bytes, é is 0 to 1, the two x are 2 and 3, and € is 4 to 6. After the empty match at 0
    // the search resumes at 2, past both bytes of é. The empty match at 4 is dropped because it
    // touches 'xx', and the last one is at the end, 7.
    const std::vector<std::pair<size_t, size_t>> want = {{0, 0}, {2, 4}, {7, 7}};
    EXPECT_EQ(spans, want);
}

TEST(RegexOps, Split) {
    // Captured separators are put between the pieces, with None for a group that took no part. The
    // limit counts cuts, so 1 leaves 'b,c' whole, and zero or a negative number means no limit.
    // For "x*" on "axb" the cuts are at 0, at 1 to 2 and at 3, which gives '', 'a', 'b' and ''.
    run_cases({
        {"split", ",\\s*", {s("a, b,c")}, "['a', 'b', 'c']"},
        {"split", "(,)|;", {s("a;b")}, "['a', None, 'b']"},
        {"split", "(,)|;", {s("a,b")}, "['a', ',', 'b']"},
        {"split", ",", {s("a,b,c"), i(1)}, "['a', 'b,c']"},
        {"split", ",", {s("a,b,c"), i(0)}, "['a', 'b', 'c']"},
        {"split", ",", {s("a,b,c"), i(-2)}, "['a', 'b', 'c']"},
        {"split", ",", {s("a,b,c"), i(9)}, "['a', 'b', 'c']"},
        {"split", ",", {s("")}, "['']"},
        {"split", "x*", {s("axb")}, "['', 'a', 'b', '']"},
        {"split", "\\s+", {s(" é  ü ")}, "['', 'é', 'ü', '']"},
    });
}

TEST(RegexOps, SubTemplates) {
    // Backslashes are doubled twice in the expected strings, once by the C++ literal and once by
    // repr, so four of them stand for a single one in the result. An unknown escape of punctuation
    // and a lone backslash at the end are both kept as written. "\11" is read as group 11, hence
    // 'k', and the "\1" after it adds 'a'. A count of 0 replaces every match.
    run_cases({
        {"sub", "(\\w)(\\d)", {s("\\2\\1"), s("a1b2")}, "'1a2b'"},
        {"sub", "(\\w)(\\d)", {s("\\g<2>\\g<+1>"), s("a1")}, "'1a'"},
        {"sub", "(?P<l>\\w)(?P<d>\\d)", {s("<\\g<d>\\g<l>>"), s("a1")}, "'<1a>'"},
        {"sub", "a", {s("[\\0]"), s("bab")}, "'b[a]b'"},
        {"sub", "(a)|b", {s("[\\1]"), s("ab")}, "'[a][]'"},
        {"sub", "a", {s("\\."), s("a")}, "'\\\\.'"},
        {"sub", "a", {s("\\\\"), s("a")}, "'\\\\'"},
        {"sub", "a", {s("\\n\\t"), s("a")}, "'\\n\\t'"},
        {"sub", "a", {s("x\\"), s("a")}, "'x\\\\'"},
        {"sub", "a", {s("-"), s("aaa"), i(2)}, "'--a'"},
        {"sub", "a", {s("-"), s("aaa"), i(0)}, "'---'"},
        {"sub", "x*", {s("-"), s("abc")}, "'-a-b-c-'"},
        {"sub", "x*", {s("-"), s("axb")}, "'-a-b-'"},
        {"sub", "\\s+", {s(" "), s("é \t ü")}, "'é ü'"},
        {"sub", "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)", {s("\\11\\1"), s("abcdefghijk")}, "'ka'"},
    });
}

TEST(RegexOps, SubTemplateErrors) {
    // Both digits of "\12" are taken as one number, so the error names 12 even though group 1
    // exists. A number too large to hold is treated as a group name, which is why its message
    // differs from that for group 3.
    run_cases({
        {"sub", "(\\w)(\\d)", {s("\\g<3>"), s("a1")}, "error: re.error: invalid group reference 3"},
        {"sub", "(\\w)", {s("\\2"), s("a")}, "error: re.error: invalid group reference 2"},
        {"sub", "(\\w)", {s("\\12"), s("a")}, "error: re.error: invalid group reference 12"},
        {"sub", "a", {s("\\q"), s("a")}, "error: re.error: bad escape \\q"},
        {"sub", "a", {s("\\g<1"), s("a")}, "error: re.error: missing >"},
        {"sub", "a", {s("\\g>"), s("a")}, "error: re.error: missing group name"},
        {"sub", "(?P<n>a)", {s("\\g<m>"), s("a")}, "error: re.error: unknown group name 'm'"},
        {"sub", "a", {s("\\g<99999999999999999999999>"), s("a")},
         "error: re.error: unknown group name '99999999999999999999999'"},
        // Errors surface only when a match is replaced.
        {"sub", "z", {s("\\q"), s("a")}, "'a'"},
        {"sub", "z", {i(5), s("abc")}, "'abc'"},
        {"sub", "b", {i(5), s("abc")}, "error: repl must be a str or a function"},
    });
}

TEST(RegexOps, SubWithFunction) {
    int calls = 0;
    // The function receives the Match as its first argument. It captures calls by reference, so it
    // must not be run after this test returns.
    PyValue f = PyValue::new_function([&](std::span<const PyValue> args) -> Result<PyValue> {
        ++calls;
        return as_match(args[0]).call_method("end", {});
    });
    auto r = regex_arg("sub", s("\\w"), std::vector<PyValue>{f, s("é b")});
    ASSERT_TRUE(r.has_value());
    // The function returns integers, which are inserted as their text. The match of é ends at 1
    // and that of b at 3, both in characters; in bytes they would be 2 and 4.
    EXPECT_EQ(repr(*r), "'1 3'");
    EXPECT_EQ(calls, 2);

    PyValue upper = PyValue::new_function([](std::span<const PyValue> args) -> Result<PyValue> {
        return as_match(args[0]).group(i(1));
    });
    EXPECT_EQ(repr(must(regex_arg("sub", s("<(\\w+)>"), std::vector<PyValue>{upper, s("<ab> <c>")}))), "'ab c'");

    PyValue failing = PyValue::new_function(
        [](std::span<const PyValue>) -> Result<PyValue> { return fail(PyError::value("stop")); });
    auto err = regex_arg("sub", s("a"), std::vector<PyValue>{failing, s("bab")});
    ASSERT_FALSE(err.has_value());
    // The function's own error comes out of sub unchanged, with no "re.error" prefix, and ends the
    // replacement.
    EXPECT_EQ(err.error(), PyError::value("stop"));
}

TEST(RegexOps, ArgumentErrors) {
    // A bool counts as an integer position: True starts at 1, past the only 'a', so the result is
    // None rather than an error. None is refused as a start, although it is accepted as an end.
    run_cases({
        {"match", "a", {}, "error: match()"},
        {"findall", "a", {}, "error: findall()"},
        {"split", "a", {}, "error: split()"},
        {"sub", "a", {s("b")}, "error: sub()"},
        {"search", "a", {i(1)}, "error: a str is required"},
        {"sub", "a", {s("b"), i(1)}, "error: a str is required"},
        {"match", "a", {s("a"), PyValue::from_f64(1.0)}, "error: an integer is required"},
        {"match", "a", {s("a"), none()}, "error: an integer is required"},
        {"match", "a", {s("a"), i(0), PyValue::from_f64(1.0)}, "error: an integer is required"},
        {"match", "a", {s("a"), PyValue::from_int(mpz_class("100000000000000000000"))},
         "error: an integer beyond 64 bits"},
        {"split", "a", {s("a"), s("1")}, "error: an integer is required"},
        {"match", "a", {s("a"), PyValue::from_bool(true)}, "None"},
        {"finditer", "a", {s("a")}, "error: re.finditer"},
        {"search", "(", {s("a")}, "error: re.error: missing closing parenthesis"},
    });
    auto bad_first = regex_arg("search", i(3), std::vector<PyValue>{s("a")});
    ASSERT_FALSE(bad_first.has_value());
    // Compares the whole error, so the kind is checked as well as the message.
    EXPECT_EQ(bad_first.error(), PyError::type("a str is required"));
    // Arguments beyond those a method reads are ignored.
    EXPECT_EQ(re_call("split", ",", {s("a,b"), i(0), s("extra")}), "['a', 'b']");
}

TEST(RegexOps, MatchMethods) {
    // The search can't start at é, since a space must follow the word and "!" does. It matches
    // "abc 12" at characters 3 to 9, where byte offsets would be one higher. Group 3 takes no
    // part, which the None and -1 results below rely on.
    PyValue m = match_of("(?P<word>\\w+) (\\d+)?(x)?", "é! abc 12!");
    EXPECT_EQ(method(m, "group"), "'abc 12'");
    EXPECT_EQ(method(m, "group", {i(1)}), "'abc'");
    EXPECT_EQ(method(m, "group", {s("word")}), "'abc'");
    EXPECT_EQ(method(m, "group", {i(1), i(3), i(0)}), "('abc', None, 'abc 12')");
    EXPECT_EQ(method(m, "group", {i(1), i(4)}), "error: Index");
    // Unlike a start position, a group number may not be a bool, even though group 1 exists.
    EXPECT_EQ(method(m, "group", {PyValue::from_bool(true)}), "error: Index");
    EXPECT_EQ(method(m, "group", {i(-1)}), "error: Index");
    EXPECT_EQ(method(m, "group", {s("nope")}), "error: Index");
    EXPECT_EQ(method(m, "groups"), "('abc', '12', None)");
    // The default replaces only groups that took no part; the others keep their text.
    EXPECT_EQ(method(m, "groups", {s("-")}), "('abc', '12', '-')");
    EXPECT_EQ(method(m, "groupdict"), "{'word': 'abc'}");
    EXPECT_EQ(method(m, "start"), "3");
    EXPECT_EQ(method(m, "end"), "9");
    EXPECT_EQ(method(m, "span", {i(2)}), "(7, 9)");
    EXPECT_EQ(method(m, "span", {s("word")}), "(3, 6)");
    EXPECT_EQ(method(m, "start", {i(3)}), "-1");
    EXPECT_EQ(method(m, "span", {i(3)}), "(-1, -1)");
    EXPECT_EQ(method(m, "end", {PyValue::from_f64(0.0)}), "error: Index");
    EXPECT_EQ(method(m, "expand", {s("x")}), "error: Unsupported(\"Match.expand\")");

    PyValue plain = match_of("a", "a");
    EXPECT_EQ(method(plain, "groups"), "()");
    EXPECT_EQ(method(plain, "groupdict", {i(0)}), "{}");
    PyValue optional = match_of("(?P<n>x)?a", "a");
    EXPECT_EQ(method(optional, "groupdict", {i(0)}), "{'n': 0}");
}

// The é is written as byte escapes in a literal of its own, because a "b" directly after "\xa9"
// would be read as another hex digit.
TEST(RegexOps, MatchIndexing) {
    // Subscripting goes through the container entry.
    EXPECT_EQ(repr(must(get_item(match_of("(b)", "\xc3\xa9" "b"), i(1)))), "'b'");
    // Group 2 exists but takes no part, so indexing it gives None, whereas a number beyond the
    // last group is an error.
    PyValue m = match_of("(?P<k>\\w)=(\\d)?", "a=");
    EXPECT_EQ(repr(must(match_get_item(m, i(0)))), "'a='");
    EXPECT_EQ(repr(must(match_get_item(m, s("k")))), "'a'");
    EXPECT_EQ(repr(must(match_get_item(m, i(2)))), "None");
    // False is refused although 0 is a valid key, and keys of an unsuitable type give the same
    // index error as missing groups.
    for (const PyValue& key : {i(3), i(-1), PyValue::from_bool(false), s("x"), PyValue::from_f64(1.0), none()}) {
        auto r = match_get_item(m, key);
        ASSERT_FALSE(r.has_value()) << repr(key);
        EXPECT_EQ(r.error(), PyError::index());
    }
}

TEST(RegexOps, MatchOutlivesItsPatternAndSubject) {
    // Declared outside the block so that it is still there after the text, the subject value and
    // the pattern handle are destroyed.
    PyValue m;
    {
        // Built in a local string because a literal would stay alive for the whole program and
        // couldn't reveal a Match that still points into the caller's text.
        std::string text = "left " + std::string("right");
        PyValue subject = s(text);
        auto p = compile_regex("(r\\w+)");
        ASSERT_TRUE(p.has_value());
        m = must(regex_match(**p, "search", subject, 0, std::nullopt));
    }
    EXPECT_EQ(method(m, "group", {i(1)}), "'right'");
    EXPECT_EQ(method(m, "span"), "(5, 10)");
}

TEST(RegexOps, CompiledPatternMethods) {
    // compile takes no further arguments, so the list is empty.
    PyValue p = must(regex_arg("compile", s("(\\d+)"), {}));
    auto r = as_pattern(p).call_method("findall", std::vector<PyValue>{s("a1 b22")});
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(repr(*r), "['1', '22']");
    // A Pattern value as the module function's first argument.
    auto again = regex_arg("sub", p, std::vector<PyValue>{s("<\\1>"), s("a1")});
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(repr(*again), "'a<1>'");
    // The limit 0 means no limit, and the captured digit stays in the list between the pieces.
    EXPECT_EQ(repr(must(regex_split(as_pattern(p), "x1y", 0))), "['x', '1', 'y']");
}

TEST(RegexOps, CharRangeToBytes) {
    std::string_view t = "aé€b";  // bytes: a=0, é=1..2, €=3..5, b=6
    using R = std::pair<size_t, size_t>;
    // The parentheses around R{...} are needed because the preprocessor would otherwise split the
    // macro's arguments at the comma inside the braces. With no end given, the range runs to the
    // full 7 bytes.
    EXPECT_EQ(char_range_to_bytes(t, 0, std::nullopt), (R{0, 7}));
    // Character 2 is €, so the range from 2 to 3 covers exactly its three bytes, 3 up to 6.
    EXPECT_EQ(char_range_to_bytes(t, 2, 3), (R{3, 6}));
    // Negative positions become 0 and are not counted from the end; those past the end, as in the
    // next check, become the byte length.
    EXPECT_EQ(char_range_to_bytes(t, -3, -1), (R{0, 0}));
    EXPECT_EQ(char_range_to_bytes(t, 99, 99), (R{7, 7}));
}

}  // namespace
}  // namespace qo
