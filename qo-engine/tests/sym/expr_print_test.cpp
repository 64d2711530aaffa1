// Tests of printing expressions.
#include <gtest/gtest.h>

#include "qo/sym/expr.h"
#include "sym_core_support.h"

namespace qo {
namespace {

using namespace symtest;

// Builds expressions, prints them and compares the text with the expected spelling. Operands are
// stored in a canonical order that differs from the printed one, so the tables mostly test what
// the printer rearranges: parentheses, quotients and the order of terms. The last test checks
// term_degree, the measure by which the terms of a sum are compared.
struct PrintCase {
    Expr e;
    const char* text;
};

void expect_texts(const std::vector<PrintCase>& cases) {
    // The stored form in the message helps to tell a printing error from an expression that was
    // built differently.
    for (const PrintCase& c : cases) EXPECT_EQ(text(c.e), c.text) << stored(c.e);
}

TEST(SymCorePrint, Atoms) {
    // Thirty digits do not fit in 64 bits, so this covers numbers that need the big-integer path.
    BigRational big(mpz_class("123456789012345678901234567890"));
    expect_texts({
        {q(0), "0"},
        {q(12), "12"},
        {q(-7), "-7"},
        {q(-1, 2), "-1/2"},
        {q(-3, 4), "-3/4"},
        {Expr::rational(big), "123456789012345678901234567890"},
        {Expr::rational(big.neg()), "-123456789012345678901234567890"},
        {pi(), "pi"},
        {Expr::e(), "E"},
        {sym("a b+*"), "a b+*"},
        {zoo(), "zoo"},
        {nan(), "nan"},
        {fn(FunctionKind::Log, add(x(), q(1))), "log(x + 1)"},
        {fn(FunctionKind::Abs, add(x(), q(-1))), "Abs(x - 1)"},
    });
}

TEST(SymCorePrint, Powers) {
    Expr x1 = add(x(), q(1));
    // Sums, negative numbers and fractions need parentheses as a base. An exponent stands bare
    // when it is a plain symbol or a non-negative integer, so even sin(y) is wrapped. The
    // exponents -1 and -1/2 are written as quotients instead.
    expect_texts({
        {Expr::sqrt(x1), "sqrt(x + 1)"},
        {pw(x(), q(-1)), "1/x"},
        {pw(x1, q(-1)), "1/(x + 1)"},
        {pw(x(), q(-1, 2)), "1/sqrt(x)"},
        {pw(x(), q(2)), "x**2"},
        {pw(x1, q(2)), "(x + 1)**2"},
        {pw(x(), q(-2)), "x**(-2)"},
        {pw(x(), q(2, 3)), "x**(2/3)"},
        {pw(q(2), q(1, 3)), "2**(1/3)"},
        {pw(pi(), x()), "pi**x"},
        {pw(q(-1), x()), "(-1)**x"},
        {pw(q(1, 2), x()), "(1/2)**x"},
        {pw(x(), mul(q(2), y())), "x**(2*y)"},
        {pw(x(), fn(FunctionKind::Sin, y())), "x**(sin(y))"},
        {pw(pw(x(), y()), z()), "(x**y)**z"},
        {pw(fn(FunctionKind::Sin, x()), q(2)), "sin(x)**2"},
    });
}

TEST(SymCorePrint, Products) {
    Expr inv_y = pw(y(), q(-1));
    // Factors with a negative exponent go below the bar together with the denominator of the
    // coefficient: 1/2 * x * y**(-1) becomes x/(2*y). Several factors down there need parentheses,
    // a single one does not.
    expect_texts({
        {mul(q(2), x()), "2*x"},
        {Expr::neg(x()), "-x"},
        {mul(q(1, 2), x()), "x/2"},
        {mul(q(-3, 4), x()), "-3*x/4"},
        {mul(x(), inv_y), "x/y"},
        {mul(q(2), pw(x(), q(-2))), "2/x**2"},
        {Expr::neg(pw(x(), q(-1))), "-1/x"},
        {mul(pw(x(), q(-1)), inv_y), "1/(x*y)"},
        {mul(q(1, 2), mul(x(), inv_y)), "x/(2*y)"},
        {mul(q(3), pw(x(), q(-1, 2))), "3/sqrt(x)"},
        {mul(q(2), pw(x(), q(-1, 2))), "2/sqrt(x)"},
        {Expr::div(x(), add(x(), q(1))), "x/(x + 1)"},
        {mul(y(), add(x(), q(1))), "y*(x + 1)"},
        {mul(q(2), fn(FunctionKind::Sin, x())), "2*sin(x)"},
        {mul(x(), mul(pw(y(), q(2)), pw(z(), q(-1)))), "x*y**2/z"},
    });
}

TEST(SymCorePrint, SumsByFallingDegree) {
    // The constant comes after other terms of degree 0, as in sin(x) + 1, but before negative
    // degrees, as in 1 + 1/x. In x**3 - 2*x*y the degrees are 3 and 2, whatever the stored order.
    expect_texts({
        {add(q(1), x()), "x + 1"},
        {add(q(-1), pw(x(), q(2))), "x**2 - 1"},
        {Expr::sum({q(1), x(), pw(x(), q(2))}), "x**2 + x + 1"},
        {add(q(1), Expr::neg(x())), "-x + 1"},
        {add(x(), mul(q(-2), y())), "x - 2*y"},
        {add(q(-1), pi()), "pi - 1"},
        {add(q(1), fn(FunctionKind::Sin, x())), "sin(x) + 1"},
        {add(x(), Expr::sqrt(x())), "x + sqrt(x)"},
        {add(q(1), pw(x(), q(-1))), "1 + 1/x"},
        {add(q(-1, 2), x()), "x - 1/2"},
        {add(pi(), Expr::e()), "pi + E"},
        {add(mul(q(-2), mul(x(), y())), pw(x(), q(3))), "x**3 - 2*x*y"},
    });
}

TEST(SymCorePrint, TermDegree) {
    // The degree adds up the numeric exponents of the symbols, so x/y gives 1 - 1 = 0.
    // Coefficients, constants and function calls add nothing, even when a symbol stands inside the
    // call.
    EXPECT_EQ(term_degree(x()).to_string(), "1");
    EXPECT_EQ(term_degree(Expr::sqrt(x())).to_string(), "1/2");
    EXPECT_EQ(term_degree(pw(x(), q(-1))).to_string(), "-1");
    EXPECT_EQ(term_degree(mul(q(3), pw(x(), q(2)))).to_string(), "2");
    EXPECT_EQ(term_degree(mul(x(), pw(y(), q(-1)))).to_string(), "0");
    EXPECT_EQ(term_degree(pw(pi(), q(2))).to_string(), "0");
    EXPECT_EQ(term_degree(fn(FunctionKind::Sin, x())).to_string(), "0");
}

}  // namespace
}  // namespace qo
