// Tests of string methods.
#include "qo/py/str_methods.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qo/py/repr.h"
#include "sample_values.h"

namespace qo {
namespace {

using namespace qo::test;

// One method call kept as data, so that a table row can hold the receiver, the method name and the
// positional arguments.
struct Call {
    std::string text;
    std::string method;
    std::vector<PyValue> args;
};

// Builds a Python-like call for failure messages, such as 'banana'.find('na', 3). Going through
// str_repr keeps control characters and broken bytes readable.
std::string describe(const Call& c) {
    std::string out = str_repr(c.text) + "." + c.method + "(";
    for (size_t i = 0; i < c.args.size(); ++i) out += (i ? ", " : "") + repr(c.args[i]);
    return out + ")";
}

Result<PyValue> run(const Call& c) { return str_call_method(c.text, c.method, c.args); }

// Comparing the repr checks the kind of the result as well as its content: the Int 2 gives 2,
// while the text gives '2'.
struct Case {
    Call call;
    std::string expected;  // repr of the result
};

struct ErrorCase {
    Call call;
    PyError expected;
};

// Runs the rows in order. The trace lasts for one loop pass and names the failing call, since the
// line number alone would point into this helper for all rows.
void expect_results(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.call));
        auto r = run(c.call);
        // This must come before *r is read, because a failed result holds no value. A failed
        // ASSERT returns from the helper, so later rows of the same table do not run.
        ASSERT_TRUE(r.has_value()) << r.error().debug_text();
        EXPECT_EQ(repr(*r), c.expected);
    }
}

void expect_errors(const std::vector<ErrorCase>& cases) {
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(describe(c.call));
        auto r = run(c.call);
        // The mirror of the check above: error() may be read only once the result is known to have
        // failed. The message is evaluated only on failure, when *r does hold a value.
        ASSERT_FALSE(r.has_value()) << repr(*r);
        EXPECT_EQ(r.error(), c.expected) << r.error().debug_text();
    }
}

// Only index reports this error; find answers -1 for the same miss.
const PyError kNotFound = PyError::value("substring not found");
const PyError kMissing = PyError::type("missing argument");
const PyError kNeedStr = PyError::type("a str is required");
const PyError kNeedInt = PyError::type("an integer is required");
const PyError kBeyond64 = PyError::unsupported("an integer beyond 64 bits");
// The bound is 2^28 bytes. It counts bytes, not characters, so wide characters reach it sooner.
const PyError kTooLong = PyError::unsupported("a str beyond 268435456 bytes");

// The extreme bounds check that adding the text length to a negative index, or clipping a large
// one, does not overflow.
constexpr int64_t kMinI64 = std::numeric_limits<int64_t>::min();
constexpr int64_t kMaxI64 = std::numeric_limits<int64_t>::max();

