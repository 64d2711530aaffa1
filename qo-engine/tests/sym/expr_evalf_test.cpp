// Tests of evaluating expressions as floats, and their equality.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "qo/core/math_kernels.h"
#include "qo/sym/expr.h"
#include "sym_core_support.h"

namespace qo {
namespace {

using namespace symtest;
using K = FunctionKind;

// Turns expressions into doubles through Expr::evalf and checks either the exact value or the
// reported failure reason. Symbol values reach evalf through a lookup callback: no_symbols knows
// no name, and the one built by with knows a single name. The later tests leave evaluation aside
// and check structural equality, symbol collection and the release of a very deep chain.
std::optional<double> no_symbols(const std::string&) { return std::nullopt; }

Expr::SymbolLookup with(const char* name, double v) {
    // The closure keeps its own std::string, so the lookup does not depend on the caller's pointer
    // staying valid.
    return [name = std::string(name), v](const std::string& n) -> std::optional<double> {
        if (n == name) return v;
        return std::nullopt;
    };
}

TEST(SymCoreEvalf, Values) {
    struct Case {
        Expr e;
        double value;
    };
    const Case cases[] = {
        {q(1, 3), 0.3333333333333333},
        {mul(q(2), pi()), 6.283185307179586},
        {Expr::sqrt(pi()), 1.7724538509055159},
        {pw(pi(), q(2)), 9.869604401089358},
        {pw(pi(), q(1, 1000)), std::pow(3.141592653589793, 0.001)},
        {Expr::e(), 2.718281828459045},
        {fn(K::Sin, q(1)), std::sin(1.0)},
        {fn(K::Abs, add(q(-3), pi())), 3.141592653589793 - 3.0},
        {fn(K::Acos, q(1, 2)), std::acos(0.5)},
        {fn(K::Csc, q(2)), 1.0 / std::sin(2.0)},
        {pw(q(2), pi()), kernel::pow(2.0, 3.141592653589793)},
    };
    for (const Case& c : cases) {
        auto v = Expr::evalf(c.e, no_symbols);
        ASSERT_TRUE(v.has_value()) << text(c.e);
        // The comparison is exact, without a tolerance, so a change in rounding or in the order of
        // operations fails here. That is why csc(2) is expected as 1.0 / std::sin(2.0), the same
        // two steps in double.
        EXPECT_EQ(*v, c.value) << text(c.e);
    }
    // pi**1000 is about 10**497, beyond the largest double (about 1.8 * 10**308), so the power
    // overflows to infinity and is still returned as a value.
    auto big = Expr::evalf(pw(pi(), q(1000)));
    ASSERT_TRUE(big.has_value());  // integer power: no final check
    EXPECT_EQ(*big, std::numeric_limits<double>::infinity());
}

TEST(SymCoreEvalf, Failures) {
    struct Case {
        Expr e;
        EvalfFailure why;
    };
    // (-8)**(1/3) counts as not real, so the real root -2 is not chosen. 2**2000 fails because
    // doubles end just below 2**1024.
    const Case cases[] = {
        {x(), EvalfFailure::Undefined},
        {pw(q(-1), q(1, 2)), EvalfFailure::NotReal},
        {pw(Expr::neg(pi()), q(1, 3)), EvalfFailure::NotReal},
        {pw(q(-8), q(1, 3)), EvalfFailure::NotReal},
        {fn(K::Asin, q(2)), EvalfFailure::NotReal},
        {fn(K::Log, q(-1)), EvalfFailure::NotReal},
        {zoo(), EvalfFailure::Undefined},
        {nan(), EvalfFailure::Undefined},
        {Expr::rational(BigRational(mpz_class(mpz_class(1) << 2000))), EvalfFailure::Undefined},
        {pw(pi(), pw(q(2), q(40))), EvalfFailure::Undefined},  // exponent beyond 32 bits
    };
    for (const Case& c : cases) {
        auto v = Expr::evalf(c.e, no_symbols);
        ASSERT_FALSE(v.has_value()) << text(c.e);
        EXPECT_EQ(v.error(), c.why) << text(c.e);
    }
}

TEST(SymCoreEvalf, Symbols) {
    EXPECT_EQ(Expr::evalf(add(q(1), x()), with("x", 2.0)).value(), 3.0);
    EXPECT_EQ(Expr::evalf(x(), with("x", INFINITY)).error(), EvalfFailure::Undefined);
    // sin(0) is 0, so csc has a pole here. Poles are reported as Undefined, while arguments
    // outside a real domain, such as log(-1), give NotReal.
    EXPECT_EQ(Expr::evalf(fn(K::Csc, x()), with("x", 0.0)).error(), EvalfFailure::Undefined);
    EXPECT_EQ(Expr::evalf(fn(K::Log, x()), with("x", 0.0)).error(), EvalfFailure::Undefined);
    EXPECT_EQ(Expr::evalf(pw(x(), q(-1)), with("x", 0.0)).error(), EvalfFailure::Undefined);
    EXPECT_EQ(Expr::evalf(pw(x(), q(-3, 2)), with("x", 0.0)).error(), EvalfFailure::Undefined);
    EXPECT_EQ(Expr::evalf(pw(x(), y()), with("x", -2.0)).error(), EvalfFailure::Undefined);  // y unknown
    // An empty lookup must behave like one that knows no names.
    EXPECT_EQ(Expr::evalf(x(), Expr::SymbolLookup{}).error(), EvalfFailure::Undefined);
}

TEST(SymCoreEquality, Structural) {
    // Equality is structural, so NaN equals itself, unlike the floating-point NaN.
    EXPECT_TRUE(Expr::eq(nan(), nan()));
    Expr a = x();
    Expr copy = a;
    EXPECT_TRUE(Expr::eq(a, copy));
    EXPECT_TRUE(Expr::eq(x(), sym("x")));
    EXPECT_FALSE(Expr::eq(x(), y()));
    // Both sides print as 2, but a number and a symbol are different nodes.
    EXPECT_FALSE(Expr::eq(q(2), sym("2")));
    EXPECT_FALSE(Expr::eq(sym("X"), sym("x")));
    EXPECT_TRUE(Expr::eq(add(x(), mul(q(2), y())), add(mul(q(2), y()), x())));
    EXPECT_FALSE(Expr::eq(fn(K::Sin, x()), fn(K::Cos, x())));
    EXPECT_FALSE(Expr::eq(zoo(), nan()));
}

TEST(SymCoreSymbols, CollectInFirstOccurrenceOrder) {
    // The list already holds x, so this checks that names are appended and that one already
    // present is not added twice.
    std::vector<std::string> names{"x"};
    Expr::collect_symbols(add(mul(x(), y()), x()), names);
    EXPECT_EQ(names, (std::vector<std::string>{"x", "y"}));

    std::vector<std::string> order;
    Expr::collect_symbols(add(y(), pw(x(), z())), order);
    EXPECT_EQ(order, (std::vector<std::string>{"y", "x", "z"}));

    EXPECT_TRUE(Expr::is_symbol_free(add(pi(), fn(K::Sin, q(2)))));
    EXPECT_FALSE(Expr::is_symbol_free(fn(K::Sin, x())));
    EXPECT_TRUE(Expr::has_undefined(pw(x(), zoo())));
    EXPECT_FALSE(Expr::has_undefined(add(x(), q(1))));
}

// Deep chains release without recursing once per level.
TEST(SymCoreNodes, DeepChainReleases) {
    Expr e = x();
    for (int i = 0; i < 200000; ++i) e = fn(K::Sin, e);
    // The real check comes after this line, when e goes out of scope: one stack frame per level
    // would mean 200000 nested frames.
    SUCCEED();
}

}  // namespace
}  // namespace qo
