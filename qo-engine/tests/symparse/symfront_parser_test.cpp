// Tests of the maths-text parser.
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "symparse/parse_node.h"

namespace qo {
namespace {

// The size of the tree a normalised text parses to, or nothing.
std::optional<uint64_t> size_of(std::string_view text) {
    // Tokenizing and parsing can each refuse the text. Both give an empty result, so callers
    // cannot tell which step failed.
    auto tokens = tokenize_expression(text);
    if (!tokens) return std::nullopt;
    auto tree = parse_expression_tokens(*tokens);
    if (!tree) return std::nullopt;
    return parse_node_size(*tree);
}

std::optional<ParseNode> tree_of(std::string_view text) {
    auto tokens = tokenize_expression(text);
    if (!tokens) return std::nullopt;
    return parse_expression_tokens(*tokens);
}

// The tree written back with explicit parentheses, for structure checks.
std::string shape(const ParseNode& n) {
    switch (n.kind) {
        case ParseNode::Kind::Int: return n.integer.get_str();
        // Only the kind is shown; the values of floats are checked in NumberLiterals.
        case ParseNode::Kind::Float: return "F";
        case ParseNode::Kind::OtherLiteral: return "L";
        case ParseNode::Kind::Name: return n.text;
        case ParseNode::Kind::BinOp:
            // Both operands are always wrapped, so grouping shows in the text: "2 ** 3 ** 2" gives
            // (2 ^ (3 ^ 2)), with ^ as the stored operator for a power.
            return "(" + shape(n.children[0]) + " " + n.op + " " + shape(n.children[1]) + ")";
        case ParseNode::Kind::Unary: return std::string("(") + n.op + shape(n.children[0]) + ")";
        // Positional arguments are kept as children, while keyword arguments survive only as a
        // size. "f(x, y=2)" gives f[x;kw2]: one child, and 2 for the keyword with its value.
        case ParseNode::Kind::Call: {
            std::string s = n.text + "[";
            for (const ParseNode& a : n.children) s += shape(a) + ";";
            return s + "kw" + std::to_string(n.stored_size) + "]";
        }
        // An opaque node shows nothing but its size, which still has to count towards the tree
        // size limit.
        case ParseNode::Kind::Opaque: return "O" + std::to_string(n.stored_size);
    }
    return "?";
}

std::string shape_of(std::string_view text) {
    auto t = tree_of(text);
    return t ? shape(*t) : "fail";
}

TEST(SymFrontParser, StructureOfKeptConstructs) {
    const std::pair<const char*, const char*> cases[] = {
        {"x - y - z", "((x - y) - z)"},
        {"2 ** 3 ** 2", "(2 ^ (3 ^ 2))"},
        {"-x ** 2", "(-(x ^ 2))"},
        {"2 ** -1", "(2 ^ (-1))"},
        {"(x)", "x"},
        {"f(x, y=2)", "f[x;kw2]"},
        {"f(x,)", "f[x;kw0]"},
        {"1 + \\\n2", "(1 + 2)"},
        {"(1 +\n 2)", "(1 + 2)"},
        {"x # note", "x"},
        {"x\n\n  # c\n", "x"},
        {"True", "L"},
        {"'a'", "L"},
        {"r'a'", "L"},
        {"'''a'b'''", "L"},
        {"'a' \"b\"", "L"},
        {"...", "L"},
        {"1.j", "L"},
        {"1_000", "1000"},
        {"000", "0"},
        {"_1", "_1"},
        {"\u00E9t\u00E9", "\u00E9t\u00E9"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(shape_of(text), expected) << text;
}

// Constructs the reader does not evaluate must still have the right size. The rows fit 1 for a
// literal and 2 for a name: "x << 1" is 2 + 2 + 1 = 5, and "x < y < z" is three names (6) plus 3
// for the chained comparison.
TEST(SymFrontParser, OpaqueSizes) {
    const std::pair<const char*, uint64_t> cases[] = {
        {"1,", 3},         {"1, 2", 4},      {"()", 2},          {"(x,)", 4},       {"x < y < z", 9},
        {"lambda: 1", 3},  {"not x", 4},     {"x // y", 6},      {"x % y", 6},      {"x @ y", 6},
        {"x | y", 6},      {"x & y", 6},     {"x << 1", 5},      {"~x", 4},         {"x.y", 4},
        {"f(*a, b)", 9},   {"x is not y", 6}, {"x not in y", 6}, {"a if b else c", 7}, {"x or y", 6},
        {"(x for x in y)", 8}, {"x := 1", 4}, {"*x", 4},
    };
    for (const auto& [text, size] : cases) EXPECT_EQ(size_of(text), std::optional<uint64_t>(size)) << text;
}

// Several rows sit next to an accepted form: "000" is a number but "007" is not, a plain lambda
// parses but one with a default does not, and blank or comment lines may follow an expression but
// a second expression may not.
TEST(SymFrontParser, MalformedTextsFail) {
    const char* cases[] = {
        "",       "1 2",     "x not y", "a if b",   "lambda x=1: x", "f(y=2, x)", "f(**a, b)", "x.if",
        "await x", "for",   "x\n2",    "1 + \\\r\n2", "'a",        "'a\nb'",     ")x(",       "(x",
        "x!",     "x ? y",   "$",       "1__000",   "1_",           "007",        "1.5.2",     "1e5.5",
        "1e",     "1.x",     "x\\y",    "x\v",      "x\u00A0y",
    };
    for (const char* text : cases) EXPECT_EQ(shape_of(text), "fail") << text;
}

TEST(SymFrontParser, NumberLiterals) {
    EXPECT_EQ(read_number_literal(".5")->number, 0.5);
    EXPECT_EQ(read_number_literal("5.")->number, 5.0);
    EXPECT_EQ(read_number_literal("1.e5")->number, 1e5);
    EXPECT_EQ(read_number_literal("1E5")->number, 1e5);
    // Overflow is no failure at this level: the literal becomes infinity, and the maths-text
    // reader refuses it later as unsupported syntax.
    EXPECT_TRUE(std::isinf(read_number_literal("1e999")->number));
    EXPECT_EQ(read_number_literal("1e-400")->number, 0.0);
    // Thirty digits do not fit in 64 bits, so the integer must be held at arbitrary precision to
    // print back unchanged.
    EXPECT_EQ(read_number_literal("123456789012345678901234567890")->integer.get_str(),
              "123456789012345678901234567890");
    EXPECT_EQ(read_number_literal("1_0.2_5")->number, 10.25);
    EXPECT_EQ(read_number_literal("1j")->kind, ParseNode::Kind::OtherLiteral);
    // Refused in turn: a hexadecimal prefix, an exponent without digits, and an underscore that
    // does not stand between two digits.
    EXPECT_FALSE(read_number_literal("0x10"));
    EXPECT_FALSE(read_number_literal("1e+"));
    EXPECT_FALSE(read_number_literal("._5"));
}

TEST(SymFrontParser, TokenKinds) {
    auto tokens = tokenize_expression("x**=1 // 'a' ...");
    ASSERT_TRUE(tokens);
    std::string kinds;
    // Writes each token as its kind number, its text and a space, so reordering the kinds breaks
    // the expected string. "**=" and "..." must each come out as one token; the string literal (2)
    // and the closing token (4) carry no text.
    for (const ParseToken& t : *tokens) kinds += std::to_string(static_cast<int>(t.kind)) + t.text + " ";
    EXPECT_EQ(kinds, "1x 3**= 01 3// 2 3... 4 ");
}

}  // namespace
}  // namespace qo