TEST(StrMethods, FindIndexCount) {
    // Negative bounds count from the end: -2 in banana is 4. Bounds past either end are clipped,
    // but a start beyond the length leaves no range, so even an empty needle fails there. An empty
    // needle otherwise matches at each gap: abc has 4, and its range 1 to 2 has 2. Counting does
    // not overlap, so aaaa holds aa twice.
    expect_results({
        {{"banana", "find", {str("na")}}, "2"},
        {{"banana", "find", {str("na"), int_(3)}}, "4"},
        {{"banana", "find", {str("na"), int_(-2)}}, "4"},
        {{"banana", "find", {str("x")}}, "-1"},
        {{"banana", "index", {str("n")}}, "2"},
        {{"banana", "find", {str("a"), int_(0), int_(-1)}}, "1"},
        {{"banana", "find", {str("a"), none(), int_(1)}}, "-1"},  // None start is 0
        {{"banana", "find", {str("b"), boolean(true)}}, "-1"},    // a Bool start is 1
        {{"banana", "find", {str("a"), int_(kMinI64)}}, "1"},
        {{"banana", "find", {str("a"), int_(2), int_(kMaxI64)}}, "3"},
        {{"abc", "find", {str(""), int_(3)}}, "3"},
        {{"abc", "find", {str(""), int_(4)}}, "-1"},
        {{"abc", "find", {str(""), int_(2), int_(1)}}, "-1"},
        {{"abc", "count", {str("")}}, "4"},
        {{"abc", "count", {str(""), int_(4)}}, "0"},
        {{"abc", "count", {str(""), int_(1), int_(2)}}, "2"},
        {{"aaaa", "count", {str("aa")}}, "2"},
        {{"banana", "count", {str("a"), int_(0), int_(-1)}}, "2"},
        {{"banana", "count", {str("a"), int_(7)}}, "0"},
        // Indices count characters: two-, three- and four-byte ones.
        {{"\u03b1\u03b2\u03b3", "find", {str("\u03b3")}}, "2"},
        {{"\u03b1\u03b2\u03b3\u03b1\u03b2\u03b3", "find", {str("\u03b2"), int_(2)}}, "4"},
        {{"\u03b1\u03b2\u03b3\u03b1\u03b2\u03b3", "count", {str("\u03b1\u03b2"), int_(1)}}, "1"},
        {{"\u03b1\u03b2\u03b3", "index", {str("\u03b3"), int_(-1)}}, "2"},
        {{"a\u00e9\u20ac\U0001D11Eb", "find", {str("b")}}, "4"},
        {{"a\u00e9\u20ac\U0001D11Eb", "find", {str("\U0001D11E"), int_(1), int_(4)}}, "3"},
        {{"a\u00e9\u20ac\U0001D11Eb", "find", {str("\U0001D11E"), int_(1), int_(3)}}, "-1"},
        {{"a\u00e9\u20ac\U0001D11Eb", "count", {str(""), int_(-3)}}, "4"},
    });
    // An integer too large for 64 bits is an error and is not clipped, unlike kMaxI64. None may
    // stand for a bound but not for the needle.
    expect_errors({
        {{"banana", "index", {str("x")}}, kNotFound},
        {{"abc", "index", {str(""), int_(4)}}, kNotFound},  // no range at all
        {{"abc", "find", {str("b"), str("1")}}, kNeedInt},
        {{"abc", "find", {str("a"), int_(0), float_(1.0)}}, kNeedInt},
        {{"abc", "count", {str("a"), big(pow2(70))}}, kBeyond64},
        {{"abc", "find", {int_(1)}}, kNeedStr},
        {{"abc", "find", {none()}}, kNeedStr},
        {{"abc", "find", {int_(1), str("1")}}, kNeedStr},  // the sub-text is read first
        {{"abc", "find", {}}, kMissing},
        {{"abc", "count", {}}, kMissing},
        {{"abc", "index", {}}, kMissing},
    });
}

