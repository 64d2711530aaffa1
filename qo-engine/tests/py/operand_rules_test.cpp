// Tests of operand rules between polynomials and expressions.
#include <string>

#include <gtest/gtest.h>

#include "arith_test_support.h"
#include "qo/py/arith.h"
#include "py/operand_rules.h"
#include "qo/py/power.h"
#include "sample_values.h"

namespace qo {
namespace {

using namespace qo::test;

// Fills the fields directly, in ascending powers, so {0, 1} is the generator itself. The lists
// used in these tests end in a nonzero coefficient, which is also the shape of the results: x - x
// comes back with an empty list, not with a zero in it.
PyValue poly(std::vector<int64_t> coeffs, std::string gen = "x") {
    Poly p;
    p.gen = std::move(gen);
    for (int64_t c : coeffs) p.coeffs.push_back(BigRational::from_int(c));
    return PyValue::from_poly(std::move(p));
}

PyValue poly_x() { return poly({0, 1}); }

TEST(OperandRulesPoly, PolynomialAlgebraInOneGenerator) {
    // The operations run while the table is being built, so all of them are done before the first
    // comparison. An error is kept in result and shows up as text through describe.
    struct Case {
        const char* what;
        Result<PyValue> result;
        std::string expected;
    };
    // In the expected text the coefficients ascend: [1,-1] is 1 - x. A whole exponent keeps the
    // result a polynomial even when written as 2.0 or Fraction(2). Division leaves the polynomials
    // altogether: 6 / 4 is the Expr 3/2, and division by 0 is the value zoo, not an error.
    const Case cases[] = {
        {"x + 1", add(poly_x(), int_(1)), "poly:x[1,1]"},
        {"1 - x", sub(int_(1), poly_x()), "poly:x[1,-1]"},
        {"x * x", mul(poly_x(), poly_x()), "poly:x[0,0,1]"},
        {"x - x", sub(poly_x(), poly_x()), "poly:x[]"},
        {"x * 1/2", mul(poly_x(), frac(1, 2)), "poly:x[0,1/2]"},
        {"x * True", mul(poly_x(), boolean(true)), "poly:x[0,1]"},
        {"x + Expr symbol x", add(poly_x(), symbol("x")), "poly:x[0,2]"},
        {"x ** 3", qo::pow(poly_x(), int_(3)), "poly:x[0,0,0,1]"},
        {"x ** 0", qo::pow(poly_x(), int_(0)), "poly:x[1]"},
        {"(x + 1) ** 2.0", qo::pow(poly({1, 1}), float_(2.0)), "poly:x[1,2,1]"},
        {"(x + 1) ** Fraction(2)", qo::pow(poly({1, 1}), frac(2, 1)), "poly:x[1,2,1]"},
        {"Poly(6) / 4 is an Expr", truediv(poly({6}), int_(4)), "expr:3/2"},
        {"Poly(6) / 0 is zoo", truediv(poly({6}), int_(0)), "expr:zoo"},
    };
    for (const auto& c : cases) EXPECT_EQ(describe(c.result), c.expected) << c.what;
}

TEST(OperandRulesPoly, OtherExponentsGoToTheExpressionAlgebra) {
    // A constant Poly keeps the expression algebra's part to the power itself.
    const PyValue three = poly({3});
    // The expected 3**513 is computed by GMP directly, independent of the code under test. 513 is
    // just past 512, the exponent that still gives a polynomial in the last check of this test.
    mpz_class three_513;
    mpz_ui_pow_ui(three_513.get_mpz_t(), 3, 513);
    EXPECT_EQ(describe(qo::pow(three, int_(513))), "expr:" + three_513.get_str());
    EXPECT_EQ(describe(qo::pow(three, int_(-1))), "expr:1/3");
    EXPECT_EQ(describe(qo::pow(three, frac(1, 2))), "expr:sqrt(3)");
    // A polynomial as the exponent also leads to the expression algebra, even though its value 3
    // is a whole number.
    EXPECT_EQ(describe(qo::pow(three, three)), "expr:27");
    EXPECT_EQ(describe(qo::pow(int_(2), three)), "expr:8");
    // The full text would list 513 coefficients, so only the prefix is compared; it proves that
    // the result is still a polynomial in x.
    EXPECT_EQ(describe(qo::pow(poly_x(), int_(512))).substr(0, 7), "poly:x[");
}

TEST(OperandRulesPoly, PolysInDifferentGeneratorsAreNotAddedCoefficientWise) {
    // x + y is no polynomial in x: the expression algebra decides.
    auto r = add(poly_x(), poly({0, 1}, "y"));
    // Both an error and a result of another kind are accepted; what must not come back is a
    // polynomial, since adding by index would turn x + y into 2*x.
    EXPECT_FALSE(r && r->is(Kind::Poly)) << describe(r);
    // For constants the generator plays no part in the value, so 3 + 2 gives 5, but as an Expr and
    // not as a polynomial.
    auto c = add(poly({3}, "y"), poly({2}));
    EXPECT_EQ(describe(c), "expr:5");
}

TEST(OperandRulesPoly, KindsWithoutAnExpressionFormAreRefused) {
    // The refusal names the kind that has no expression form, whichever side it stands on. Expr
    // operands word it differently, by operator, as the table in the next test shows.
    EXPECT_EQ(describe(add(str("a"), poly_x())), "Type: cannot use str as an expression");
    EXPECT_EQ(describe(add(poly({2}), str("a"))), "Type: cannot use str as an expression");
    EXPECT_EQ(describe(mul(poly({2}), complex_(1, 1))), "Type: cannot use complex as an expression");
    EXPECT_EQ(describe(truediv(poly({2}), none())), "Type: cannot use NoneType as an expression");
}

TEST(OperandRulesExpr, ExpressionTable) {
    struct Case {
        const char* what;
        Result<PyValue> result;
        std::string expected;
    };
    // The float 0.25 enters as the exact 1/4, so the difference is 1/4 and not a float. A zero
    // divisor gives zoo whether it is an int, a Fraction or an Expr. nan is refused like a string,
    // although 0.25 is accepted.
    const Case cases[] = {
        {"1/2 + 1", add(expr_ratio(1, 2), int_(1)), "expr:3/2"},
        {"1/2 - 0.25", sub(expr_ratio(1, 2), float_(0.25)), "expr:1/4"},
        {"3 * 1/2", mul(int_(3), expr_ratio(1, 2)), "expr:3/2"},
        {"1/2 / 2^70", truediv(expr_ratio(1, 2), big(pow2(70))), "expr:1/" + pow2(71).get_str()},
        {"x / 0", truediv(symbol("x"), int_(0)), "expr:zoo"},
        {"x / Fraction(0)", truediv(symbol("x"), frac(0, 1)), "expr:zoo"},
        {"1 / Expr 0", truediv(int_(1), expr_ratio(0, 1)), "expr:zoo"},
        {"x + 'a'", add(symbol("x"), str("a")), "Type: unsupported operand for +"},
        {"[1] * x", mul(list({int_(1)}), symbol("x")), "Type: unsupported operand for *"},
        {"x ** None", qo::pow(symbol("x"), none()), "Type: unsupported operand for **"},
        {"x - 1j", sub(symbol("x"), complex_(0, 1)), "Type: unsupported operand for -"},
        {"x + nan", add(symbol("x"), float_(nan())), "Type: unsupported operand for +"},
    };
    for (const auto& c : cases) EXPECT_EQ(describe(c.result), c.expected) << c.what;
    EXPECT_EQ(describe(add(symbol("x"), int_(1))), "expr:x + 1");
    EXPECT_EQ(describe(qo::pow(symbol("x"), int_(2))), "expr:x**2");
}

TEST(OperandRulesExpr, DeclinesWithoutSymbolicOperands) {
    // Neither pair has an Expr or a polynomial in it, so there is no symbolic result to return.
    EXPECT_FALSE(sym_binary_op(int_(1), str("a"), "+"));
    EXPECT_FALSE(sym_binary_op(list({}), float_(1), "*"));
}

TEST(OperandRulesSet, SetAlgebraOnListsAndSets) {
    struct Case {
        const char* what;
        PyValue a, b;
        char op;
        std::string expected;
    };
    // Items are compared by value, so 1, 1.0 and True count as one, and the item met first is the
    // one kept. The order follows the left operand: {3, 1, 2} & [2, 3] gives 3, then 2. Lists may
    // be items too, and two equal ones collapse into one.
    const Case cases[] = {
        {"{1, 2} - {2}", set({int_(1), int_(2)}), set({int_(2)}), '-', "set:{int:1}"},
        {"[1, 2, 2] - [2]", list({int_(1), int_(2), int_(2)}), list({int_(2)}), '-', "set:{int:1}"},
        {"{1, 2} ^ {2, 3}", set({int_(1), int_(2)}), set({int_(2), int_(3)}), '^', "set:{int:1,int:3}"},
        {"{3, 1, 2} & [2, 3]", set({int_(3), int_(1), int_(2)}), list({int_(2), int_(3)}), '&', "set:{int:3,int:2}"},
        {"[1, 1] | [2, 1.0]", list({int_(1), int_(1)}), list({int_(2), float_(1.0)}), '|', "set:{int:1,int:2}"},
        {"{1} | {1.0} keeps 1", set({int_(1)}), set({float_(1.0)}), '|', "set:{int:1}"},
        {"{1.0} | {True} keeps 1.0", set({float_(1.0)}), set({boolean(true)}), '|', "set:{float:1}"},
        {"lists as items", list({list({int_(1)}), list({int_(1)})}), list({}), '|', "set:{list:[int:1]}"},
        {"empty", set({}), list({int_(1)}), '&', "set:{}"},
    };
    for (const auto& c : cases) {
        // The result has two layers: the outer one tells whether the rule applies to this pair,
        // the inner one holds the set or an error. The assertion below checks the outer layer
        // before *r is read.
        auto r = set_binary_op(c.a, c.b, c.op);
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(describe(*r), c.expected) << c.what;
    }
}

TEST(OperandRulesSet, DictMergeAndDeclinedPairs) {
    PyValue left = dict({{str("a"), int_(1)}});
    auto merged = set_binary_op(left, dict({{str("a"), int_(2)}, {str("b"), int_(3)}}), '|');
    ASSERT_TRUE(merged);
    // The right operand's value wins for the shared key 'a', which keeps its place, and the new
    // key 'b' follows.
    EXPECT_EQ(describe(*merged), "dict:{str:'a'=int:2,str:'b'=int:3}");
    EXPECT_EQ(describe(left), "dict:{str:'a'=int:1}");
    // The merge builds a new dict; writing into left would change a value that the caller still
    // holds.
    EXPECT_NE(merged->value().object(), left.object());
    // Here both operands are the same object, so reading and writing must not get in each other's
    // way.
    auto self = set_binary_op(left, left, '|');
    ASSERT_TRUE(self);
    EXPECT_EQ(describe(*self), "dict:{str:'a'=int:1}");

    // Dicts have no difference here, and one operand of an unsuitable kind, such as the tuple or
    // the string, is enough to decline the pair.
    EXPECT_FALSE(set_binary_op(left, left, '-'));
    EXPECT_FALSE(set_binary_op(list({int_(1)}), tuple({int_(3)}), '|'));
    EXPECT_FALSE(set_binary_op(str("ab"), set({}), '&'));
}

TEST(OperandRulesSet, ResultItemsShareTheirPayloads) {
    PyValue inner = list({int_(1)});
    auto r = set_binary_op(list({inner}), set({}), '|');
    ASSERT_TRUE(r && *r);
    // Compares object identity: the set is new, but its item is the very list that went in, not a
    // copy.
    EXPECT_EQ(r->value().set().items[0].object(), inner.object());
}

TEST(OperandRulesDistinct, KeepsTheFirstOfEqualValues) {
    // 1.0 and True equal 1, and Fraction(2, 1) equals 2, so they are dropped. The string "1"
    // equals no number and stays.
    ValueVec kept = distinct_values({int_(1), float_(1.0), boolean(true), int_(2), frac(2, 1), str("1"), int_(1)});
    EXPECT_EQ(describe(PyValue::new_list(std::move(kept))), "list:[int:1,int:2,str:'1']");
    EXPECT_TRUE(distinct_values({}).empty());
}

}  // namespace
}  // namespace qo
