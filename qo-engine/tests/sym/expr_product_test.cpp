// Tests of products and powers of expressions.
#include <gtest/gtest.h>

#include "qo/py/work_limit.h"
#include "sym/exact_power.h"
#include "qo/sym/expr.h"
#include "sym_core_support.h"

namespace qo {
namespace {

using namespace symtest;
using K = FunctionKind;

// Multiplies expressions and raises them to powers, then compares the printed result, or the
// stored operands where the text is ambiguous. Products collect a coefficient and merge equal
// bases by adding exponents; powers of rationals are computed exactly unless the result would be
// too large. split_power, which takes whole factors out of a root, is also tested directly. The
// limit test changes the thread's work counter and has to put it back.
struct TextCase {
    Expr e;
    const char* text;
};

void expect_texts(const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases) EXPECT_EQ(text(c.e), c.text) << stored(c.e);
}

TEST(SymCoreProduct, SpecialValuesAndTrivialLists) {
    // An empty product is 1. Zero absorbs a symbol, but 0 * zoo is nan, and nan wins over zero. x
    // * 1/x cancels to 1 with no condition on x.
    expect_texts({
        {Expr::product({}), "1"},
        {Expr::product({x()}), "x"},
        {Expr::product({q(0), x()}), "0"},
        {Expr::product({q(0), zoo()}), "nan"},
        {Expr::product({q(2), zoo()}), "zoo"},
        {Expr::product({nan(), q(0)}), "nan"},
        {Expr::product({x(), pw(x(), q(-1))}), "1"},
    });
}

TEST(SymCoreProduct, DistributesACoefficientOverALoneSum) {
    // Distribution applies only when the product is just a number and one sum. With x as a further
    // factor, the sum stays whole.
    expect_texts({
        {Expr::product({q(2), add(x(), q(1))}), "2*x + 2"},
        {Expr::product({q(-1), add(x(), y())}), "-x - y"},
        {Expr::product({q(2), x(), add(x(), q(1))}), "2*x*(x + 1)"},
    });
    EXPECT_EQ(stored(Expr::product({q(2), x(), add(x(), q(1))})), "[2, x, x + 1]");
}

TEST(SymCoreProduct, MergesEqualBasesAndExponentials) {
    // Exponents of equal bases are added, and E counts as exp(1), so E*exp(x) becomes exp(x + 1).
    // The bases 2 and 3 differ, so their roots stay apart.
    expect_texts({
        {Expr::product({fn(K::Exp, x()), fn(K::Exp, Expr::neg(x()))}), "1"},
        {Expr::product({Expr::e(), Expr::e()}), "exp(2)"},
        {Expr::product({fn(K::Exp, x()), fn(K::Exp, y())}), "exp(x + y)"},
        {Expr::product({Expr::e(), fn(K::Exp, x())}), "exp(x + 1)"},
        {Expr::product({Expr::sqrt(q(2)), Expr::sqrt(q(2))}), "2"},
        {Expr::product({x(), y(), x()}), "y*x**2"},  // a symbol sorts before a power
        {Expr::product({Expr::sqrt(q(2)), Expr::sqrt(q(3))}), "sqrt(2)*sqrt(3)"},
    });
    // 3 * 1/3 is 1, and a coefficient of 1 is not stored.
    EXPECT_EQ(stored(Expr::product({y(), q(3), x(), q(1, 3)})), "[x, y]");
}

TEST(SymCorePower, SpecialBasesAndExponents) {
    // An exponent of 0 gives 1 even for 0 and zoo, but not for nan. 0**x stays open because its
    // value depends on the sign of x.
    expect_texts({
        {pw(x(), q(0)), "1"},
        {pw(zoo(), q(0)), "1"},
        {pw(q(0), q(0)), "1"},
        {pw(x(), q(1)), "x"},
        {pw(q(1), x()), "1"},
        {pw(q(0), q(-2)), "zoo"},
        {pw(q(0), q(-1, 2)), "zoo"},
        {pw(q(0), q(1, 2)), "0"},
        {pw(zoo(), q(-1)), "0"},
        {pw(zoo(), q(2)), "zoo"},
        {pw(zoo(), x()), "nan"},
        {pw(nan(), q(0)), "nan"},
        {pw(Expr::e(), x()), "exp(x)"},
        {pw(q(0), x()), "0**x"},
    });
}

TEST(SymCorePower, IntegerPowersDistributeAndMerge) {
    // The square root of x**2 is Abs(x), since x may be negative, while that of x**4 is x**2,
    // which cannot be. With pi as the base the nested power is kept.
    expect_texts({
        {pw(mul(x(), y()), q(2)), "x**2*y**2"},
        {pw(mul(q(2), x()), q(-1)), "1/(2*x)"},
        {pw(pw(x(), q(2)), q(3)), "x**6"},
        {pw(fn(K::Exp, x()), q(2)), "exp(2*x)"},
        {pw(Expr::sqrt(x()), q(2)), "x"},
        {pw(fn(K::Abs, x()), q(2)), "x**2"},
        {pw(fn(K::Abs, x()), q(3)), "Abs(x)**3"},
        {pw(pw(x(), q(2)), q(1, 2)), "Abs(x)"},
        {pw(pw(x(), q(4)), q(1, 2)), "x**2"},
        {pw(pw(pi(), q(2)), q(1, 2)), "sqrt(pi**2)"},
        {pw(add(x(), q(1)), q(2)), "(x + 1)**2"},
    });
    EXPECT_EQ(stored(pw(mul(q(2), x()), q(-1))), "[1/2, 1/x]");
    EXPECT_TRUE(pw(pw(pi(), q(2)), q(1, 2)).base().is_pow());
}

TEST(SymCorePower, ExactPowersOfRationals) {
    // Whole factors leave the root: 12 is 2**2 * 3, giving 2*sqrt(3). A negative exponent on an
    // integer is split into a whole and a fractional part, so 2**(-1/2) becomes 1/2 * 2**(1/2). 12
    // contains no fourth power, so 12**(3/4) stays as it is, and so do fractional powers of
    // negative numbers.
    expect_texts({
        {pw(q(4), q(1, 2)), "2"},
        {pw(q(8), q(2, 3)), "4"},
        {pw(q(12), q(1, 2)), "2*sqrt(3)"},
        {pw(q(2), q(3, 2)), "2*sqrt(2)"},
        {pw(q(4), q(-1, 2)), "1/2"},
        {pw(q(2), q(-1, 2)), "sqrt(2)/2"},
        {pw(q(2, 9), q(1, 2)), "sqrt(2)/3"},
        {pw(q(1, 2), q(1, 2)), "1/sqrt(2)"},
        {pw(q(3, 2), q(1, 2)), "sqrt(3)/sqrt(2)"},
        {pw(q(12), q(3, 4)), "12**(3/4)"},
        {pw(q(2), q(1, 3)), "2**(1/3)"},
        {pw(q(27), q(1, 3)), "3"},
        {pw(q(-8), q(1, 3)), "(-8)**(1/3)"},
        {pw(q(-1), q(1, 2)), "sqrt(-1)"},
        {pw(q(2, 3), q(3)), "8/27"},
        {pw(q(2, 3), q(-2)), "9/4"},
        {pw(q(-2), q(3)), "-8"},
    });
    // The stored forms that the printer hides.
    EXPECT_EQ(stored(pw(q(2), q(-1, 2))), "[1/2, sqrt(2)]");
    // This is one power with base 2 and exponent -1/2, not a product like the case above.
    EXPECT_EQ(stored(pw(q(1, 2), q(1, 2))), "[2, -1/2]");
    EXPECT_EQ(stored(pw(q(3, 2), q(1, 2))), "[sqrt(3), 1/sqrt(2)]");
    // A prime factor above the trial divisors comes out only through the root.
    EXPECT_EQ(text(pw(q(int64_t{1000003} * 1000003), q(1, 2))), "1000003");
    // The root is 2 * 1000003. Starting from int64_t keeps the products in 64 bits; 1000003
    // squared would overflow a 32-bit int.
    EXPECT_EQ(text(pw(q(int64_t{1000003} * 1000003 * 4), q(1, 2))), "2000006");
}

TEST(SymCorePower, HugeExponentsStayUnevaluated) {
    // 10**20 is larger than 2**64, so this exponent fits no 64-bit integer.
    Expr big = Expr::rational(BigRational(mpz_class("100000000000000000000")));
    Expr p = pw(q(2), big);
    ASSERT_TRUE(p.is_pow());
    EXPECT_EQ(text(p), "2**100000000000000000000");
    // Within 64 bits but far beyond the size bound: not built.
    EXPECT_TRUE(pw(q(3), q(int64_t{1} << 40)).is_pow());
    // The size bound holds for negative exponents too: 3**(2**40) alone would need about 1.7 *
    // 10**12 bits.
    EXPECT_TRUE(pw(q(3, 7), q(-(int64_t{1} << 40))).is_pow());
    // 1 and -1 and 0 need no size: any exponent answers at once.
    EXPECT_EQ(text(pw(q(-1), q(int64_t{1} << 40))), "1");
    // Only the parity of the exponent matters for -1, and 2**40 + 1 is odd.
    EXPECT_EQ(text(pw(q(-1), q((int64_t{1} << 40) + 1))), "-1");
    EXPECT_EQ(text(pw(q(0), q(int64_t{1} << 40))), "0");
    // 2**100000 is built in full (30103 digits).
    EXPECT_EQ(text(pw(q(2), q(100000))).size(), 30103u);
}

TEST(SymCorePower, HugeRootDegreeIsCheap) {
    // split_power would otherwise build p**4000000000 for every trial divisor.
    const BigRational e = BigRational::from_ints(1, 4000000000);
    Expr p = pw(q(999999999999), Expr::rational(e));
    ASSERT_TRUE(p.is_pow());
    EXPECT_EQ(text(p), "999999999999**(1/4000000000)");
    EXPECT_EQ(text(pw(q(1024), Expr::rational(BigRational::from_ints(3, 4000000000)))), "1024**(3/4000000000)");
    // The smallest factor that could leave the root is 2**4000000000, far larger than 2**64, so s
    // stays 1. The degree fits an unsigned 32-bit integer but not a signed one.
    auto [s, t] = split_power(mpz_class(mpz_class(1) << 64), 4000000000u);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(t, mpz_class(mpz_class(1) << 64));
}

TEST(SymCorePower, SplitPower) {
    // Each row satisfies m = s**q * t, where s leaves the root and t stays under it: 72 = 6**2 * 2
    // and 48 = 2**4 * 3.
    struct Case {
        int64_t m;
        uint32_t q;
        int64_t s, t;
    };
    const Case cases[] = {
        {12, 2, 2, 3}, {72, 2, 6, 2}, {1, 2, 1, 1}, {64, 3, 4, 1}, {64, 2, 8, 1},
        {2, 2, 1, 2},  {48, 4, 2, 3}, {100000 * 100000LL, 2, 100000, 1}, {99991LL * 99991 * 5, 2, 99991, 5},
    };
    for (const Case& c : cases) {
        auto [s, t] = split_power(mpz_class(c.m), c.q);
        EXPECT_EQ(s, c.s) << c.m << " " << c.q;
        EXPECT_EQ(t, c.t) << c.m << " " << c.q;
    }
    // Primes of 100000 and above are taken out only as a perfect power of the rest.
    const int64_t p = 100003;
    auto [s, t] = split_power(mpz_class(p * p * 7), 2);
    // The 7 is no square and stays in the rest, so the rest is not a perfect square. p therefore
    // remains under the root although p**2 divides the number.
    EXPECT_EQ(s, 1);
    EXPECT_EQ(t, p * p * 7);
}

// An exact power charges the thread's work counter by its size; past the
// limit it is not built and the limit flag says why.
TEST(SymCorePower, ExactPowerStopsAtTheWorkLimit) {
    // The whole counter is saved so that later tests do not run under this limit. The limit is set
    // relative to the steps already counted, since the counter does not start at zero for each
    // test.
    WorkCounter saved = work_counter();
    set_work_limit(work_steps() + 1000);
    set_work_limit_hit(false);
    Expr p = pw(q(3), q(1000000));
    // Read before the counter is restored, so that it reports on this power.
    const bool hit = work_limit_hit();
    work_counter() = saved;
    EXPECT_TRUE(p.is_pow());
    EXPECT_TRUE(hit);

    // The same allowance is enough for 3**40, which still fits 64 unsigned bits. This shows that
    // the limit stops only the large power.
    set_work_limit(work_steps() + 1000);
    Expr small = pw(q(3), q(40));
    const bool small_hit = work_limit_hit();
    work_counter() = saved;
    EXPECT_EQ(text(small), "12157665459056928801");
    EXPECT_FALSE(small_hit);
}

TEST(SymCoreProduct, ScaleMulDivNeg) {
    // Division by zero follows from the product rules: x/0 is x * zoo, which is zoo, while 0/0 is
    // 0 * zoo, which is nan. Scaling a sum distributes the number, and scaling by zero gives 0.
    expect_texts({
        {Expr::scale(BigRational(), x()), "0"},
        {Expr::scale(BigRational::from_int(3), q(1)), "3"},
        {Expr::scale(BigRational::from_int(1), x()), "x"},
        {Expr::scale(BigRational::from_int(2), add(x(), q(1))), "2*x + 2"},
        {Expr::scale(BigRational::from_int(2), mul(x(), y())), "2*x*y"},
        {Expr::div(x(), x()), "1"},
        {Expr::div(q(1), q(2)), "1/2"},
        {Expr::div(x(), q(0)), "zoo"},
        {Expr::div(q(0), q(0)), "nan"},
        {Expr::neg(add(x(), q(1))), "-x - 1"},
        {Expr::neg(Expr::neg(x())), "x"},
    });
}

}  // namespace
}  // namespace qo