TEST(StrMethods, StartsWithEndsWith) {
    // The bounds cut the text first and the candidates are then tried from left to right, stopping
    // at the first match. With -1 as start, abc is cut to c, which still ends with c. An empty
    // tuple has no candidate and gives False.
    expect_results({
        {{"abc", "startswith", {tuple({str("x"), str("a")})}}, "True"},
        {{"abc", "startswith", {tuple({})}}, "False"},
        {{"abc", "startswith", {tuple({str("a"), int_(1)})}}, "True"},  // the Int is never reached
        {{"abc", "startswith", {str("b"), int_(1)}}, "True"},
        {{"abc", "endswith", {str("b"), int_(0), int_(2)}}, "True"},
        {{"abc", "startswith", {str("a"), int_(5)}}, "False"},
        {{"abc", "startswith", {str("abcd")}}, "False"},
        {{"abc", "endswith", {str("")}}, "True"},
        {{"abc", "endswith", {tuple({str("c")}), int_(-1)}}, "True"},
        {{"abc", "endswith", {tuple({str("x"), str("bc")})}}, "True"},
        {{"abc", "startswith", {int_(1), int_(5)}}, "False"},  // no range: no candidate is looked at
        {{"\u03b1\u03b2\u03b3", "endswith", {str("\u03b2\u03b3")}}, "True"},
        {{"\u03b1\u03b2\u03b3", "startswith", {str("\u03b2"), int_(1)}}, "True"},
        {{"\u03b1\u03b2\u03b3", "endswith", {str("\u03b2"), int_(0), int_(-1)}}, "True"},
    });
    // A candidate of the wrong kind is an error once it is reached. The Int first in its tuple
    // fails, although a matching text follows, and the Int with start 0 fails because that start
    // leaves a range to test.
    expect_errors({
        {{"abc", "startswith", {}}, kMissing},
        {{"abc", "endswith", {}}, kMissing},
        {{"abc", "startswith", {tuple({int_(1), str("a")})}}, kNeedStr},
        {{"abc", "startswith", {int_(1)}}, kNeedStr},
        {{"abc", "endswith", {int_(1), int_(0)}}, kNeedStr},
        {{"abc", "startswith", {str("a"), str("x")}}, kNeedInt},
        {{"abc", "endswith", {tuple({str("c")}), int_(0), big(pow2(64))}}, kBeyond64},
    });
}

TEST(StrMethods, CaseMapping) {
    // Mappings may change the length: one sharp s becomes SS, also at the start of a capitalized
    // word. Lowering a capital sigma depends on its place, with the final form at the end of a
    // word. For title, a word starts at the beginning or after a space, so a hyphen starts none,
    // and repeated spaces are kept.
    expect_results({
        {{"stra\u00dfe", "upper", {}}, "'STRASSE'"},
        {{"abc", "upper", {int_(5)}}, "'ABC'"},  // arguments are not read
        {{"\u039f\u0394\u039f\u03a3 \u03a3\u0391", "lower", {}}, "'\u03bf\u03b4\u03bf\u03c2 \u03c3\u03b1'"},
        {{"MiXeD 42", "lower", {}}, "'mixed 42'"},
        {{"", "capitalize", {}}, "''"},
        {{"hELLO wORLD", "capitalize", {}}, "'Hello world'"},
        {{"\u00dfa", "capitalize", {}}, "'SSa'"},
        {{"hello world", "title", {}}, "'Hello World'"},
        {{"rock-and-roll", "title", {}}, "'Rock-and-roll'"},
        {{"a  b", "title", {}}, "'A  B'"},
        {{"HELLO", "title", {}}, "'Hello'"},
        {{" it's\tok ", "title", {}}, "\" It's\\tok \""},  // tabs do not start words
        {{"\u00e9cole \u00dfa \u03a3\u039f\u03a3", "title", {}}, "'\u00c9cole SSa \u03a3\u03bf\u03c2'"},
    });
}

TEST(StrMethods, Trimming) {
    // The argument is a set of characters, not a prefix or suffix: abcba stripped of ab on the
    // left gives cba. An empty set strips nothing, while no argument strips white space. Matching
    // goes by whole characters, so multi-byte ones are never cut. The literal with \x1c is in two
    // pieces because the letter a after it would be read as another hex digit.
    expect_results({
        {{"xxhixx", "strip", {str("x")}}, "'hi'"},
        {{"abc", "strip", {str("")}}, "'abc'"},
        {{"  a b  ", "strip", {}}, "'a b'"},
        {{"  a b  ", "lstrip", {}}, "'a b  '"},
        {{"  a b  ", "rstrip", {}}, "'  a b'"},
        {{"\u3000\u00a0a\u2028\u0085", "strip", {}}, "'a'"},
        {{"\x1c" "a\x1c", "strip", {}}, "'\\x1ca\\x1c'"},  // separators are not White_Space
        {{"abcba", "lstrip", {str("ab")}}, "'cba'"},
        {{"abcba", "rstrip", {str("ab")}}, "'abc'"},
        {{"\u00e9\u00e9a\u00e9", "strip", {str("\u00e9")}}, "'a'"},
        {{"\u20acx\u00e9", "strip", {str("\u00e9\u20ac")}}, "'x'"},
        {{"aaa", "strip", {str("a")}}, "''"},
    });
    // An explicit None is refused and does not act like a missing argument.
    expect_errors({
        {{"abc", "strip", {none()}}, kNeedStr},
        {{"abc", "rstrip", {int_(1)}}, kNeedStr},
    });
}

