// Tests of sums of expressions.
#include <gtest/gtest.h>

#include "qo/sym/expr.h"
#include "sym_core_support.h"

namespace qo {
namespace {

using namespace symtest;

// Adds expressions and checks the canonical form that results: nested sums are flattened, like
// terms are merged by their coefficients, and what is left is sorted by Expr::cmp. This form lets
// structural equality recognise sums built in different orders. The later tests check that
// ordering and the coefficient split on their own.
TEST(SymCoreSum, CollectsLikeTermsAndKeepsOneConstant) {
    EXPECT_TRUE(Expr::eq(Expr::sum({}), q(0)));
    EXPECT_TRUE(Expr::eq(Expr::sum({x()}), x()));
    EXPECT_TRUE(Expr::eq(Expr::sum({x(), Expr::neg(x())}), q(0)));
    EXPECT_TRUE(Expr::eq(Expr::sum({q(1), q(2)}), q(3)));

    // The coefficients add up to 1 + 2 - 1/2 = 5/2.
    Expr five_halves = Expr::sum({x(), mul(q(2), x()), mul(q(-1, 2), x())});
    ASSERT_TRUE(five_halves.is_mul());
    EXPECT_EQ(stored(five_halves), "[5/2, x]");

    Expr xy = mul(x(), y());
    // The merged coefficient joins the factors in one flat product, not a number times a nested
    // x*y.
    EXPECT_EQ(stored(Expr::sum({xy, mul(q(2), xy)})), "[3, x, y]");
}

TEST(SymCoreSum, StoresTermsInTotalOrder) {
    EXPECT_EQ(stored(Expr::sum({x(), q(1)})), "[1, x]");
    EXPECT_TRUE(Expr::eq(Expr::sum({x(), q(1)}), Expr::sum({q(1), x()})));
    EXPECT_EQ(stored(Expr::sum({mul(q(2), y()), x()})), "[x, 2*y]");
    Expr four = Expr::sum({q(1), pw(x(), q(2)), x(), fn(FunctionKind::Sin, x())});
    EXPECT_EQ(stored(four), "[1, x, x**2, sin(x)]");
}

TEST(SymCoreSum, FlattensNestedSumsAndCollapsesToOneTerm) {
    // After flattening, the constants 1 and -1 cancel, and a zero constant is not stored.
    Expr s = Expr::sum({add(q(1), x()), add(q(-1), y())});
    EXPECT_EQ(stored(s), "[x, y]");
    Expr single = Expr::sum({add(q(1), x()), q(-1)});
    EXPECT_TRUE(single.is_symbol());
}

TEST(SymCoreSum, SpecialValues) {
    // zoo absorbs finite terms, but two infinities have no defined sum and give nan, which wins
    // over everything else.
    EXPECT_TRUE(Expr::sum({x(), zoo()}).is(Expr::Variant::ComplexInfinity));
    EXPECT_TRUE(Expr::sum({zoo(), zoo()}).is(Expr::Variant::NaN));
    EXPECT_TRUE(Expr::sum({nan(), x()}).is(Expr::Variant::NaN));
    EXPECT_TRUE(Expr::sum({zoo(), nan()}).is(Expr::Variant::NaN));
    EXPECT_TRUE(Expr::sum({add(q(1), x()), zoo()}).is(Expr::Variant::ComplexInfinity));
}

TEST(SymCoreSum, TotalOrder) {
    struct Case {
        Expr a, b;
    };
    // Operands are compared in stored order, so 2*x comes before x*y because the number 2 precedes
    // the symbol x. Functions are compared by kind before argument, which puts sin(y) before
    // cos(x). A prefix sorts first. The byte 0xc3 must count as 195: as a signed char it would be
    // negative and fall before z.
    const Case less[] = {
        {mul(q(2), x()), mul(q(3), x())},
        {mul(q(2), x()), mul(x(), y())},
        {x(), pw(x(), q(2))},
        {fn(FunctionKind::Sin, y()), fn(FunctionKind::Cos, x())},
        {q(-1), q(0)},
        {q(1, 2), q(1)},
        {q(100), pi()},
        {pi(), Expr::e()},
        {Expr::e(), sym("a")},
        {sym("a"), sym("ab")},
        {sym("Z"), sym("a")},
        {sym("z"), sym("\xc3\xa9")},  // bytes compare unsigned
        {add(x(), y()), mul(x(), y())},
        {fn(FunctionKind::Abs, x()), zoo()},
        {zoo(), nan()},
    };
    for (const Case& c : less) {
        // Each pair is checked in both directions, since sorting needs an antisymmetric order.
        EXPECT_EQ(Expr::cmp(c.a, c.b), Ordering::Less) << text(c.a) << " < " << text(c.b);
        EXPECT_EQ(Expr::cmp(c.b, c.a), Ordering::Greater) << text(c.b) << " > " << text(c.a);
    }
    EXPECT_EQ(Expr::cmp(nan(), nan()), Ordering::Equal);
    EXPECT_EQ(Expr::cmp(add(x(), q(1)), add(q(1), x())), Ordering::Equal);
}

TEST(SymCoreSum, SplitCoefficient) {
    struct Case {
        Expr term;
        const char* coefficient;
        const char* rest;
    };
    // A bare number is all coefficient and leaves 1 as the rest. For sin(x), the stored form [x]
    // lists only the argument.
    const Case cases[] = {
        {Expr::neg(x()), "-1", "x"},
        {mul(q(3), mul(x(), y())), "3", "[x, y]"},
        {mul(x(), y()), "1", "[x, y]"},
        {q(5), "5", "1"},
        {fn(FunctionKind::Sin, x()), "1", "[x]"},
    };
    for (const Case& c : cases) {
        auto [k, rest] = Expr::split_coefficient(c.term);
        EXPECT_EQ(k.to_string(), c.coefficient) << text(c.term);
        EXPECT_EQ(stored(rest), c.rest) << text(c.term);
    }
}

TEST(SymCoreSum, AddAndSub) {
    Expr a = add(x(), mul(q(2), y()));
    EXPECT_TRUE(Expr::sub(a, a).is_zero());
    // The minus is distributed over the second sum, so x cancels and only the constant is left.
    EXPECT_EQ(text(Expr::sub(x(), add(x(), q(1)))), "-1");
}

}  // namespace
}  // namespace qo
