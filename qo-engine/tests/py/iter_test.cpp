// Tests of iteration over changing containers.
#include <gtest/gtest.h>

#include "qo/py/containers.h"
#include "qo/py/iter.h"
#include "qo/py/repr.h"
#include "qo/sym/expr.h"
#include "sym/poly.h"

namespace qo {
namespace {

PyValue I(int64_t n) { return PyValue::from_i64(n); }
PyValue S(const char* s) { return PyValue::new_str(s); }

// Runs a loop to its end and gives the repr of each item it yielded.
template <class Body>
std::vector<std::string> run_loop(const PyValue& v, Body body) {
    // Each item is recorded before the body runs, so a body that changes the container can affect
    // only the items after it.
    std::vector<std::string> seen;
    auto it = iter(v);
    // EXPECT and not ASSERT, because ASSERT can be used only in functions that return void.
    EXPECT_TRUE(it.has_value());
    while (auto x = it->next()) {
        seen.push_back(repr(*x));
        body(*x);
    }
    return seen;
}

TEST(Iter, ListLoopSeesItemsAppendedByItsBody) {
    PyValue list = PyValue::new_list({I(1), I(2), I(3)});
    // The first three passes append 10, 20 and 30, which the loop then reaches. The test against
    // 10 keeps those from appending in turn, without which the loop would never end.
    auto seen = run_loop(list, [&](const PyValue& x) {
        if (x.as_int() < 10) {
            ListObj& l = list.list();
            WriteGuard g(l);
            l.items.push_back(I(x.as_int() * 10));
        }
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3", "10", "20", "30"}));
}

TEST(Iter, ListLoopEndsWhenTheListShrinksBelowTheIndex) {
    PyValue list = PyValue::new_list({I(1), I(2), I(3), I(4)});
    // After the first pass 3 items are left and after the second 2. The next index is then 2,
    // which is no longer below the length, so the loop ends without reaching 3.
    auto seen = run_loop(list, [&](const PyValue&) {
        ListObj& l = list.list();
        WriteGuard g(l);
        l.items.pop_back();
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "2"}));
}

TEST(Iter, ListIteratorSharesTheListInsteadOfCopyingIt) {
    PyValue list = PyValue::new_list({I(1)});
    // The count is compared with its earlier value, so the test does not depend on how many
    // references the list starts with. Exactly one more means that the iterator holds the list
    // itself.
    uint32_t refs_before = list.object()->refs;
    auto it = iter(list);
    ASSERT_TRUE(it.has_value());
    EXPECT_EQ(list.object()->refs, refs_before + 1);
    // The iterator keeps the list alive after the loop's own value is gone.
    list = PyValue();
    auto first = it->next();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->as_int(), 1);
    EXPECT_FALSE(it->next().has_value());
    // Asking again after the end must give nothing again.
    EXPECT_FALSE(it->next().has_value());
}

TEST(Iter, DictLoopYieldsAKeySnapshotInInsertionOrder) {
    // The body adds a key on the first pass and overwrites values on both. Neither may disturb the
    // loop, which keeps to the two keys present when it began.
    PyValue d = PyValue::new_dict({{S("b"), I(1)}, {S("a"), I(2)}});
    auto seen = run_loop(d, [&](const PyValue& key) {
        ASSERT_TRUE(set_item(d, S("z"), I(0)).has_value());
        ASSERT_TRUE(set_item(d, key, I(9)).has_value());
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"'b'", "'a'"}));
    // The changes did reach the dict: overwriting keeps a key in its place, and the new key goes
    // last.
    EXPECT_EQ(repr(d), "{'b': 9, 'a': 9, 'z': 0}");
}

TEST(Iter, StrYieldsOneStrPerCharacter) {
    // One, two, three and four bytes per character.
    auto items = collect_items(S("a\u00e9\u20ac\U0001F600"));
    ASSERT_TRUE(items.has_value());
    // The text has 1+2+3+4 = 10 bytes, so 4 items show that it is split by character. The ASSERT
    // also guards the indexing below.
    ASSERT_EQ(items->size(), 4u);
    EXPECT_EQ((*items)[0].str(), "a");
    EXPECT_EQ((*items)[1].str(), "\u00e9");
    EXPECT_EQ((*items)[2].str(), "\u20ac");
    EXPECT_EQ((*items)[3].str(), "\U0001F600");
    // An empty string is an empty sequence and no error.
    EXPECT_TRUE(collect_items(S(""))->empty());
}

TEST(Iter, CollectsTuplesSetsAndListsInOrder) {
    struct Case {
        PyValue v;
        const char* items;
    };
    // The numbers are out of sorted order on purpose: sets and dicts must keep insertion order,
    // and a dict gives its keys alone.
    const Case cases[] = {
        {PyValue::new_tuple({I(3), S("x")}), "[3, 'x']"},
        {PyValue::new_set({I(2), I(1)}), "[2, 1]"},
        {PyValue::new_list({PyValue::none(), I(1)}), "[None, 1]"},
        {PyValue::new_dict({{I(1), S("v")}, {I(0), S("w")}}), "[1, 0]"},
    };
    // Both ways of walking a container, collecting at once and stepping an iterator, have to give
    // the same items. They are wrapped in a new list so that one repr compares them all.
    for (const auto& c : cases) {
        auto items = collect_items(c.v);
        ASSERT_TRUE(items.has_value());
        EXPECT_EQ(repr(PyValue::new_list(*items)), c.items);
        auto it = iter(c.v);
        ASSERT_TRUE(it.has_value());
        ValueVec looped;
        while (auto x = it->next()) looped.push_back(*x);
        EXPECT_EQ(repr(PyValue::new_list(looped)), c.items);
    }
}

TEST(Iter, CollectedItemsAreASnapshot) {
    PyValue list = PyValue::new_list({I(1)});
    auto items = collect_items(list);
    // The change comes after collecting, so the collected vector must still hold the old 1.
    ASSERT_TRUE(set_item(list, I(0), I(5)).has_value());
    EXPECT_EQ((*items)[0].as_int(), 1);
}

TEST(Iter, ScalarsAreNotIterable) {
    mpz_class big;
    // 2^70 does not fit in 64 bits, so the table covers a big integer beside the small one.
    mpz_ui_pow_ui(big.get_mpz_t(), 2, 70);
    const PyValue values[] = {
        PyValue::none(),
        PyValue::from_bool(true),
        I(3),
        PyValue::from_int(big),
        PyValue::from_f64(1.5),
        PyValue::from_complex(1, 2),
        PyValue::from_ratio(BigRational::from_ints(1, 2)),
        PyValue::new_function([](std::span<const PyValue>) -> PyResult { return PyValue(); }),
        PyValue::from_expr(Expr::symbol("x")),
        PyValue::from_poly(Poly{}),
    };
    // Every kind in the table gives the same error, from iter() and from collect_items() alike.
    const PyError expected = PyError::type("object is not iterable");
    for (const PyValue& v : values) {
        auto it = iter(v);
        ASSERT_FALSE(it.has_value()) << kind_name(v.kind());
        EXPECT_EQ(it.error(), expected);
        EXPECT_EQ(collect_items(v).error(), expected);
    }
}

TEST(Iter, CharIterWalksCharacters) {
    CharIter chars("\u00e9b");
    EXPECT_EQ(next_char_value(chars)->str(), "\u00e9");
    // The remaining text shows that one step went past both bytes of the first character.
    EXPECT_EQ(chars.rest(), "b");
    EXPECT_EQ(next_char_value(chars)->str(), "b");
    EXPECT_FALSE(next_char_value(chars).has_value());
}

}  // namespace
}  // namespace qo