TEST(StrMethods, Splitting) {
    // Without a separator, runs of white space split the text and empty pieces vanish; with one,
    // empty pieces stay. So the empty text gives [] in the first form and [''] in the second. An
    // empty separator splits around each character and leaves an empty piece at both ends. Matches
    // are taken from the left, so a::b:::c ends in :c. A second argument has no effect.
    expect_results({
        {{"  a b  ", "split", {}}, "['a', 'b']"},
        {{"", "split", {}}, "[]"},
        {{" \t\n", "split", {}}, "[]"},
        {{"a\u2028b\u00a0\u00a0c\u200bd", "split", {}}, "['a', 'b', 'c\u200bd']"},
        {{"a,b,", "split", {str(",")}}, "['a', 'b', '']"},
        {{"", "split", {str(",")}}, "['']"},
        {{"ab", "split", {str("")}}, "['', 'a', 'b', '']"},
        {{"\u00e9\u20ac", "split", {str("")}}, "['', '\u00e9', '\u20ac', '']"},
        {{"aXbXXc", "split", {str("X")}}, "['a', 'b', '', 'c']"},
        {{"a::b:::c", "split", {str("::")}}, "['a', 'b', ':c']"},
        {{"\u00e9\u20ac\u00e9", "split", {str("\u20ac"), str("ignored")}}, "['\u00e9', '\u00e9']"},
        {{"a\r\nb\rc\n", "splitlines", {}}, "['a', 'b\\rc']"},
        {{"", "splitlines", {}}, "[]"},
        {{"\n", "splitlines", {}}, "['']"},
        {{"a\n\nb", "splitlines", {}}, "['a', '', 'b']"},
        {{"\r\n\r", "splitlines", {}}, "['', '\\r']"},
        {{"a\u2028b\x0c", "splitlines", {}}, "['a\u2028b\\x0c']"},
    });
    // As with strip, None does not select the white-space form; that needs an empty argument list.
    expect_errors({
        {{"a b", "split", {none()}}, kNeedStr},
    });
}

