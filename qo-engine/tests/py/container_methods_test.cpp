// Tests of list, dict and set methods.
#include <gtest/gtest.h>

#include "method_test_support.h"
#include "qo/py/value.h"

namespace qo::test {
namespace {

// One call: the receiver (used once), the method and its arguments, the
// outcome of the call and the receiver's repr afterwards.
struct MethodCase {
    // A method can change this value in place, so a row that changes its receiver needs one of its
    // own. The tuple rows can share one, because none of their calls changes it.
    PyValue receiver;
    const char* name;
    std::vector<PyValue> args;
    // On success this is the repr of the returned value, so a returned text appears in quotes. On
    // failure it is the word error followed by the error's text.
    const char* result;
    // This is checked after failed calls too, which is how the tables show that a refused call
    // leaves its receiver as it was.
    const char* after;
};

void run_cases(const std::vector<MethodCase>& cases) {
    for (const MethodCase& c : cases) {
        // The text has to be taken before the call, because the call may change the receiver and
        // the trace should name the state it started from, as in "[1, 2].append".
        const std::string before = repr(c.receiver);
        SCOPED_TRACE(before + "." + c.name);
        // This call must come before the repr check below. The row is const, but the change is
        // still visible through c.receiver, because the container behind it is shared and not
        // copied.
        EXPECT_EQ(outcome(call_m(c.receiver, c.name, c.args)), c.result);
        EXPECT_EQ(repr(c.receiver), c.after);
    }
}

// Each call builds a new list, so a change made by one row cannot show up in another.
PyValue l12() { return list({int_(1), int_(2)}); }
PyValue l123() { return list({int_(1), int_(2), int_(3)}); }

TEST(ContainerMethodsList, EachMethodAndItsFailures) {
    // Out of range, insert clamps and pop refuses: insert at -10 goes to the front and at 10 to
    // the end, while pop at 5 or -4 of three items is an index error. An empty list is noticed
    // before the argument of pop is examined, so even a text as index gives the index error there.
    // Lists also answer add, update and discard: update of [1] from [2, 2, 1, 3] appends only
    // items not yet present and ends as [1, 2, 3], and discard drops only the first equal item.
    run_cases({
        {l12(), "append", {int_(3)}, "None", "[1, 2, 3]"},
        {l12(), "append", {}, "error Type(\"append() missing an argument\")", "[1, 2]"},
        {l12(), "appendleft", {int_(0)}, "None", "[0, 1, 2]"},
        {l12(), "extend", {str("ab")}, "None", "[1, 2, 'a', 'b']"},
        {l12(), "extend", {dict({{str("k"), int_(9)}})}, "None", "[1, 2, 'k']"},
        {l12(), "extend", {int_(5)}, "error Type(\"object is not iterable\")", "[1, 2]"},
        {l12(), "insert", {int_(-10), str("x")}, "None", "['x', 1, 2]"},
        {l12(), "insert", {int_(10), str("x")}, "None", "[1, 2, 'x']"},
        {l12(), "insert", {int_(-1), str("x")}, "None", "[1, 'x', 2]"},
        {l12(), "insert", {boolean(true), str("x")}, "None", "[1, 'x', 2]"},
        {l12(), "insert", {int_(1)}, "error Type(\"insert() missing an argument\")", "[1, 2]"},
        {l12(), "insert", {}, "error Type(\"insert() missing an argument\")", "[1, 2]"},
        {l12(), "insert", {float_(1.0), str("x")}, "error Type(\"an integer is required\")", "[1, 2]"},
        {l123(), "pop", {}, "3", "[1, 2]"},
        {l123(), "pop", {int_(-1)}, "3", "[1, 2]"},
        {l123(), "pop", {int_(0)}, "1", "[2, 3]"},
        {l123(), "pop", {boolean(true)}, "2", "[1, 3]"},
        {l123(), "pop", {int_(5)}, "error Index", "[1, 2, 3]"},
        {l123(), "pop", {int_(-4)}, "error Index", "[1, 2, 3]"},
        {l123(), "pop", {float_(1.0)}, "error Type(\"an integer is required\")", "[1, 2, 3]"},
        {l123(), "pop", {big(pow2(64))}, "error Unsupported(\"an integer beyond 64 bits\")", "[1, 2, 3]"},
        {list({}), "pop", {int_(0)}, "error Index", "[]"},
        {list({}), "pop", {str("not an index")}, "error Index", "[]"},
        {l12(), "popleft", {}, "1", "[2]"},
        {list({}), "popleft", {}, "error Index", "[]"},
        {list({int_(1), int_(2), int_(2)}), "remove", {int_(2)}, "None", "[1, 2]"},
        {l12(), "remove", {float_(1.0)}, "None", "[2]"},
        {l12(), "remove", {int_(3)}, "error Value(\"list.remove(x): x not in list\")", "[1, 2]"},
        {l123(), "reverse", {}, "None", "[3, 2, 1]"},
        {l12(), "copy", {}, "[1, 2]", "[1, 2]"},
        {l12(), "clear", {}, "None", "[]"},
        {list({int_(1), int_(2), int_(1)}), "index", {int_(1)}, "0", "[1, 2, 1]"},
        {l12(), "index", {int_(3)}, "error Value(\"3 is not in list\")", "[1, 2]"},
        {l12(), "index", {str("b")}, "error Value(\"'b' is not in list\")", "[1, 2]"},
        {list({int_(1), float_(1.0), boolean(true)}), "count", {int_(1)}, "3", "[1, 1.0, True]"},
        {l12(), "count", {}, "error Type(\"count() missing an argument\")", "[1, 2]"},
        {l12(), "add", {float_(2.0)}, "None", "[1, 2]"},
        {l12(), "add", {int_(3)}, "None", "[1, 2, 3]"},
        {list({int_(1)}), "update", {list({int_(2), int_(2), int_(1), int_(3)})}, "None", "[1, 2, 3]"},
        {list({int_(1)}), "update", {int_(2)}, "error Type(\"object is not iterable\")", "[1]"},
        {list({int_(1), int_(2), int_(1)}), "discard", {int_(1)}, "None", "[2, 1]"},
        {l12(), "discard", {int_(5)}, "None", "[1, 2]"},
        {l12(), "sort", {}, "error Unsupported(\"method .sort\")", "[1, 2]"},
    });
}

TEST(ContainerMethodsList, ChangesAreSeenThroughEveryReference) {
    PyValue a = l12();
    // The clone refers to the same list as a, so what is done through b has to show in a: the
    // append gives [1, 2, 3] and popleft then leaves [2, 3].
    PyValue b = a.clone();
    ASSERT_TRUE(call_m(b, "append", {int_(3)}));
    ASSERT_TRUE(call_m(b, "popleft"));
    EXPECT_EQ(repr(a), "[2, 3]");

    // A list held inside another container changes there too.
    PyValue outer = tuple({a});
    // The list is emptied in place. If clear put a new empty list into a instead, the tuple would
    // still show the old items.
    ASSERT_TRUE(call_m(a, "clear"));
    EXPECT_EQ(repr(outer), "([],)");
}

TEST(ContainerMethodsList, ArgumentsThatAreTheReceiverItself) {
    PyValue l = l12();
    // The items to add come from the list that is growing. They have to be fixed before the first
    // one is appended, or the loop would keep meeting its own additions and never end.
    ASSERT_TRUE(call_m(l, "extend", {l}));
    EXPECT_EQ(repr(l), "[1, 2, 1, 2]");

    PyValue m = l12();
    // Each item is already present when its turn comes, so nothing is appended.
    ASSERT_TRUE(call_m(m, "update", {m}));
    EXPECT_EQ(repr(m), "[1, 2]");

    // The list appended to itself is stored, not copied; repr shows the cycle.
    PyValue n = l12();
    ASSERT_TRUE(call_m(n, "append", {n}));
    EXPECT_EQ(repr(n), "[1, 2, [...]]");
    ASSERT_TRUE(call_m(n, "pop"));  // breaks the cycle so the list is released
}

TEST(ContainerMethodsList, ResultsAreNewValues) {
    PyValue l = l12();
    // The copy has its own sequence of items, so the append to it must not reach l.
    auto copy = call_m(l, "copy");
    // The result is dereferenced next, which is only allowed if the call succeeded.
    ASSERT_TRUE(copy);
    ASSERT_TRUE(call_m(*copy, "append", {int_(3)}));
    EXPECT_EQ(repr(l), "[1, 2]");
    // The popped item is the item itself: a shared list stays shared.
    PyValue inner = l12();
    PyValue holder = list({inner});
    auto popped = call_m(holder, "pop");
    ASSERT_TRUE(popped);
    // The append goes through the popped value and is then seen in inner. This would fail if pop
    // returned a copy of the item.
    ASSERT_TRUE(call_m(*popped, "append", {int_(3)}));
    EXPECT_EQ(repr(inner), "[1, 2, 3]");
}

TEST(ContainerMethodsTuple, IndexCountAndNothingElse) {
    // One tuple serves all the rows, since index and count only read it and the methods that would
    // change it are refused.
    PyValue t = tuple({int_(1), int_(2), int_(1)});
    // Searching goes by value, so 1.0 is found at position 0. The message for a missing item
    // speaks of a list for tuples as well, and the row pins that wording.
    run_cases({
        {t, "index", {int_(2)}, "1", "(1, 2, 1)"},
        {t, "index", {float_(1.0)}, "0", "(1, 2, 1)"},
        {t, "index", {int_(3)}, "error Value(\"3 is not in list\")", "(1, 2, 1)"},
        {t, "count", {int_(1)}, "2", "(1, 2, 1)"},
        {t, "index", {}, "error Type(\"index() missing an argument\")", "(1, 2, 1)"},
        {t, "append", {int_(3)}, "error Unsupported(\"method .append\")", "(1, 2, 1)"},
        {t, "pop", {}, "error Unsupported(\"method .pop\")", "(1, 2, 1)"},
    });
}

// As with the lists, a new dict for each call keeps the rows independent of each other.
PyValue dict_a1() { return dict({{str("a"), int_(1)}}); }
PyValue dict_ab() { return dict({{str("a"), int_(1)}, {str("b"), int_(2)}}); }

TEST(ContainerMethodsDict, EachMethodAndItsFailures) {
    // Keys are matched by value, so get with 1.0 finds the key 1, and an update under 1.0 replaces
    // the value but keeps the stored key, giving {1: 'b'}. The default of setdefault is only
    // required when the key is missing: for 'a' one argument is enough, for 'b' it is an error and
    // nothing is stored. An update through this method takes only a dict, so a list of pairs is
    // refused.
    run_cases({
        {dict_a1(), "get", {str("a")}, "1", "{'a': 1}"},
        {dict_a1(), "get", {str("b")}, "None", "{'a': 1}"},
        {dict_a1(), "get", {str("b"), int_(0)}, "0", "{'a': 1}"},
        {dict({{int_(1), str("x")}}), "get", {float_(1.0)}, "'x'", "{1: 'x'}"},
        {dict_a1(), "get", {}, "error Type(\"get() missing an argument\")", "{'a': 1}"},
        {dict_ab(), "pop", {str("a")}, "1", "{'b': 2}"},
        {dict_a1(), "pop", {str("b")}, "error Key(\"'b'\")", "{'a': 1}"},
        {dict_a1(), "pop", {str("b"), int_(0)}, "0", "{'a': 1}"},
        {dict_a1(), "setdefault", {str("a")}, "1", "{'a': 1}"},
        {dict_a1(), "setdefault", {str("b")}, "error Type(\"setdefault() missing an argument\")", "{'a': 1}"},
        {dict_a1(), "setdefault", {str("b"), int_(2)}, "2", "{'a': 1, 'b': 2}"},
        {dict_ab(), "keys", {}, "['a', 'b']", "{'a': 1, 'b': 2}"},
        {dict_ab(), "values", {}, "[1, 2]", "{'a': 1, 'b': 2}"},
        {dict_ab(), "items", {}, "[('a', 1), ('b', 2)]", "{'a': 1, 'b': 2}"},
        {dict_ab(), "copy", {}, "{'a': 1, 'b': 2}", "{'a': 1, 'b': 2}"},
        {dict_ab(), "clear", {}, "None", "{}"},
        {dict_ab(), "update", {dict({{str("b"), int_(3)}, {str("c"), int_(4)}})}, "None",
         "{'a': 1, 'b': 3, 'c': 4}"},
        {dict({{int_(1), str("a")}}), "update", {dict({{float_(1.0), str("b")}})}, "None", "{1: 'b'}"},
        {dict_a1(), "update", {list({tuple({str("b"), int_(2)})})},
         "error Unsupported(\"dict.update with a non-dict\")", "{'a': 1}"},
        {dict_a1(), "update", {}, "error Type(\"update() missing an argument\")", "{'a': 1}"},
        {dict_a1(), "add", {int_(1)}, "error Unsupported(\"method .add\")", "{'a': 1}"},
    });
}

TEST(ContainerMethodsDict, ViewsAreSnapshotsAndChangesAreShared) {
    PyValue d = dict_ab();
    // The alias refers to the same dict, so the changes made through it below are changes of d.
    PyValue alias = d.clone();
    // Both results are taken before the dict changes. The keys come as a plain list, so unlike
    // live views they still read ['a', 'b'] after 'a' has been removed.
    auto keys = call_m(d, "keys");
    auto copy = call_m(d, "copy");
    ASSERT_TRUE(keys && copy);
    ASSERT_TRUE(call_m(alias, "setdefault", {str("c"), int_(3)}));
    // With 'c' added first and 'a' removed after it, the dict keeps the remaining entries in
    // insertion order, 'b' and then 'c'.
    ASSERT_TRUE(call_m(alias, "pop", {str("a")}));
    EXPECT_EQ(repr(d), "{'b': 2, 'c': 3}");
    EXPECT_EQ(repr(*keys), "['a', 'b']");
    EXPECT_EQ(repr(*copy), "{'a': 1, 'b': 2}");
}

TEST(ContainerMethodsDict, UpdatedFromItselfIsUnchanged) {
    PyValue d = dict_ab();
    // Source and target are one dict here. Each key is already present and gets its own value
    // again, so no entry is added or moved while the entries are being read.
    EXPECT_EQ(outcome(call_m(d, "update", {d})), "None");
    EXPECT_EQ(repr(d), "{'a': 1, 'b': 2}");
}

// The items are stored in the order 1, 2, and the expected texts of the table rely on that order
// as well as on the contents.
PyValue set12() { return set({int_(1), int_(2)}); }

TEST(ContainerMethodsSet, EachMethodAndItsFailures) {
    // The arguments of add, remove and discard are items, while those of the other methods are
    // iterables, which is why pop with 5 fails although it has no use for an argument. Results
    // keep the receiver's order: intersection with [2, 3, 1] gives {1, 2}. Several arguments are
    // applied one after another, so [2] and then [1] leave nothing. A repeated item counts once in
    // symmetric_difference: [2, 3, 3] gives {1, 3}, whereas toggling 3 twice would lose it.
    run_cases({
        {set12(), "add", {float_(1.0)}, "None", "{1, 2}"},
        {set12(), "add", {int_(3)}, "None", "{1, 2, 3}"},
        {set12(), "add", {}, "error Type(\"add() missing an argument\")", "{1, 2}"},
        {set12(), "remove", {int_(1)}, "None", "{2}"},
        {set12(), "remove", {int_(3)}, "error Key(\"3\")", "{1, 2}"},
        {set12(), "remove", {str("a")}, "error Key(\"'a'\")", "{1, 2}"},
        {set12(), "discard", {int_(3)}, "None", "{1, 2}"},
        {set12(), "discard", {boolean(true)}, "None", "{2}"},
        {set12(), "pop", {}, "1", "{2}"},
        {set({}), "pop", {}, "error Key(\"'pop from an empty set'\")", "set()"},
        {set12(), "clear", {}, "None", "set()"},
        {set12(), "copy", {}, "{1, 2}", "{1, 2}"},
        {set12(), "union", {list({int_(2), int_(3)}), tuple({int_(3), int_(4)})}, "{1, 2, 3, 4}", "{1, 2}"},
        {set12(), "union", {}, "{1, 2}", "{1, 2}"},
        {set12(), "update", {list({int_(3), float_(1.0), int_(3)})}, "None", "{1, 2, 3}"},
        {set12(), "update", {str("ab"), dict({{int_(5), int_(6)}})}, "None", "{1, 2, 'a', 'b', 5}"},
        {set12(), "intersection", {}, "{1, 2}", "{1, 2}"},
        {set12(), "intersection", {list({int_(2), int_(3), int_(1)})}, "{1, 2}", "{1, 2}"},
        {set12(), "intersection", {list({int_(2)}), list({int_(1)})}, "set()", "{1, 2}"},
        {set12(), "intersection_update", {list({float_(2.0)})}, "None", "{2}"},
        {set12(), "difference", {list({int_(1)})}, "{2}", "{1, 2}"},
        {set12(), "difference_update", {list({int_(2)}), list({int_(1)})}, "None", "set()"},
        {set12(), "symmetric_difference", {list({int_(2), int_(3), int_(3)})}, "{1, 3}", "{1, 2}"},
        {set12(), "symmetric_difference", {}, "error Type(\"symmetric_difference() missing an argument\")",
         "{1, 2}"},
        {set12(), "issubset", {list({int_(3), int_(2), int_(1)})}, "True", "{1, 2}"},
        {set12(), "issubset", {list({int_(1)})}, "False", "{1, 2}"},
        {set12(), "issubset", {}, "error Type(\"issubset() missing an argument\")", "{1, 2}"},
        {set12(), "issuperset", {list({float_(1.0)})}, "True", "{1, 2}"},
        {set12(), "issuperset", {str("a")}, "False", "{1, 2}"},
        {set12(), "issuperset", {}, "error Type(\"issuperset() missing an argument\")", "{1, 2}"},
        {set12(), "isdisjoint", {list({int_(3)})}, "True", "{1, 2}"},
        {set12(), "isdisjoint", {list({int_(2)})}, "False", "{1, 2}"},
        {set12(), "isdisjoint", {}, "error Type(\"isdisjoint() missing an argument\")", "{1, 2}"},
        // Arguments are collected before the name is looked at, and before
        // any change.
        {set12(), "foo", {int_(5)}, "error Type(\"object is not iterable\")", "{1, 2}"},
        {set12(), "foo", {list({})}, "error Unsupported(\"method set.foo\")", "{1, 2}"},
        {set12(), "update", {list({int_(3)}), int_(5)}, "error Type(\"object is not iterable\")", "{1, 2}"},
        {set12(), "pop", {int_(5)}, "error Type(\"object is not iterable\")", "{1, 2}"},
        {set12(), "issubset", {list({int_(1), int_(2)}), int_(5)}, "error Type(\"object is not iterable\")",
         "{1, 2}"},
    });
}

TEST(ContainerMethodsSet, ChangesAreSharedAndTheReceiverMayBeAnArgument) {
    PyValue s = set12();
    // The clone shares the set with s, so the update through it adds 3 to s as well.
    PyValue alias = s.clone();
    ASSERT_TRUE(call_m(alias, "update", {list({int_(3)})}));
    EXPECT_EQ(repr(s), "{1, 2, 3}");

    // Every item is on both sides, so the result is empty. The result is a new set, and s itself
    // still holds its three items for the calls that follow.
    EXPECT_EQ(outcome(call_m(s, "symmetric_difference", {s})), "set()");
    EXPECT_EQ(outcome(call_m(s, "update", {s})), "None");
    // Receiver and argument are the same set here, so the items to remove must be collected before
    // the first one goes. Reading the set while it shrinks could skip some of them.
    EXPECT_EQ(outcome(call_m(s, "difference_update", {alias})), "None");
    EXPECT_EQ(repr(s), "set()");
}

TEST(ContainerMethodsSet, ResultsAreNewSets) {
    PyValue s = set12();
    // The result is a set of its own. The 4 added to it below must not turn up in s, and neither
    // may the 3 that came from the argument.
    auto u = call_m(s, "union", {list({int_(3)})});
    ASSERT_TRUE(u);
    ASSERT_TRUE(call_m(*u, "add", {int_(4)}));
    EXPECT_EQ(repr(s), "{1, 2}");
    EXPECT_EQ(repr(*u), "{1, 2, 3, 4}");
}

}  // namespace
}  // namespace qo::test
