// The check of typeset formula trees: what passes, and the text that names
// the first malformed node otherwise.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "json/json_reader.h"
#include "model/math_node_check.h"

namespace {

using qorvel::check_math_node;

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

struct Case {
    std::string_view tree;
    std::string_view verdict;
};

TEST(ModelMathCheck, AcceptsEveryKindOfNode) {
    constexpr Case cases[] = {
        {R"(["g",[["_",["i","N"],["g",[["i","k"]]]],["o","="],["i","n"],["o","−"],["i","k"],["o","+"],["n","1"]]])",
         "ok"},
        {R"(["g",[["k","v"],["p",","],["r","ln"],["t"," prose"],["s",0.25],["s",0],["s",-1e2]]])", "ok"},
        {R"(["^_",["L","∑",null,null],["g",[["i","i"]]],["g",[["n","3"]]]])", "ok"},
        {R"(["f",["n","1"],["n","2"],0])", "ok"},
        {R"(["f",["n","1"],["n","2"],"anything",["nonsense"]])", "ok"},  // argument 3 on is never looked at
        {R"(["q",["i","x"]])", "ok"},
        {R"(["q",["i","x"],["n","3"],42])", "ok"},
        {R"(["a","hat",["i","p"]])", "ok"},
        {R"(["a","wiggle",["i","p"]])", "ok"},
        {R"(["d","(","",["i","x"]])", "ok"},
        {R"(["L","max",["g",[["i","v"]]],null])", "ok"},
        {R"(["m",[[["i","a"],["i","b"]],[]],"(",")"])", "ok"},
        {R"(["m",[],"","",{"any":"value"}])", "ok"},
        {R"(["i","x","extra",["ignored"]])", "ok"},
        {R"(["g",[]])", "ok"},
    };
    for (const Case& c : cases) EXPECT_EQ(verdict(c.tree), c.verdict) << c.tree;
}

TEST(ModelMathCheck, NamesTheFirstMalformedNode) {
    constexpr Case cases[] = {
        {R"("x")", R"(not a node: "x")"},
        {R"(5)", "not a node: 5"},
        {R"(1.50)", "not a node: 1.50"},
        {R"([])", "not a node: []"},
        {R"([1,2])", "not a node: [1,2]"},
        {R"(null)", "not a node: null"},
        {R"(["i",3])", "i: text"},
        {R"(["t"])", "t: text"},
        {R"(["g"])", "g: row"},
        {R"(["g",["i","x"],1])", "not a node: \"i\""},  // argument 1 is a list, its items are checked
        {R"(["g",{"a":1}])", "g: row"},
        {R"(["s","1"])", "s: em"},
        {R"(["s",1e400])", "s: em"},
        {R"(["s"])", "s: em"},
        {R"(["^",["i","x"],["n","2"],["n","3"]])", "unknown node ^ with 3 arguments"},
        {R"(["_",["i","x"]])", "unknown node _ with 1 arguments"},
        {R"(["f",["i","x"]])", "unknown node f with 1 arguments"},
        {R"(["f",["i","x"],"y"])", R"(not a node: "y")"},
        {R"(["q"])", "unknown node q with 0 arguments"},
        {R"(["q",["i","x"],"3"])", R"(not a node: "3")"},
        {R"(["a",["i","x"],["i","y"]])", "a: text"},
        {R"(["a","hat"])", "unknown node a with 1 arguments"},
        {R"(["d","(",1,["i","x"]])", "d: text"},
        {R"(["L",null,null,null])", "L: text"},
        {R"(["L","∑",null])", "unknown node L with 2 arguments"},
        {R"(["L","∑",3,null])", "not a node: 3"},
        {R"(["m",[],"("])", "unknown node m with 2 arguments"},
        {R"(["m",{},"(",")"])", "m: rows"},
        {R"(["m",[["i","x"]],"(",")"])", "not a node: \"i\""},
        {R"(["m",[3],"(",")"])", "m: row"},
        {R"(["m",[],"(",5])", "m: text"},
        {R"(["^_",["i","x"],["i","y"]])", "unknown node ^_ with 2 arguments"},
        {R"(["",["i","x"]])", "unknown node  with 1 arguments"},
        {R"(["gg",["i","x"]])", "unknown node gg with 1 arguments"},
        {R"(["G",[]])", "unknown node G with 1 arguments"},
        {R"(["é",["i","x"]])", "unknown node é with 1 arguments"},
        {R"(["Σ",[]])", "unknown node Σ with 1 arguments"},
    };
    for (const Case& c : cases) EXPECT_EQ(verdict(c.tree), c.verdict) << c.tree;
}

// Depth first, left to right: the innermost node on the leftmost failing
// path is named, whatever comes after it.
TEST(ModelMathCheck, StopsAtTheLeftmostFailure) {
    EXPECT_EQ(verdict(R"(["g",[["i","a"],["_",["i","b"],["s","x"]],["i",1]]])"), "s: em");
    EXPECT_EQ(verdict(R"(["f",["g",[["r",null]]],["q"]])"), "r: text");
    EXPECT_EQ(verdict(R"(["m",[[["i","a"]],[["n",2]]],1,2])"), "n: text");
}

TEST(ModelMathCheck, LeavesTheTreeAsItWas) {
    const qo::json::Value before = tree(R"(["g",[["f",["n","1"],["n","2"],0],["i",3]]])");
    const qo::json::Value copy = before;
    EXPECT_FALSE(check_math_node(before).has_value());
    EXPECT_EQ(before, copy);
}

}  // namespace