TEST(StrMethods, Padding) {
    // When the padding for center is odd, the spare character goes left for an odd width and right
    // for an even one: ab in 5 gets 2 and 1, abc in 6 gets 1 and 2. Only the first character of
    // the fill is used, and an empty fill means a space. Widths count characters, and one no
    // larger than the text changes nothing. zfill puts its zeros after a leading sign, but a sign
    // further in is ordinary text.
    expect_results({
        {{"abc", "center", {int_(6)}}, "' abc  '"},
        {{"ab", "center", {int_(5)}}, "'  ab '"},
        {{"ab", "center", {int_(3)}}, "' ab'"},
        {{"abc", "center", {int_(7), str("*")}}, "'**abc**'"},
        {{"abc", "center", {int_(5), str("")}}, "' abc '"},
        {{"abc", "center", {int_(5), str("xy")}}, "'xabcx'"},
        {{"\u03b1\u03b2", "center", {int_(4)}}, "' \u03b1\u03b2 '"},
        {{"\u03b1\u03b2", "ljust", {int_(4), str("\u20ac")}}, "'\u03b1\u03b2\u20ac\u20ac'"},
        {{"a", "rjust", {int_(3), str("\U0001D11Ex")}}, "'\U0001D11E\U0001D11Ea'"},
        {{"abc", "ljust", {int_(-5)}}, "'abc'"},
        {{"abc", "rjust", {int_(3)}}, "'abc'"},
        {{"a", "ljust", {boolean(true)}}, "'a'"},
        {{"42", "zfill", {int_(-1)}}, "'42'"},
        {{"-42", "zfill", {int_(5)}}, "'-0042'"},
        {{"+7", "zfill", {int_(3)}}, "'+07'"},
        {{"abc", "zfill", {int_(5)}}, "'00abc'"},
        {{"-", "zfill", {int_(3)}}, "'-00'"},
        {{"", "zfill", {int_(2)}}, "'00'"},
        {{"\u00e9", "zfill", {int_(3)}}, "'00\u00e9'"},
        {{"a-1", "zfill", {int_(4)}}, "'0a-1'"},
    });
    // A missing width is reported under its own text, not as kMissing, and zfill has a different
    // one from the other three. For the largest width with a three-byte fill, the byte count
    // itself would overflow 64 bits, so the check cannot rest on a plain multiplication.
    expect_errors({
        {{"abc", "center", {}}, PyError::type("width")},
        {{"abc", "ljust", {}}, PyError::type("width")},
        {{"abc", "rjust", {}}, PyError::type("width")},
        {{"abc", "zfill", {}}, PyError::type("zfill")},
        {{"abc", "center", {float_(5.0)}}, kNeedInt},
        {{"abc", "zfill", {str("5")}}, kNeedInt},
        {{"abc", "ljust", {big(pow2(64))}}, kBeyond64},
        {{"abc", "center", {int_(10), int_(5)}}, kNeedStr},
        {{"abc", "center", {int_(10), none()}}, kNeedStr},
        {{"abc", "center", {float_(1.0), int_(5)}}, kNeedInt},  // the width is read first
        // Widths whose result would pass the text bound are refused.
        {{"a", "center", {int_(int64_t{1} << 40)}}, kTooLong},
        {{"a", "ljust", {int_(kMaxI64), str("\u20ac")}}, kTooLong},
        {{"a", "zfill", {int_(kMaxI64)}}, kTooLong},
    });
}

TEST(StrMethods, ReplaceAndJoin) {
    // An empty old text matches at each gap, so ab becomes -a-b- and the empty text becomes a
    // single copy of the new one. Matches do not overlap, and a third argument does not limit
    // them. join walks what it is given: a text by characters, a dict by its keys in order.
    expect_results({
        {{"a-b-c", "replace", {str("-"), str("")}}, "'abc'"},
        {{"ab", "replace", {str(""), str("-")}}, "'-a-b-'"},
        {{"", "replace", {str(""), str("x")}}, "'x'"},
        {{"\u00e9\u20ac", "replace", {str(""), str(".")}}, "'.\u00e9.\u20ac.'"},
        {{"aaa", "replace", {str("a"), str("b"), int_(1)}}, "'bbb'"},
        {{"aaaa", "replace", {str("aa"), str("b")}}, "'bb'"},
        {{"\u03b1\u03b2\u03b1", "replace", {str("\u03b1"), str("aa")}}, "'aa\u03b2aa'"},
        {{"-", "join", {str("abc")}}, "'a-b-c'"},
        {{", ", "join", {list({str("x"), str("y")})}}, "'x, y'"},
        {{"-", "join", {list({})}}, "''"},
        {{"-", "join", {dict({{str("a"), int_(1)}, {str("b"), int_(2)}})}}, "'a-b'"},
        {{"\u20ac", "join", {tuple({str("a"), str("\u00e9")})}}, "'a\u20ac\u00e9'"},
    });
    // join does not convert its items, so an Int among them fails as a non-text, while a lone Int
    // fails earlier because it cannot be walked.
    expect_errors({
        {{"abc", "replace", {str("a")}}, kMissing},
        {{"abc", "replace", {}}, kMissing},
        {{"abc", "replace", {int_(1), str("a")}}, kNeedStr},
        {{"abc", "replace", {str("a"), none()}}, kNeedStr},
        {{"x", "join", {}}, PyError::type("join")},
        {{",", "join", {list({int_(1), int_(2)})}}, kNeedStr},
        {{",", "join", {list({str("a"), none()})}}, kNeedStr},
        {{",", "join", {int_(5)}}, PyError::type("object is not iterable")},
    });
}

