// The check of typeset formula trees: what passes, and the text that names
// the first malformed node otherwise.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "qo/json/json_reader.h"
#include "model/math_node_check.h"

namespace {

using qorvel::check_math_node;

// A text that does not parse is recorded as a failure and replaced by a default value, so the
// remaining cases still run. ASSERT_TRUE could not be used here, since it returns without a value
// and this function must return one.
qo::json::Value tree(std::string_view text) {
    auto value = qo::json::parse_json(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value ? *value : qo::json::Value();
}

// The error text, or "ok".
std::string verdict(std::string_view text) {
    auto checked = check_math_node(tree(text));
    return checked ? "ok" : checked.error();
}

// Both members are views of string literals, which lets the case tables be constexpr.
struct Case {
    std::string_view tree;
    std::string_view verdict;
};

TEST(ModelMathCheck, AcceptsEveryKindOfNode) {
    // The raw strings use the delimiter j because some trees contain a closing parenthesis
    // followed by a quote, as in "(",")", which would end a plain raw string early. The cases also
    // show where surplus arguments are ignored: after the first two of "f" and "q", after the
    // three of "m", and after the text of "i". The two limits of "L" may be null.
    constexpr Case cases[] = {
        {R"j(["g",[["_",["i","N"],["g",[["i","k"]]]],["o","="],["i","n"],["o","−"],["i","k"],["o","+"],["n","1"]]])j",
         "ok"},
        {R"j(["g",[["k","v"],["p",","],["r","ln"],["t"," prose"],["s",0.25],["s",0],["s",-1e2]]])j", "ok"},
        {R"j(["^_",["L","∑",null,null],["g",[["i","i"]]],["g",[["n","3"]]]])j", "ok"},
        {R"j(["f",["n","1"],["n","2"],0])j", "ok"},
        {R"j(["f",["n","1"],["n","2"],"anything",["nonsense"]])j", "ok"},  // argument 3 on is never looked at
        {R"j(["q",["i","x"]])j", "ok"},
        {R"j(["q",["i","x"],["n","3"],42])j", "ok"},
        {R"j(["a","hat",["i","p"]])j", "ok"},
        {R"j(["a","wiggle",["i","p"]])j", "ok"},
        {R"j(["d","(","",["i","x"]])j", "ok"},
        {R"j(["L","max",["g",[["i","v"]]],null])j", "ok"},
        {R"j(["m",[[["i","a"],["i","b"]],[]],"(",")"])j", "ok"},
        {R"j(["m",[],"","",{"any":"value"}])j", "ok"},
        {R"j(["i","x","extra",["ignored"]])j", "ok"},
        {R"j(["g",[]])j", "ok"},
    };
    for (const Case& c : cases) EXPECT_EQ(verdict(c.tree), c.verdict) << c.tree;
}

TEST(ModelMathCheck, NamesTheFirstMalformedNode) {
    // The messages fall into three groups. A value that is not an array starting with a string
    // gives "not a node" and its JSON text, with numbers as written (1.50 keeps its zero). An
    // argument of the wrong type gives the node's name and what was expected. A wrong count gives
    // the same "unknown node" text as an unknown name, and the count leaves out the name itself:
    // ["a","hat"] has 1 argument. The kinds "i", "t", "g" and "s" differ, as a missing argument
    // there is reported as a wrong type. 1e400 is a valid JSON number but too large for a double,
    // so "s" refuses it.
    constexpr Case cases[] = {
        {R"j("x")j", R"j(not a node: "x")j"},
        {R"j(5)j", "not a node: 5"},
        {R"j(1.50)j", "not a node: 1.50"},
        {R"j([])j", "not a node: []"},
        {R"j([1,2])j", "not a node: [1,2]"},
        {R"j(null)j", "not a node: null"},
        {R"j(["i",3])j", "i: text"},
        {R"j(["t"])j", "t: text"},
        {R"j(["g"])j", "g: row"},
        {R"j(["g",["i","x"],1])j", "not a node: \"i\""},  // argument 1 is a list, its items are checked
        {R"j(["g",{"a":1}])j", "g: row"},
        {R"j(["s","1"])j", "s: em"},
        {R"j(["s",1e400])j", "s: em"},
        {R"j(["s"])j", "s: em"},
        {R"j(["^",["i","x"],["n","2"],["n","3"]])j", "unknown node ^ with 3 arguments"},
        {R"j(["_",["i","x"]])j", "unknown node _ with 1 arguments"},
        {R"j(["f",["i","x"]])j", "unknown node f with 1 arguments"},
        {R"j(["f",["i","x"],"y"])j", R"j(not a node: "y")j"},
        {R"j(["q"])j", "unknown node q with 0 arguments"},
        {R"j(["q",["i","x"],"3"])j", R"j(not a node: "3")j"},
        {R"j(["a",["i","x"],["i","y"]])j", "a: text"},
        {R"j(["a","hat"])j", "unknown node a with 1 arguments"},
        {R"j(["d","(",1,["i","x"]])j", "d: text"},
        {R"j(["L",null,null,null])j", "L: text"},
        {R"j(["L","∑",null])j", "unknown node L with 2 arguments"},
        {R"j(["L","∑",3,null])j", "not a node: 3"},
        {R"j(["m",[],"("])j", "unknown node m with 2 arguments"},
        {R"j(["m",{},"(",")"])j", "m: rows"},
        {R"j(["m",[["i","x"]],"(",")"])j", "not a node: \"i\""},
        {R"j(["m",[3],"(",")"])j", "m: row"},
        {R"j(["m",[],"(",5])j", "m: text"},
        {R"j(["^_",["i","x"],["i","y"]])j", "unknown node ^_ with 2 arguments"},
        {R"j(["",["i","x"]])j", "unknown node  with 1 arguments"},
        {R"j(["gg",["i","x"]])j", "unknown node gg with 1 arguments"},
        {R"j(["G",[]])j", "unknown node G with 1 arguments"},
        {R"j(["é",["i","x"]])j", "unknown node é with 1 arguments"},
        {R"j(["Σ",[]])j", "unknown node Σ with 1 arguments"},
    };
    for (const Case& c : cases) EXPECT_EQ(verdict(c.tree), c.verdict) << c.tree;
}

// Depth first, left to right: the innermost node on the leftmost failing
// path is named, whatever comes after it.
TEST(ModelMathCheck, StopsAtTheLeftmostFailure) {
    // ["i","a"] passes, then "_" passes its first argument and fails on ["s","x"], so "s: em" is
    // reported and the faulty ["i",1] after it is not.
    EXPECT_EQ(verdict(R"j(["g",[["i","a"],["_",["i","b"],["s","x"]],["i",1]]])j"), "s: em");
    // The first argument of "f" is searched to its full depth before the second is looked at, so
    // the null inside "r" comes before the "q" that has no argument.
    EXPECT_EQ(verdict(R"j(["f",["g",[["r",null]]],["q"]])j"), "r: text");
    // The rows of "m" are checked before its brackets: 1 and 2 are not texts either, but the cell
    // ["n",2] is reported first.
    EXPECT_EQ(verdict(R"j(["m",[[["i","a"]],[["n",2]]],1,2])j"), "n: text");
}

// The tree has both a surplus argument, the 0 of "f", and a faulty node, so it would show a check
// that dropped ignored parts or changed the tree before giving up.
TEST(ModelMathCheck, LeavesTheTreeAsItWas) {
    const qo::json::Value before = tree(R"j(["g",[["f",["n","1"],["n","2"],0],["i",3]]])j");
    const qo::json::Value copy = before;
    EXPECT_FALSE(check_math_node(before).has_value());
    EXPECT_EQ(before, copy);
}

}  // namespace
