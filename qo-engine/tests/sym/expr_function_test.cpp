// Tests of the expression functions.
#include <gtest/gtest.h>

#include "qo/sym/expr.h"
#include "sym_core_support.h"

namespace qo {
namespace {

using namespace symtest;
using K = FunctionKind;

// Applies each function kind to chosen arguments through fn and compares the printed result, so
// exact values, symmetry rules and inverse pairs all show up in the text. Where printing hides the
// structure, stored gives the operand list instead. The strip_minus test covers the sign choice
// that decides whether sin(-x) is rewritten as -sin(x).
struct Case {
    K kind;
    Expr arg;
    const char* text;
};

// EXPECT rather than ASSERT lets the table run on after a mismatch, and the message names the
// function and argument that failed.
void expect_values(const std::vector<Case>& cases) {
    for (const Case& c : cases)
        EXPECT_EQ(text(fn(c.kind, c.arg)), c.text) << function_name(c.kind) << "(" << text(c.arg) << ")";
}

// The denominator is unsigned, so the sign has to travel in n: pi_times(-1, 4) is -pi/4.
Expr pi_times(int64_t n, uint64_t d) { return mul(q(n, d), pi()); }

TEST(SymCoreFunction, NamesRoundTrip) {
    // Casting the index to the enum relies on the kinds being numbered without gaps from 0 up to
    // kFunctionKindCount.
    for (size_t i = 0; i < kFunctionKindCount; ++i) {
        const auto k = static_cast<K>(i);
        EXPECT_EQ(function_from_name(function_name(k)), k);
    }
    // Names are case-sensitive: the absolute value is called Abs. A square root is no function
    // kind but a power with exponent 1/2.
    EXPECT_FALSE(function_from_name("abs").has_value());
    EXPECT_FALSE(function_from_name("sqrt").has_value());
}

TEST(SymCoreFunction, CircularValuesAtZeroAndPiMultiples) {
    // Angles are reduced before the lookup: 13*pi/6 is 2*pi + pi/6, so its sine is 1/2, and 7*pi/6
    // is pi + pi/6, which flips the sign to -1/2. Poles give zoo.
    expect_values({
        {K::Sin, q(0), "0"},           {K::Cos, q(0), "1"},
        {K::Tan, q(0), "0"},           {K::Sec, q(0), "1"},
        {K::Csc, q(0), "zoo"},         {K::Cot, q(0), "zoo"},
        {K::Sin, pi(), "0"},           {K::Cos, pi(), "-1"},
        {K::Sin, pi_times(1, 2), "1"}, {K::Cos, pi_times(1, 2), "0"},
        {K::Tan, pi_times(1, 2), "zoo"}, {K::Sec, pi_times(1, 2), "zoo"},
        {K::Cot, pi_times(1, 2), "0"},
        {K::Sin, pi_times(1, 6), "1/2"},
        {K::Cos, pi_times(1, 3), "1/2"},
        {K::Sin, pi_times(7, 6), "-1/2"},
        {K::Sin, pi_times(-1, 4), "-sqrt(2)/2"},
        {K::Tan, pi_times(1, 4), "1"},
        {K::Tan, pi_times(1, 6), "sqrt(3)/3"},
        {K::Sin, pi_times(13, 6), "1/2"},
        {K::Cos, pi_times(5, 6), "-sqrt(3)/2"},
        {K::Sec, pi_times(1, 4), "sqrt(2)"},
        {K::Csc, pi_times(1, 6), "2"},
        {K::Cos, pi_times(-3, 1), "-1"},
    });
    // The value is a product with coefficient -1/2; only the printer moves the 2 below the bar.
    EXPECT_EQ(stored(fn(K::Sin, pi_times(-1, 4))), "[-1/2, sqrt(2)]");
}

TEST(SymCoreFunction, SymmetryAndUnknownValues) {
    // Odd functions move a minus outside and even ones drop it, while acos has neither symmetry
    // and keeps acos(-x). For 1 - x the stripped argument is x - 1, hence -tan(x - 1). A sum such
    // as pi + 1 is no rational multiple of pi, so sin leaves it alone.
    expect_values({
        {K::Sin, pi_times(1, 5), "sin(pi/5)"},
        {K::Sin, pi_times(-1, 5), "-sin(pi/5)"},
        {K::Cos, Expr::neg(x()), "cos(x)"},
        {K::Sin, Expr::neg(x()), "-sin(x)"},
        {K::Sin, q(-2), "-sin(2)"},
        {K::Sec, Expr::neg(x()), "sec(x)"},
        {K::Tan, add(q(1), Expr::neg(x())), "-tan(x - 1)"},
        {K::Sin, mul(q(2), mul(pi(), x())), "sin(2*pi*x)"},
        {K::Sin, add(pi(), q(1)), "sin(pi + 1)"},
        {K::Asin, q(1), "pi/2"},
        {K::Asin, q(-1), "-pi/2"},
        {K::Asin, Expr::neg(x()), "-asin(x)"},
        {K::Acos, q(-1), "pi"},
        {K::Acos, q(0), "pi/2"},
        {K::Acos, q(1), "0"},
        {K::Acos, Expr::neg(x()), "acos(-x)"},
        {K::Acos, q(1, 2), "acos(1/2)"},
        {K::Atan, q(-1), "-pi/4"},
        {K::Atan, q(1), "pi/4"},
        {K::Sinh, q(0), "0"},
        {K::Tanh, Expr::neg(x()), "-tanh(x)"},
        {K::Cosh, q(0), "1"},
        {K::Cosh, Expr::neg(x()), "cosh(x)"},
    });
    EXPECT_EQ(stored(fn(K::Asin, q(-1))), "[-1/2, pi]");
}

TEST(SymCoreFunction, StripMinusPicksOneOfASumAndItsNegation) {
    // y - x is stored [y, -x]: its first non-constant term is positive.
    EXPECT_FALSE(Expr::looks_negative(add(Expr::neg(x()), y())));
    Expr a = add(Expr::neg(x()), Expr::neg(y()));  // stored [-x, -y]
    EXPECT_TRUE(Expr::looks_negative(a));
    auto m = Expr::strip_minus(a);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(text(*m), "x + y");
    EXPECT_FALSE(Expr::looks_negative(*m));
    // x - 1 is stored [-1, x]. The leading constant does not count and x is positive, so there is
    // nothing to strip.
    EXPECT_FALSE(Expr::strip_minus(add(x(), q(-1))).has_value());
    EXPECT_TRUE(Expr::looks_negative(q(-3)));
    EXPECT_FALSE(Expr::looks_negative(x()));

    // 3*y - 2*x is stored [-2*x, 3*y] and its negation [-3*y, 2*x]: both
    // read as negative, and only the one whose negation is smaller strips.
    Expr b = add(mul(q(-2), x()), mul(q(3), y()));
    Expr nb = Expr::neg(b);
    EXPECT_TRUE(Expr::looks_negative(b));
    EXPECT_TRUE(Expr::looks_negative(nb));
    ASSERT_TRUE(Expr::strip_minus(b).has_value());
    EXPECT_TRUE(Expr::eq(*Expr::strip_minus(b), nb));
    EXPECT_FALSE(Expr::strip_minus(nb).has_value());
    // Both signs end up over the same argument, so sin(b) and sin(nb) are exact negatives that can
    // cancel. If each of the two stripped, neither would be a stable form.
    EXPECT_EQ(text(fn(K::Sin, b)), "-sin(-3*y + 2*x)");
    EXPECT_EQ(text(fn(K::Sin, nb)), "sin(-3*y + 2*x)");
}

TEST(SymCoreFunction, ExpLogAndAbs) {
    // An even integer power of the symbol is not negative for real x, so Abs falls away from x**2
    // and x**(-2) but stays around x**3. Values without a simpler exact form, such as log(-1),
    // remain unevaluated.
    expect_values({
        {K::Exp, q(0), "1"},
        {K::Exp, q(1), "E"},
        {K::Exp, fn(K::Log, x()), "x"},
        {K::Exp, q(2), "exp(2)"},
        {K::Log, q(1), "0"},
        {K::Log, q(0), "zoo"},
        {K::Log, Expr::e(), "1"},
        {K::Log, fn(K::Exp, x()), "x"},
        {K::Log, q(-1), "log(-1)"},
        {K::Log, q(2), "log(2)"},
        {K::Log, q(1, 2), "log(1/2)"},
        {K::Abs, q(-3, 2), "3/2"},
        {K::Abs, Expr::neg(x()), "Abs(x)"},
        {K::Abs, fn(K::Abs, x()), "Abs(x)"},
        {K::Abs, pw(x(), q(2)), "x**2"},
        {K::Abs, pw(x(), q(-2)), "x**(-2)"},
        {K::Abs, pw(x(), q(3)), "Abs(x**3)"},
        {K::Abs, pi(), "Abs(pi)"},
    });
}

TEST(SymCoreFunction, SpecialArguments) {
    for (size_t i = 0; i < kFunctionKindCount; ++i) {
        const auto k = static_cast<K>(i);
        // The logarithm and the absolute value of an infinite argument are themselves infinite.
        // The other kinds have no single value there and give nan.
        const char* at_zoo = (k == K::Log || k == K::Abs) ? "zoo" : "nan";
        EXPECT_EQ(text(fn(k, zoo())), at_zoo) << function_name(k);
        EXPECT_EQ(text(fn(k, nan())), "nan") << function_name(k);
    }
}

}  // namespace
}  // namespace qo