TEST(StrMethods, Predicates) {
    // The empty text is False for the predicates here except isascii, which asks only that no
    // character be outside ASCII. isupper and islower need at least one cased letter and none of
    // the other case, so ABC1 passes and 123 does not. isdigit takes ASCII digits only, whereas
    // isalpha and isspace go beyond ASCII.
    expect_results({
        {{"0123", "isdigit", {}}, "True"},
        {{"", "isdigit", {}}, "False"},
        {{"\u0661\u0662", "isdigit", {}}, "False"},  // Arabic-Indic digits
        {{"12a", "isdigit", {}}, "False"},
        {{"", "isascii", {}}, "True"},
        {{"abc~\x7f", "isascii", {}}, "True"},
        {{"ab\u00e9", "isascii", {}}, "False"},
        {{"", "isalpha", {}}, "False"},
        {{"ab\u00e9\u4e2d", "isalpha", {}}, "True"},
        {{"ab1", "isalpha", {}}, "False"},
        {{"ABC1", "isupper", {}}, "True"},
        {{"123", "isupper", {}}, "False"},
        {{"\u03a3\u0391", "isupper", {}}, "True"},
        {{"\u03a3\u03c2", "isupper", {}}, "False"},
        {{"abc1", "islower", {}}, "True"},
        {{"aB", "islower", {}}, "False"},
        {{"1", "islower", {}}, "False"},
        {{"\u00df", "islower", {}}, "True"},
        {{" \t\n", "isspace", {}}, "True"},
        {{"", "isspace", {}}, "False"},
        {{"\u3000\u2029", "isspace", {}}, "True"},
        {{"\u200b", "isspace", {}}, "False"},
    });
}

TEST(StrMethods, UnknownNames) {
    // Names must match whole and in exact case, and the error repeats the name as given, even an
    // empty one. translate is refused by this route; the next test calls str_translate directly.
    expect_errors({
        {{"abc", "rfind", {str("a")}}, PyError::unsupported("str.rfind")},
        {{"abc", "format", {}}, PyError::unsupported("str.format")},
        {{"abc", "translate", {dict({})}}, PyError::unsupported("str.translate")},
        {{"abc", "", {}}, PyError::unsupported("str.")},
        {{"abc", "isdecimal", {}}, PyError::unsupported("str.isdecimal")},
        {{"abc", "Upper", {}}, PyError::unsupported("str.Upper")},
        {{"abc", "startswithx", {}}, PyError::unsupported("str.startswithx")},
    });
}

