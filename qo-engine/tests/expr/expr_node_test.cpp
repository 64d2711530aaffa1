// Tests of reading expression nodes.
#include "qo/expr/expr_node.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "qo/json/json_reader.h"

namespace qo {

// Readable failure output: the tree in a prefix notation.
void PrintTo(const ExprNode& node, std::ostream* os);

namespace {

// Writes the head and then the items, separated by spaces, inside one pair of parentheses:
// sum({sym("a"), num(1)}) comes out as "(+ a 1)" and an empty sum as "(+)". Nested nodes go back
// through PrintTo, which is why PrintTo is declared ahead of this function.
void print_list(const char* head, const ExprList& items, std::ostream* os) {
    *os << '(' << head;
    for (const ExprNode& item : items) {
        *os << ' ';
        PrintTo(item, os);
    }
    *os << ')';
}

// Visitor for node.data(). std::visit needs a call operator that accepts each alternative of the
// variant, so a new kind of node also needs an overload here before the tests compile.
struct Printer {
    std::ostream* os;
    // A stream shows six significant digits by default, so 3.9999999999999996 prints as 4. Two
    // trees can therefore print alike and still compare unequal.
    void operator()(const ExprNode::Num& n) const { *os << n.value; }
    void operator()(const ExprNode::Ratio& r) const { *os << r.numerator << '/' << r.denominator; }
    void operator()(const ExprNode::Complex& c) const { *os << '(' << c.re << ", " << c.im << "i)"; }
    void operator()(const ExprNode::Sym& s) const { *os << s.name; }
    void operator()(const ExprNode::Sum& s) const { print_list("+", s.terms, os); }
    void operator()(const ExprNode::Product& p) const { print_list("*", p.factors, os); }
    // The operands are reached through base() and exponent() and printed in that order, so x
    // squared reads "(^ x 2)".
    void operator()(const ExprNode::Power& p) const {
        *os << "(^ ";
        PrintTo(p.base(), os);
        *os << ' ';
        PrintTo(p.exponent(), os);
        *os << ')';
    }
    void operator()(const ExprNode::Call& c) const {
        std::string head(expr_function_name(c.function));
        // Both Lambert W enumerators share the name "LambertW", so without this suffix a failure
        // caused by the wrong branch would print two identical heads.
        if (c.function == ExprFunction::LambertWLower) head += "[-1]";
        print_list(head.c_str(), c.args, os);
    }
};

}  // namespace

// Has to stay outside the unnamed namespace: GoogleTest finds it by argument-dependent lookup in
// qo, the namespace of ExprNode, and that lookup does not follow into an unnamed namespace.
void PrintTo(const ExprNode& node, std::ostream* os) { std::visit(Printer{os}, node.data()); }

namespace {

// Small builders for expected trees.
ExprNode num(double v) { return ExprNode(ExprNode::Num{v}); }
ExprNode sym(const char* name) { return ExprNode(ExprNode::Sym{name}); }
// Keeps numerator and denominator apart instead of dividing them, since a ratio node is compared
// with what the reader stored.
ExprNode ratio(double n, double d) { return ExprNode(ExprNode::Ratio{n, d}); }
ExprNode complex(double re, double im) { return ExprNode(ExprNode::Complex{re, im}); }
ExprNode sum(ExprList terms) { return ExprNode(ExprNode::Sum{std::move(terms)}); }
ExprNode product(ExprList factors) { return ExprNode(ExprNode::Product{std::move(factors)}); }
// Nothing is checked or derived here. For LambertWLower the caller also lists the branch argument
// num(-1), because the reader keeps it among the arguments.
ExprNode call(ExprFunction f, ExprList args) { return ExprNode(ExprNode::Call{f, std::move(args)}); }

// A JSON syntax failure gets the prefix "json: ", so a mistyped test text cannot pass for a
// failure of the node reader. Failures of from_json are handed on unchanged, which lets the
// failure table compare whole texts.
ExprResult<ExprNode> read(const std::string& text) {
    auto value = json::parse_json(text);
    if (!value) return std::unexpected("json: " + value.error().text());
    return ExprNode::from_json(*value);
}

// Trees are compared with ==, without a tolerance, so both literals must give the same doubles
// that the reader stores for "e" and "pi".
constexpr double e_value = 2.718281828459045;
constexpr double pi_value = 3.141592653589793;

struct ReadCase {
    const char* json;
    ExprNode expected;
};

// Rows with two keys fix the order in which keys are tried: "n" before "k" and "s", "k" before
// "q", "q" before "c", "c" before "s", "s" before "+", "+" before "*". Inside "q" and "c" an entry
// that is absent or not a usable number takes a default: 0 and 1 for a ratio, 0 and 0 for a
// complex. So [1e400, null] reads as 0/1 and ["1", 2, 3] as (0, 2).
TEST(ExprNodeRead, NodesAndKeyPrecedence) {
    const std::vector<ReadCase> cases = {
        {R"({"n": 2})", num(2)},
        {R"({"n": -0.5e1})", num(-5)},
        {R"({"n": 1e-400})", num(0)},
        {R"({"n": 2, "s": "x"})", num(2)},  // "n" is tried before "s"
        {R"({"n": 1, "k": "pi"})", num(1)},
        {R"({"k": "e"})", num(e_value)},
        {R"({"k": "pi", "q": [1, 2]})", num(pi_value)},
        {R"({"k": 5, "s": "x"})", sym("x")},  // a non-string "k" is passed over
        {R"({"q": [3, 4]})", ratio(3, 4)},
        {R"({"q": [1, "two"]})", ratio(1, 1)},
        {R"({"q": [1e400, null]})", ratio(0, 1)},
        {R"({"q": [5]})", ratio(5, 1)},  // a short array takes the defaults
        {R"({"q": []})", ratio(0, 1)},
        {R"({"q": "1/2", "s": "x"})", sym("x")},  // a non-array "q" is passed over
        {R"({"q": [1, 2], "c": 5})", ratio(1, 2)},
        {R"({"c": [1.5, -2]})", complex(1.5, -2)},
        {R"({"c": ["1", 2, 3]})", complex(0, 2)},
        {R"({"c": [1]})", complex(1, 0)},
        {R"({"c": [0, 1], "s": "x"})", complex(0, 1)},
        {R"({"s": "x y", "+": 5})", sym("x y")},
        {R"({"+": []})", sum({})},
        {R"({"+": [{"s": "a"}, {"n": 1}], "*": 5})", sum({sym("a"), num(1)})},
        {R"({"*": [{"s": "a"}, {"k": "pi"}]})", product({sym("a"), num(pi_value)})},
        {R"({"^": [{"s": "a"}, {"n": 2}]})", ExprNode::power(sym("a"), num(2))},
        // Only the last two nodes count: base b, exponent 3.
        {R"({"^": [{"s": "a"}, {"s": "b"}, {"n": 3}]})", ExprNode::power(sym("b"), num(3))},
        {R"({"f": "Abs", "a": [{"s": "x"}]})", call(ExprFunction::Abs, {sym("x")})},
        {R"({"f": "sin", "a": [{"s": "x"}, {"n": 2}]})", call(ExprFunction::sin, {sym("x"), num(2)})},
        {R"({"f": "LambertW", "a": [{"s": "x"}]})", call(ExprFunction::LambertW, {sym("x")})},
        {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": -1}]})",
         call(ExprFunction::LambertWLower, {sym("x"), num(-1)})},
        {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": -1.0}]})",
         call(ExprFunction::LambertWLower, {sym("x"), num(-1)})},
        {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": 0}]})", call(ExprFunction::LambertW, {sym("x"), num(0)})},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.json);
        auto node = read(c.json);
        // The result is dereferenced next, which is undefined when it holds an error. A failed
        // read ends the whole test here, so later rows do not run.
        ASSERT_TRUE(node.has_value()) << node.error();
        EXPECT_EQ(*node, c.expected);
    }
}

// Checks the names in both directions: the JSON name must select the enumerator, and the
// enumerator must give back the same name.
TEST(ExprNodeRead, EveryFunctionName) {
    const std::vector<std::pair<const char*, ExprFunction>> names = {
        {"sin", ExprFunction::sin},     {"cos", ExprFunction::cos},     {"tan", ExprFunction::tan},
        {"asin", ExprFunction::asin},   {"acos", ExprFunction::acos},   {"atan", ExprFunction::atan},
        {"exp", ExprFunction::exp},     {"expm1", ExprFunction::expm1}, {"log", ExprFunction::log},
        {"log1p", ExprFunction::log1p}, {"Abs", ExprFunction::Abs},     {"sinh", ExprFunction::sinh},
        {"cosh", ExprFunction::cosh},   {"tanh", ExprFunction::tanh},   {"LambertW", ExprFunction::LambertW},
    };
    for (const auto& [name, function] : names) {
        SCOPED_TRACE(name);
        // For sin this builds {"f": "sin", "a": [{"n": 1}]}. With a single argument "LambertW"
        // means the principal branch, so it fits the same pattern.
        auto node = read(std::string(R"({"f": ")") + name + R"(", "a": [{"n": 1}]})");
        ASSERT_TRUE(node.has_value()) << node.error();
        // get_if gives a null pointer when the node holds another alternative, so this must pass
        // before the next line reads through it.
        ASSERT_NE(node->get_if<ExprNode::Call>(), nullptr);
        EXPECT_EQ(node->get_if<ExprNode::Call>()->function, function);
        EXPECT_EQ(expr_function_name(function), name);
    }
    // LambertWLower is missing from the table because no JSON name selects it; it is reached
    // through a second argument of -1. Its number is pinned, so renumbering the enumerators shows
    // up here even if the names still read correctly.
    EXPECT_EQ(static_cast<int>(ExprFunction::LambertWLower), 15);
    EXPECT_EQ(expr_function_name(ExprFunction::LambertWLower), "LambertW");
}

struct FailCase {
    const char* json;
    const char* failure;
};

// A wrong type is treated differently by key: a bad "n", "c" or "s" fails at once even if a later
// key would fit, while a bad "k" or "q" is passed over. A call needs both "f" and "a"; with one of
// them alone the node is unknown. LambertW checks the number of arguments first, then the branch,
// then reads the arguments.
TEST(ExprNodeRead, EveryFailureText) {
    const std::vector<FailCase> cases = {
        {"[]", "an expression node must be an object"},
        {"5", "an expression node must be an object"},
        {R"("x")", "an expression node must be an object"},
        {"null", "an expression node must be an object"},
        {"{}", "unknown expression node"},
        {R"({"x": 1})", "unknown expression node"},
        {R"({"n": "2"})", "bad number"},
        {R"({"n": null, "s": "x"})", "bad number"},
        {R"({"n": 1e400})", "bad number"},
        {R"({"n": -1e309})", "bad number"},
        {R"({"k": "tau"})", "unknown constant tau"},
        {R"({"k": "Pi"})", "unknown constant Pi"},
        {R"({"k": ""})", "unknown constant "},
        {R"({"c": 5})", "bad complex"},
        {R"({"c": "1+2i", "s": "x"})", "bad complex"},
        {R"({"s": 7})", "bad symbol"},
        {R"({"s": null})", "bad symbol"},
        {R"({"+": 5})", "bad list"},
        {R"({"*": {}})", "bad list"},
        {R"({"^": 3})", "bad list"},
        {R"({"^": [{"n": 1}]})", "bad power"},
        {R"({"^": []})", "bad power"},
        {R"({"^": [{"n": 1}, {"s": 2}]})", "bad symbol"},
        {R"({"f": "sin"})", "unknown expression node"},
        {R"({"a": [{"n": 1}]})", "unknown expression node"},
        {R"({"f": "sqrt", "a": [{"n": 1}]})", "unsupported function sqrt"},
        {R"({"f": "Sin", "a": [{"n": 1}]})", "unsupported function Sin"},
        {R"({"f": "abs", "a": [{"n": 1}]})", "unsupported function abs"},
        {R"({"f": 5, "a": [{"n": 1}]})", "unsupported function "},
        {R"({"f": "sin", "a": 5})", "bad list"},
        {R"({"f": "sin", "a": [5]})", "an expression node must be an object"},
        // A call always carries an argument: the evaluator reads the first.
        {R"({"f": "exp", "a": []})", "bad list"},
        {R"({"f": "LambertW", "a": []})", "bad LambertW arguments"},
        {R"({"f": "LambertW", "a": {"s": "x"}})", "bad LambertW arguments"},
        {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": 0}, {"n": 0}]})", "bad LambertW arguments"},
        {R"({"f": "LambertW", "a": [{"s": "x"}, {"s": "y"}]})", "bad LambertW branch"},
        {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": "-1"}]})", "bad LambertW branch"},
        {R"({"f": "LambertW", "a": [{"s": "x"}, -1]})", "bad LambertW branch"},
        {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": 1}]})", "unsupported LambertW branch 1"},
        {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": 2.0}]})", "unsupported LambertW branch 2"},
        {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": 0.5}]})", "unsupported LambertW branch 0.5"},
        {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": -2e300}]})", "unsupported LambertW branch -2e+300"},
        // The branch is judged before the arguments are read.
        {R"({"f": "LambertW", "a": [{"s": 7}, {"n": 1}]})", "unsupported LambertW branch 1"},
        {R"({"f": "LambertW", "a": [{"s": 7}, {"n": 0}]})", "bad symbol"},
        // The innermost failure is the whole failure, with nothing added.
        {R"({"+": [{"n": 1}, {"s": 7}]})", "bad symbol"},
        {R"({"*": [{"^": [{"s": "x"}, {"+": [{"n": 1}, {"f": "tau", "a": []}]}]}]})", "unsupported function tau"},
        {R"({"+": [{"k": "tau"}, {"s": 7}]})", "unknown constant tau"},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.json);
        auto node = read(c.json);
        // Calling error() on a result that holds a value is undefined, so an unexpected success
        // has to stop the test first.
        ASSERT_FALSE(node.has_value());
        EXPECT_EQ(node.error(), c.failure);
    }
}

TEST(ExprNodeRead, Lists) {
    // The parsed JSON is a temporary that dies at the end of this statement, while the list is
    // used below, so the list must not refer back into it.
    auto list = read_expr_list(*json::parse_json(R"([{"s": "x"}, {"n": 2}])"));
    ASSERT_TRUE(list.has_value()) << list.error();
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(*list, (ExprList{sym("x"), num(2)}));
    // Comparing a result with a plain value is true only if it holds a value, so this also shows
    // that an empty list is a success.
    EXPECT_EQ(read_expr_list(*json::parse_json("[]")), ExprList{});
    EXPECT_EQ(read_expr_list(*json::parse_json(R"({"s": "x"})")).error(), "bad list");
    // Items are read from left to right and the first failure ends the reading: {"s": 7} is
    // reported, not the 5 after it.
    EXPECT_EQ(read_expr_list(*json::parse_json(R"([{"n": 1}, {"s": 7}, 5])")).error(), "bad symbol");
}

// Copies share the subtrees of a power and compare equal to the original.
TEST(ExprNodeRead, CopiesAreEqual) {
    auto node = read(R"({"^": [{"+": [{"s": "x"}, {"n": 1}]}, {"q": [1, 3]}]})");
    ASSERT_TRUE(node.has_value());
    const ExprNode copy = *node;
    EXPECT_EQ(copy, *node);
    // Only the exponent differs, 1/2 against 1/3, so the comparison has to look beyond the equal
    // bases.
    EXPECT_NE(copy, ExprNode::power(sum({sym("x"), num(1)}), ratio(1, 2)));
    EXPECT_NE(num(1), sym("x"));
}

}  // namespace
}  // namespace qo
