// Tests of indexing and lookup in containers.
#include <limits>
#include <optional>

#include <gtest/gtest.h>

#include "qo/py/containers.h"
#include "qo/py/repr.h"

namespace qo {
namespace {

// I(1), F(1.0) and B(true) are equal by value but of different kinds. The tests use this: as a
// dict key they find the same entry, while as a list index only the int and the bool are accepted.
PyValue I(int64_t n) { return PyValue::from_i64(n); }
PyValue F(double x) { return PyValue::from_f64(x); }
PyValue S(const char* s) { return PyValue::new_str(s); }
PyValue B(bool b) { return PyValue::from_bool(b); }

// 2^64 does not fit in int64_t, so I() cannot build it and the value is computed with GMP instead.
PyValue big_2_64() {
    mpz_class r;
    // GMP's C function writes its result into r through the pointer, and 2 and 64 are the base and
    // the exponent.
    mpz_ui_pow_ui(r.get_mpz_t(), 2, 64);
    return PyValue::from_int(r);
}

// repr of a result, or the error's debug text.
template <class T>
std::string shown(const Result<T>& r) {
    // The error has to be handled first, since a failed result has no value to dereference.
    if (!r) return r.error().debug_text();
    // The choice is made at compile time, so only the branch that fits T is instantiated. Results
    // without a printable value just read "ok".
    if constexpr (std::is_same_v<T, PyValue>) return repr(*r);
    else if constexpr (std::is_same_v<T, bool>) return *r ? "True" : "False";
    else return "ok";
}

TEST(Containers, GetItemFollowsTheIndexRule) {
    PyValue list = PyValue::new_list({I(10), I(20), I(30)});
    PyValue tuple = PyValue::new_tuple({I(10), I(20), I(30)});
    struct Case {
        PyValue key;
        const char* expected;
    };
    // For three items the valid indices run from -3 to 2. A negative index has the length added,
    // so -1 becomes 2 and reads 30, while -4 becomes -1 and is refused. The smallest int64_t
    // checks that this step does not wrap around. True counts as 1, but 1.0 is refused although it
    // is equal to 1, and an integer beyond 64 bits has an error of its own.
    const Case cases[] = {
        {I(0), "10"},
        {I(-1), "30"},
        {I(-3), "10"},
        {I(-4), "Index"},
        {I(3), "Index"},
        {I(std::numeric_limits<int64_t>::min()), "Index"},
        {B(true), "20"},
        {F(1.0), "Type(\"an integer is required\")"},
        {S("1"), "Type(\"an integer is required\")"},
        {big_2_64(), "Unsupported(\"an integer beyond 64 bits\")"},
    };
    for (const auto& c : cases) {
        // Lists and tuples share one expected text per row, so their index rules cannot drift
        // apart unnoticed.
        EXPECT_EQ(shown(get_item(list, c.key)), c.expected) << repr(c.key);
        EXPECT_EQ(shown(get_item(tuple, c.key)), c.expected) << repr(c.key);
    }
}

TEST(Containers, StrIndicesCountCharacters) {
    // In UTF-8 these four characters take 2, 3, 1 and 4 bytes. The x at index 2 therefore starts
    // at byte 5, and an index that counted bytes would land inside another character.
    PyValue text = S("\u00e9\u20acx\U0001F600");
    EXPECT_EQ(get_item(text, I(1))->str(), "\u20ac");
    EXPECT_EQ(get_item(text, I(2))->str(), "x");
    EXPECT_EQ(get_item(text, I(-1))->str(), "\U0001F600");
    // The text has ten bytes but only four characters, so 4 is already past the end.
    EXPECT_EQ(get_item(text, I(4)).error(), PyError::index());
    EXPECT_EQ(get_item(S(""), I(0)).error(), PyError::index());
}

TEST(Containers, DictLookupComparesKeysByValue) {
    // The stored key is the float 1.0. Lookups with 1 and True must both find it, since keys are
    // compared by value and not by kind.
    PyValue d = PyValue::new_dict({{F(1.0), S("float")}, {S("k"), S("str")}});
    EXPECT_EQ(shown(get_item(d, I(1))), "'float'");
    EXPECT_EQ(shown(get_item(d, B(true))), "'float'");
    EXPECT_EQ(shown(get_item(d, S("k"))), "'str'");
    // The error carries the repr of the missing key, so a text appears with its quotes and a
    // number without.
    EXPECT_EQ(get_item(d, S("a")).error(), PyError::key("'a'"));
    EXPECT_EQ(get_item(d, I(2)).error(), PyError::key("2"));
}

TEST(Containers, ScalarsAreNotSubscriptable) {
    // The set is the notable one here: it holds items, but they have no positions to index.
    for (const PyValue& v : {I(1), PyValue::none(), F(2.0), PyValue::new_set({})})
        EXPECT_EQ(get_item(v, I(0)).error(), PyError::type("object is not subscriptable"));
}

TEST(Containers, SetItemOnDicts) {
    PyValue d = PyValue::new_dict({{F(1.0), S("a")}, {S("b"), S("c")}});
    // An equal key keeps the entry's place and its stored key.
    ASSERT_TRUE(set_item(d, I(1), S("x")).has_value());
    // The entry found for the key 1 keeps its first place and its stored key 1.0, and only the
    // value is replaced.
    EXPECT_EQ(repr(d), "{1.0: 'x', 'b': 'c'}");
    // A key that equals none of the stored ones is added at the end.
    ASSERT_TRUE(set_item(d, S("new"), I(3)).has_value());
    EXPECT_EQ(repr(d), "{1.0: 'x', 'b': 'c', 'new': 3}");
}

TEST(Containers, SetItemOnLists) {
    PyValue list = PyValue::new_list({I(1), I(2), I(3)});
    // Copying a PyValue that holds a list shares the list, so an assignment through one name must
    // be visible through the other.
    PyValue alias = list;
    ASSERT_TRUE(set_item(list, I(-1), S("z")).has_value());
    EXPECT_EQ(repr(alias), "[1, 2, 'z']");
    // The index 3 equals the length. Assignment only replaces existing items, so this is an error
    // and not a way to append.
    EXPECT_EQ(set_item(list, I(3), I(0)).error(), PyError::index());
    EXPECT_EQ(set_item(list, F(0.0), I(0)).error(), PyError::type("an integer is required"));
    // Neither of the two refused assignments has changed the list.
    EXPECT_EQ(repr(list), "[1, 2, 'z']");
}

TEST(Containers, SetItemRefusesOtherKinds) {
    const PyError expected = PyError::type("object does not support item assignment");
    // Tuples and texts can be read by index but not written. The index 0 is valid for them, so the
    // refusal can only come from their kind.
    for (const PyValue& v : {PyValue::new_tuple({I(1)}), S("ab"), I(1), PyValue::new_set({I(1)})})
        EXPECT_EQ(set_item(v, I(0), I(5)).error(), expected) << kind_name(v.kind());
}

TEST(Containers, SlicesOfAList) {
    using Opt = std::optional<int64_t>;
    const int64_t kMin = std::numeric_limits<int64_t>::min();
    const int64_t kMax = std::numeric_limits<int64_t>::max();
    struct Case {
        Opt start, stop, step;
        const char* expected;
    };
    // Bounds beyond the ends are clamped, and the stop is left out of the result: 3:0:-1 gives 3,
    // 2, 1. With 10:-10:-1 the stop is clamped to just before the first item, so 0 is included.
    // With the largest step only the first item is taken, and with the smallest only the last,
    // which requires that neither advancing the position nor negating the step overflows. A zero
    // step is an error.
    const Case cases[] = {
        {1, {}, 2, "[1, 3]"},
        {{}, {}, -1, "[4, 3, 2, 1, 0]"},
        {-2, {}, {}, "[3, 4]"},
        {10, {}, {}, "[]"},
        {-10, 2, {}, "[0, 1]"},
        {{}, -1, {}, "[0, 1, 2, 3]"},
        {{}, {}, -2, "[4, 2, 0]"},
        {3, 0, -1, "[3, 2, 1]"},
        {10, -10, -1, "[4, 3, 2, 1, 0]"},
        {-10, {}, -1, "[]"},
        {1, 1, {}, "[]"},
        {3, 1, {}, "[]"},
        {kMin, kMax, {}, "[0, 1, 2, 3, 4]"},
        {kMax, kMin, -1, "[4, 3, 2, 1, 0]"},
        {{}, {}, kMax, "[0]"},
        {{}, {}, kMin, "[4]"},
        {{}, {}, 0, "Value(\"slice step cannot be zero\")"},
    };
    PyValue list = PyValue::new_list({I(0), I(1), I(2), I(3), I(4)});
    // A missing bound or step is printed as -99 in the failure message, a number that no row uses
    // as a real one.
    for (const auto& c : cases) {
        EXPECT_EQ(shown(get_slice(list, c.start, c.stop, c.step)), c.expected)
            << c.start.value_or(-99) << ":" << c.stop.value_or(-99) << ":" << c.step.value_or(-99);
    }
}

TEST(Containers, SlicesKeepTheSequenceKindWhereTheyCan) {
    using std::nullopt;
    PyValue text = S("a\u00e9\u20ac\U0001F600");
    // The text is reversed character by character. Reversing its bytes would break the characters
    // that take more than one.
    EXPECT_EQ(get_slice(text, nullopt, nullopt, -1)->str(), "\U0001F600\u20ac\u00e9a");
    EXPECT_EQ(get_slice(text, 1, 3, nullopt)->str(), "\u00e9\u20ac");
    EXPECT_EQ(get_slice(text, 5, nullopt, nullopt)->str(), "");
    EXPECT_EQ(shown(get_slice(text, nullopt, nullopt, 0)), "Value(\"slice step cannot be zero\")");
    EXPECT_EQ(shown(get_slice(PyValue::new_tuple({I(1), I(2), I(3)}), 1, nullopt, nullopt)), "(2, 3)");
    // Sets and dicts have no sliced form of their own, so the result is a list in stored order.
    // For a dict it holds the keys, and a step of -1 turns k, j into j, k.
    EXPECT_EQ(shown(get_slice(PyValue::new_set({I(5), I(6)}), nullopt, nullopt, nullopt)), "[5, 6]");
    EXPECT_EQ(shown(get_slice(PyValue::new_dict({{S("k"), I(1)}, {S("j"), I(2)}}), nullopt, nullopt, -1)),
              "['j', 'k']");
    // The step is zero here as well, yet the type error is reported, so the kind is checked before
    // the step.
    EXPECT_EQ(shown(get_slice(I(5), nullopt, nullopt, 0)), "Type(\"object is not iterable\")");
}

TEST(Containers, SliceIsANewList) {
    PyValue list = PyValue::new_list({I(1), I(2)});
    auto copy = get_slice(list, std::nullopt, std::nullopt, std::nullopt);
    // Writing to the full slice must leave the source alone, since a slice has its own items even
    // when it covers the whole list.
    ASSERT_TRUE(set_item(*copy, I(0), I(9)).has_value());
    EXPECT_EQ(repr(list), "[1, 2]");
}

TEST(Containers, Len) {
    struct Case {
        PyValue v;
        const char* expected;
    };
    // Texts are counted in characters, so one four-byte character has length 1. A dict counts its
    // entries, not keys and values separately.
    const Case cases[] = {
        {S("\U0001F600"), "1"},
        {S("a\u00e9"), "2"},
        {PyValue::new_list({I(1), I(2)}), "2"},
        {PyValue::new_tuple({}), "0"},
        {PyValue::new_dict({{I(1), I(2)}}), "1"},
        {PyValue::new_set({I(1), I(2), I(3)}), "3"},
        {I(5), "Type(\"object has no len()\")"},
        {PyValue::none(), "Type(\"object has no len()\")"},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(len(c.v)), c.expected) << kind_name(c.v.kind());
}

TEST(Containers, Contains) {
    PyValue d = PyValue::new_dict({{S("key"), S("value")}});
    struct Case {
        PyValue container, item;
        const char* expected;
    };
    // For a text, the item must appear as one connected piece: 'bc' is in 'abc' but 'ac' is not,
    // and the empty text is in every text, itself included. A number asked of a text is an error,
    // not False. A dict is searched by its keys only, so 'value' is not found, and lists compare
    // by value, so 1 is found as 1.0.
    const Case cases[] = {
        {S("abc"), S("bc"), "True"},
        {S("abc"), S(""), "True"},
        {S(""), S(""), "True"},
        {S("abc"), S("ac"), "False"},
        {S("a\u00e9b"), S("\u00e9"), "True"},
        {S("abc"), I(1), "Type(\"a str is required\")"},
        {d, S("key"), "True"},
        {d, S("value"), "False"},
        {PyValue::new_list({F(1.0)}), I(1), "True"},
        {PyValue::new_tuple({I(1)}), I(2), "False"},
        {PyValue::new_set({S("x")}), S("x"), "True"},
        {I(3), I(3), "Type(\"object is not iterable\")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(contains(c.container, c.item)), c.expected) << repr(c.container) << " " << repr(c.item);
}

TEST(Containers, DictUpdateFromPairs) {
    PyValue d = PyValue::new_dict({});
    // An element only has to yield two items, so the text 'bc' works as a pair and stores 'c'
    // under 'b'.
    PyValue pairs = PyValue::new_list({PyValue::new_tuple({S("a"), I(1)}), S("bc")});
    ASSERT_TRUE(dict_update(d, pairs).has_value());
    EXPECT_EQ(repr(d), "{'a': 1, 'b': 'c'}");

    // Entries stored before a failing element stay.
    PyValue bad = PyValue::new_tuple({PyValue::new_list({S("z"), I(0)}), PyValue::new_tuple({I(1), I(2), I(3)})});
    // The first element, ['z', 0], is stored before the second is found to have three items. There
    // is no rollback, so a caller that gets an error may be left with a partly updated dict.
    EXPECT_EQ(dict_update(d, bad).error(),
              PyError::value("dictionary update sequence element has length 3; 2 is required"));
    EXPECT_EQ(repr(d), "{'a': 1, 'b': 'c', 'z': 0}");

    // The list itself is iterable, and the error is about its element 1, which cannot be read as a
    // pair.
    EXPECT_EQ(dict_update(d, PyValue::new_list({I(1)})).error(), PyError::type("object is not iterable"));
}

TEST(Containers, DictUpdateFromADict) {
    PyValue d = PyValue::new_dict({{S("a"), I(1)}, {S("b"), I(2)}});
    // The source lists c before a, but the existing key 'a' keeps its place and only takes the new
    // value 9, while 'c' goes to the end.
    ASSERT_TRUE(dict_update(d, PyValue::new_dict({{S("c"), I(3)}, {S("a"), I(9)}})).has_value());
    EXPECT_EQ(repr(d), "{'a': 9, 'b': 2, 'c': 3}");
    // Updating a dict from itself writes each value back to its own key, so neither order nor
    // contents may change.
    ASSERT_TRUE(dict_update(d, d).has_value());
    EXPECT_EQ(repr(d), "{'a': 9, 'b': 2, 'c': 3}");
}

TEST(Containers, DictUpdateRefusesNonMappings) {
    PyValue d = PyValue::new_dict({});
    // A text and a set can be iterated but are refused as a whole, before their elements are
    // looked at as pairs. Even the empty set is an error and not an update with nothing to do.
    for (const PyValue& source : {I(1), S("ab"), PyValue::new_set({})})
        EXPECT_EQ(dict_update(d, source).error(), PyError::type("'object' is not a mapping"));
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// ASCII texts take a byte-position path; the same slices of a text that
// differs only in one two-byte character must agree with it.
TEST(Containers, AsciiAndMultibyteStrSlicesAgree) {
    // Both texts have ten characters and differ only in the last, which takes two bytes in the
    // second. Byte and character positions thus agree up to that character, and the wide text is
    // eleven bytes long.
    const std::string ascii = "abcdefghij";
    const std::string wide = "abcdefghi\xc3\xa9";
    PyValue a = PyValue::new_str(ascii);
    PyValue w = PyValue::new_str(wide);
    // Without these two checks both texts could end up on the same path, and the comparison would
    // then prove nothing.
    ASSERT_TRUE(a.str_is_ascii());
    ASSERT_FALSE(w.str_is_ascii());
    // This maps a slice of the ASCII text to the one expected from the wide text. Going byte by
    // byte is enough, because the input holds only one-byte characters.
    auto widen = [](std::string_view s) {
        std::string out;
        for (char c : s) out += c == 'j' ? std::string("\xc3\xa9") : std::string(1, c);
        return out;
    };
    std::vector<std::optional<int64_t>> bounds = {std::nullopt};
    // The bounds reach two places beyond both ends of the ten characters, so clamping is covered
    // along with a missing bound.
    for (int64_t b = -12; b <= 12; ++b) bounds.push_back(b);
    // With 26 values for each bound and six steps this compares 4056 slices. A step of zero is
    // left out because it is an error, and both results must hold a text to be compared.
    for (auto start : bounds)
        for (auto stop : bounds)
            for (int64_t step : {-3, -2, -1, 1, 2, 3}) {
                auto x = get_slice(a, start, stop, step);
                auto y = get_slice(w, start, stop, step);
                ASSERT_TRUE(x && y);
                EXPECT_EQ(widen(x->str()), y->str());
            }
    // For ten characters, -10 to 9 are exactly the valid indices, so every lookup here has to
    // succeed.
    for (int64_t i = -10; i < 10; ++i) {
        auto x = get_item(a, PyValue::from_i64(i));
        auto y = get_item(w, PyValue::from_i64(i));
        ASSERT_TRUE(x && y);
        EXPECT_EQ(widen(x->str()), y->str());
    }
    EXPECT_EQ(get_item(a, PyValue::from_i64(10)).error(), PyError::index());
    // The length is counted in characters on both paths, so the extra byte of the wide text must
    // not show.
    EXPECT_EQ(len(w)->as_int(), 10);
    EXPECT_EQ(len(a)->as_int(), 10);
}

}  // namespace
}  // namespace qo