TEST(StrMethods, Translate) {
    // Keys are code points, so the character literals become integers such as 65 for A. A
    // character without a key, like N, passes through unchanged.
    const PyValue complement =
        dict({{int_('A'), str("T")}, {int_('C'), str("G")}, {int_('G'), str("C")}, {int_('T'), str("A")}});
    // This needs its own row type because the table goes straight to str_translate, without a
    // method name or argument list.
    struct TranslateCase {
        std::string text;
        PyValue table;
        std::string expected;
    };
    // A mapped text replaces the character, an integer names the new code point, and None deletes
    // it. Keys match by numeric equality, so 65.0 finds A and True finds the character with code
    // 1. With an empty text no lookup happens, so even an Int passes as the table.
    const TranslateCase cases[] = {
        {"AT", dict({{int_(65), str("T")}, {int_(84), none()}}), "'T'"},
        {"A", dict({{int_(65), int_(66)}}), "'B'"},
        {"ACGTN", complement, "'TGCAN'"},
        {"A", dict({{float_(65.0), str("x")}}), "'x'"},
        {"\x01", dict({{boolean(true), str("x")}}), "'x'"},
        {"AA", dict({{int_(65), str("x")}, {float_(65.0), str("y")}}), "'xx'"},  // the first equal key wins
        {"\u00e9t\u00e9", dict({{int_(0xe9), str("e")}}), "'ete'"},
        {"a", dict({{int_('a'), int_(0x1F600)}}), "'\U0001F600'"},
        {"ab", dict({}), "'ab'"},
        {"", int_(5), "''"},
    };
    for (const TranslateCase& c : cases) {
        SCOPED_TRACE(c.text + " " + repr(c.table));
        auto r = str_translate(c.text, c.table);
        ASSERT_TRUE(r.has_value()) << r.error().debug_text();
        EXPECT_EQ(repr(*r), c.expected);
    }

    const PyError out_of_range = PyError::value("chr() arg not in range");
    const PyError bad_mapping = PyError::type("character mapping must return integer, None or str");
    // The value 2^32 + 65 would turn into a valid A if it were cut to 32 bits before the range
    // check. 0xd800 is a surrogate and 0x110000 is one past the last code point. A Bool is
    // accepted as a key but not as a mapped value.
    const std::pair<PyValue, PyError> errors[] = {
        {dict({{int_(65), int_(-1)}}), out_of_range},
        {dict({{int_(65), int_((int64_t{1} << 32) + 65)}}), out_of_range},
        {dict({{int_(65), int_(0xd800)}}), out_of_range},
        {dict({{int_(65), int_(0x110000)}}), out_of_range},
        {dict({{int_(65), big(pow2(70))}}), out_of_range},  // an integer, just not a code point
        {dict({{int_(65), float_(1.5)}}), bad_mapping},
        {dict({{int_(65), boolean(true)}}), bad_mapping},
        {dict({{int_(65), list({})}}), bad_mapping},
        {int_(5), PyError::type("unsupported operand for translate")},
        {list({}), PyError::type("unsupported operand for translate")},
    };
    for (const auto& [table, expected] : errors) {
        SCOPED_TRACE(repr(table));
        // In the dict tables x has no key and is copied, so the error arises at the second
        // character, after output has begun.
        EXPECT_EQ(str_translate("xA", table).error(), expected);
    }
}

// Results that would pass the text bound are refused before they are built.
TEST(StrMethods, GrowingResultsAreBounded) {
    const std::string mib(size_t{1} << 20, 'a');
    const std::string half_mib(size_t{1} << 19, 'x');
    const std::string kib(size_t{1} << 10, 'a');
    // The empty needle matches at 2^20 + 1 gaps, and 256 bytes at each already exceed 2^28.
    EXPECT_EQ(str_call_method(mib, "replace", std::vector{str(""), str(std::string(256, '-'))}).error(), kTooLong);
    // There are 2^10 matches of 2^19 bytes each, so the result would take 2^29 bytes, twice the
    // bound.
    EXPECT_EQ(str_call_method(kib, "replace", std::vector{str("a"), str(half_mib)}).error(), kTooLong);
    // The items are empty, so the size comes from the separators alone: 1025 items need 1024 of
    // them, again 2^29 bytes. A check that adds up only the items would miss this.
    EXPECT_EQ(str_call_method(half_mib, "join", std::vector{list(std::vector<PyValue>(1025, str("")))}).error(),
              kTooLong);
    // Each of the 1024 characters grows to 2^19 bytes, so translation needs the same bound.
    EXPECT_EQ(str_translate(kib, dict({{int_('a'), str(half_mib)}})).error(), kTooLong);
}

// A needle that almost matches everywhere would make a naive search
// quadratic (here about 10^11 steps); the search stays linear.
TEST(StrMethods, SearchStaysLinearOnRepetitiveTexts) {
    const std::string hay(size_t{1} << 21, 'a');
    std::string needle(size_t{1} << 16, 'a');
    // With only the last byte different, a naive search compares 65535 equal bytes at each start
    // before it fails.
    needle.back() = 'b';
    const std::vector args{str(needle)};
    EXPECT_EQ(repr(*str_call_method(hay, "find", args)), "-1");
    EXPECT_EQ(repr(*str_call_method(hay, "count", args)), "0");
    // No match leaves the whole text as the single piece.
    EXPECT_EQ(repr(*str_call_method(hay, "split", args)), "[" + str_repr(hay) + "]");
    const std::vector replace_args{str(needle), str("")};
    // The replacement is empty, so a false match would shorten the text; an equal size shows that
    // nothing was removed.
    EXPECT_EQ(str_call_method(hay, "replace", replace_args)->str().size(), hay.size());
}

TEST(StrMethods, SearchRange) {
    // The bounds sit at positions 1 and 2, as in a find call. The empty text only fills position
    // 0, where the needle would be.
    const auto range = [](std::string_view text, std::vector<PyValue> args) {
        return str_search_range(str_text(text), args);
    };
    // The result has two layers: the outer one fails on a bad bound, the inner one is empty when
    // the bounds leave no range. Both must be checked before start or text is read.
    auto r = range("\u03b1\u03b2\u03b3", {str(""), int_(1), int_(2)});
    ASSERT_TRUE(r.has_value() && r->has_value());
    // The start counts characters: it is 1 here, although the first letter takes two bytes.
    EXPECT_EQ((*r)->start, 1);
    EXPECT_EQ((*r)->text.bytes, "\u03b2");
    r = range("abc", {str(""), int_(-2)});
    ASSERT_TRUE(r.has_value() && r->has_value());
    EXPECT_EQ((*r)->start, 1);
    EXPECT_EQ((*r)->text.bytes, "bc");
    r = range("abc", {str(""), int_(3)});  // the empty range at the end
    ASSERT_TRUE(r.has_value() && r->has_value());
    EXPECT_EQ((*r)->text.bytes, "");
    // A start equal to the length still gives an empty range, but one past it gives none, as does
    // a start after the end. This is why an empty needle is found at 3 in abc and not at 4.
    EXPECT_FALSE(range("abc", {str(""), int_(4)})->has_value());
    EXPECT_FALSE(range("abc", {str(""), int_(2), int_(1)})->has_value());
    // None is accepted as the start, so the error comes from the text given as the end.
    EXPECT_EQ(range("abc", {str(""), none(), str("x")}).error(), kNeedInt);
}

TEST(StrMethods, SharedHelpers) {
    // The index picks the argument. An argument of the wrong kind and an absent one give different
    // errors.
    EXPECT_EQ(str_method_arg(std::vector{str("a"), int_(1)}, 0).value(), "a");
    EXPECT_EQ(str_method_arg(std::vector{str("a"), int_(1)}, 1).error(), kNeedStr);
    EXPECT_EQ(str_method_arg(std::vector{str("a")}, 1).error(), kMissing);
    EXPECT_EQ(str_text_or_empty(str("\u00e9")), "\u00e9");
    // A value that is not a text yields an empty one instead of an error, so callers cannot tell
    // it from a real empty text.
    EXPECT_EQ(str_text_or_empty(int_(1)), "");
    // The four characters take 1, 2, 3 and 4 bytes, so a byte count would give 10.
    EXPECT_EQ(str_char_count("a\u00e9\u20ac\U0001D11E"), 4u);
    EXPECT_TRUE(str_text(str("abc")).ascii);
    EXPECT_FALSE(str_text(str("ab\u00e9")).ascii);
    // An empty text has no byte outside ASCII, so the flag is set.
    EXPECT_TRUE(str_text(str("")).ascii);
}

}  // namespace
}  // namespace qo
