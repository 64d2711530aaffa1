// Tests of the math module.
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arith_test_support.h"
#include "py/math_functions.h"
#include "qo/py/math_module.h"
#include "qo/py/work_limit.h"
#include "sample_values.h"

namespace qo {
namespace {

using namespace qo::test;
using namespace qo::math_detail;

// The expected text comes from describe(), which puts the kind in front of the value, as in
// "float:4", or gives the error, so one string covers both outcomes.
struct Case {
    const char* name;
    PyValue arg;
    std::string expected;
};

// Comparing text instead of doubles tells -0 from 0 and an int from a float, and lets nan match
// nan.
void expect_calls(const std::vector<Case>& cases) {
    for (const auto& c : cases)
        EXPECT_EQ(describe(math_call(c.name, c.arg)), c.expected) << c.name << "(" << describe(c.arg) << ")";
}

// A wrong kind or an error is reported but does not stop the test, since ASSERT cannot be used in
// a function that returns a value. The nan returned instead is equal to nothing.
double call_float(const char* name, const PyValue& arg) {
    auto r = math_call(name, arg);
    EXPECT_TRUE(r && r->is(Kind::Float)) << name << ": " << describe(r);
    return r && r->is(Kind::Float) ? r->as_float() : nan();
}

// Distance in units in the last place between two finite doubles.
int64_t ulps(double a, double b) {
    // Maps a double to an integer so that neighbouring doubles differ by 1. The bits of positive
    // doubles already rise with the value. Those of negative ones run the other way, and the
    // subtraction turns them round: -0.0 has the bits of INT64_MIN and maps to 0, just like 0.0,
    // and the next double below maps to -1.
    auto ordered = [](double x) {
        auto i = std::bit_cast<int64_t>(x);
        return i < 0 ? INT64_MIN - i : i;
    };
    int64_t d = ordered(a) - ordered(b);
    return d < 0 ? -d : d;
}

// The text describe() gives for a domain error, used in the tables and in direct comparisons.
const char* const kDomain = "Value: math domain error";

TEST(MathModuleReal, DomainsAndSpecialValues) {
    // The logarithm of either zero is a domain error and not minus infinity, while sqrt keeps the
    // sign of -0. Most functions pass nan through, but asin refuses it, so it cannot share a plain
    // check for nan. The acos row uses the first double below -1, to show that the bound is exact.
    expect_calls({
        {"sqrt", float_(-0.0), "float:-0"},
        {"sqrt", int_(-1), kDomain},
        {"sqrt", float_(nan()), "float:nan"},
        {"sqrt", float_(inf()), "float:inf"},
        {"sqrt", int_(16), "float:4"},
        {"log", int_(0), kDomain},
        {"log", float_(-0.0), kDomain},
        {"log", int_(-1), kDomain},
        {"log", float_(nan()), "float:nan"},
        {"log", float_(inf()), "float:inf"},
        {"log", float_(-inf()), kDomain},
        {"log2", int_(0), kDomain},
        {"log10", float_(-1e-300), kDomain},
        {"log1p", int_(-1), kDomain},
        {"log1p", float_(-0.5), "float:-0.6931471805599453"},
        {"log1p", float_(nan()), "float:nan"},
        {"sin", float_(inf()), kDomain},
        {"cos", float_(-inf()), kDomain},
        {"tan", float_(inf()), kDomain},
        {"sin", float_(nan()), "float:nan"},
        {"sin", float_(-0.0), "float:-0"},
        {"asin", int_(2), kDomain},
        {"asin", float_(nan()), kDomain},
        {"acos", float_(-1.0000000000000002), kDomain},
        {"acos", int_(1), "float:0"},
        {"atan", float_(inf()), "float:1.5707963267948966"},
        {"acosh", int_(1), "float:0"},
        {"acosh", float_(0.999), kDomain},
        {"acosh", float_(nan()), "float:nan"},
        {"atanh", int_(1), kDomain},
        {"atanh", int_(-1), kDomain},
        {"atanh", float_(nan()), "float:nan"},
        {"atanh", int_(0), "float:0"},
        {"asinh", float_(-inf()), "float:-inf"},
        {"tanh", float_(inf()), "float:1"},
        {"tanh", float_(-1000), "float:-1"},
        {"fabs", int_(-3), "float:3"},
        {"fabs", float_(-0.0), "float:0"},
        {"erf", float_(inf()), "float:1"},
        {"erfc", float_(-inf()), "float:2"},
        {"erf", int_(0), "float:0"},
    });
}

TEST(MathModuleReal, RangeErrorsOnlyForFiniteArguments) {
    // An infinite result is an error only if the argument was finite, so exp(inf) is inf while
    // exp(1000) overflows, and sinh does so in both directions. Underflow is no error: exp(-1000)
    // is 0. The expm1 row for 1e-20 would give 0 if it were computed as exp(x) - 1.
    expect_calls({
        {"exp", int_(1000), "Overflow"},
        {"exp", float_(709.78), "float:1.7928227943945155e+308"},
        {"exp", float_(-inf()), "float:0"},
        {"exp", float_(inf()), "float:inf"},
        {"exp", float_(nan()), "float:nan"},
        {"exp", float_(-1000), "float:0"},
        {"expm1", int_(710), "Overflow"},
        {"expm1", float_(-inf()), "float:-1"},
        {"expm1", float_(1e-20), "float:1e-20"},
        {"sinh", int_(1000), "Overflow"},
        {"sinh", int_(-1000), "Overflow"},
        {"sinh", float_(-inf()), "float:-inf"},
        {"cosh", int_(1000), "Overflow"},
        {"cosh", float_(-inf()), "float:inf"},
        {"cosh", int_(0), "float:1"},
    });
}

// Powers of the base must come out whole: log10(1000) is 3, which the quotient of two natural
// logarithms misses by a rounding error, and log2 of the smallest subnormal is -1074. The degrees
// row shows a fraction being taken as its double, 0.5.
TEST(MathModuleReal, KernelsAndConstantsGiveExactBits) {
    // Results the engine's own kernels and the module's constants fix.
    expect_calls({
        {"exp", int_(1), "float:2.718281828459045"},
        {"log", int_(2), "float:0.6931471805599453"},
        {"log", float_(4.9406564584124654e-324), "float:-744.4400719213812"},
        {"log10", int_(1000), "float:3"},
        {"log10", float_(0.001), "float:-3"},
        {"log10", int_(2), "float:0.3010299956639812"},
        {"log2", int_(8), "float:3"},
        {"log2", float_(0.125), "float:-3"},
        {"log2", int_(1), "float:0"},
        {"log2", int_(3), "float:1.584962500721156"},
        {"log2", int_(10), "float:3.321928094887362"},
        {"log2", float_(4.9406564584124654e-324), "float:-1074"},
        {"radians", int_(180), "float:3.141592653589793"},
        {"degrees", float_(3.141592653589793), "float:180"},
        {"radians", float_(inf()), "float:inf"},
        {"degrees", frac(1, 2), "float:28.64788975654116"},
    });
}

TEST(MathModuleReal, TestsGiveBools) {
    // These tests take bools, integers and fractions as doubles. 10^300 is still finite as a
    // double, so isinf answers False.
    expect_calls({
        {"isnan", float_(nan()), "bool:True"},
        {"isnan", int_(1), "bool:False"},
        {"isinf", float_(-inf()), "bool:True"},
        {"isinf", big(pow10(300)), "bool:False"},
        {"isfinite", float_(inf()), "bool:False"},
        {"isfinite", boolean(true), "bool:True"},
        {"isfinite", frac(1, 3), "bool:True"},
    });
}

TEST(MathModuleReal, ArgumentsWithoutADoubleKeepTheConversionError) {
    // The argument is converted before the function runs, so its error comes out unchanged. That
    // is why even isinf gives Overflow for 2^1024, which is too large for a double, instead of
    // answering False. A complex number is refused even with a zero imaginary part, while an
    // expression with a rational value is accepted: 9/4 gives 1.5.
    expect_calls({
        {"sqrt", str("4"), "Type: a number is required"},
        {"exp", complex_(1, 0), "Type: a number is required"},
        {"isnan", none(), "Type: a number is required"},
        {"sin", big(pow2(1024)), "Overflow"},
        {"isinf", big(pow2(1024)), "Overflow"},
        {"gamma", list({}), "Type: a number is required"},
        {"cos", symbol("x"), "Type: Cannot convert expression to float"},
        {"sqrt", expr_ratio(9, 4), "float:1.5"},
    });
}

TEST(MathModuleCall, UnknownNamesAreRefusedByName) {
    // The name is matched exactly, including case, and is repeated in the message. The argument
    // plays no part, as valid ones are given here.
    expect_calls({
        {"foo", int_(1), "Unsupported: math.foo"},
        {"factorial", int_(3), "Unsupported: math.factorial"},
        {"", int_(1), "Unsupported: math."},
        {"Sqrt", int_(4), "Unsupported: math.Sqrt"},
    });
}

TEST(MathModuleCall, CountsNoWork) {
    // The counter runs on across calls, so only its change is compared.
    uint64_t before = work_steps();
    for (const char* name : {"sqrt", "log", "gamma", "lgamma", "floor", "isnan", "exp"})
        ASSERT_TRUE(math_call(name, float_(2.5))) << name;
    EXPECT_TRUE(math_gcd(int_(4), int_(6)));
    EXPECT_EQ(work_steps(), before);
}

// ---------------------------------------------------------------------------
// Logarithms of big integers

TEST(MathModuleLog, BigIntegersBeyondTheDoubleRange) {
    // 2^2000 has no double, so its logarithm has to be put together from a mantissa and an
    // exponent. For 3 * 2^2000 that means 2000 plus log2(3), about 1.585.
    EXPECT_EQ(describe(math_call("log2", big(pow2(2000)))), "float:2000");
    EXPECT_EQ(describe(math_call("log2", big(3 * pow2(2000)))), "float:2001.584962500721");
    // In base 10 and base e the exponent's share is not a whole number and is rounded itself, so
    // two units are allowed where log2 has to match exactly.
    EXPECT_LE(ulps(call_float("log10", big(pow10(400))), 400.0), 2);
    EXPECT_LE(ulps(call_float("log", big(pow2(2000))), 2000 * 0.6931471805599453), 2);
    // The sign is checked for these sizes too: a negative integer beyond the double range is a
    // domain error and not an overflow.
    EXPECT_EQ(describe(math_call("log", big(-pow2(2000)))), kDomain);
    EXPECT_EQ(describe(math_call("log10", big(-pow10(400)))), kDomain);
}

TEST(MathModuleLog, MantissaRoundingToOneMovesToTheNextPower) {
    // 2^1024 - 1 has a mantissa that rounds to 1.0: it is taken as 0.5 * 2^1025.
    EXPECT_EQ(describe(math_call("log2", big(pow2(1024) - 1))), "float:1024");
    // The number is 5000 one bits, far more than the 53 a double holds, so the mantissa rounds up
    // and the result is 5000 exactly.
    EXPECT_EQ(describe(math_call("log2", big(pow2(5000) - 1))), "float:5000");
    // 2^1024 - 2^970 rounds to infinity as a double, so it too goes this way.
    EXPECT_EQ(describe(math_call("log2", big(pow2(1024) - pow2(970)))), "float:1024");
}

TEST(MathModuleLog, BigIntegersWithinRangeGoThroughTheirDouble) {
    // 2^100 converts to a double without loss, so the integer and the float must give the same
    // text.
    EXPECT_EQ(describe(math_call("log", big(pow2(100)))), describe(math_call("log", float_(0x1p100))));
    EXPECT_EQ(describe(math_call("log", big(-pow2(100)))), kDomain);
    // The largest finite double, as an integer, converts to that double.
    EXPECT_EQ(call_float("log2", big(pow2(1024) - pow2(971))), log2_kernel(1.7976931348623157e308));
    EXPECT_EQ(call_float("log10", big(pow2(1024) - pow2(971))), 308.25471555991675);
}

// ---------------------------------------------------------------------------
// The base-2 kernel

TEST(MathModuleLog2Kernel, SpecialValuesAndPowersOfTwo) {
    // The bits are compared because == would also accept -0.0.
    EXPECT_EQ(std::bit_cast<uint64_t>(log2_kernel(1.0)), std::bit_cast<uint64_t>(0.0));
    // The kernel reports no errors: zero gives minus infinity and negative numbers give nan.
    // Through math_call, log2 of zero is a domain error instead.
    EXPECT_EQ(log2_kernel(0.0), -inf());
    EXPECT_EQ(log2_kernel(-0.0), -inf());
    EXPECT_EQ(log2_kernel(inf()), inf());
    EXPECT_TRUE(std::isnan(log2_kernel(-1.0)));
    EXPECT_TRUE(std::isnan(log2_kernel(-inf())));
    EXPECT_TRUE(std::isnan(log2_kernel(nan())));
    // Every power of two that a double can hold, from the smallest subnormal to 2^1023, must give
    // its exponent with no rounding error.
    for (int k = -1074; k <= 1023; ++k) ASSERT_EQ(log2_kernel(std::ldexp(1.0, k)), k) << k;
}

TEST(MathModuleLog2Kernel, StaysWithinAnUlpOfTheTrueValue) {
    // Near 1 (the separate polynomial), across the table's subintervals, and
    // over all exponents, subnormals included.
    std::mt19937_64 rng(20240611);
    // The reference is computed in long double, so the check is sharp only where that type is more
    // precise than double.
    auto check = [](double x) {
        long double exact = log2l(static_cast<long double>(x));
        double y = log2_kernel(x);
        // The spacing of doubles around y: for y between 1 and 2 it is 2^-52. Rounding to a double
        // alone can cost half of it, so a bound of 0.56 leaves the kernel 0.06 for its own error.
        double ulp = std::ldexp(1.0, std::ilogb(y) - 52);
        ASSERT_LE(std::fabs(static_cast<double>(static_cast<long double>(y) - exact)), 0.56 * ulp) << x;
    };
    for (int i = 0; i < 20000; ++i) {
        // Shifting by 11 keeps 53 random bits, and scaling by 2^-53 turns them into a number from
        // 0 up to but not including 1. This line covers 0.95 to 1.05 and the next one 0.6875 to
        // 1.375.
        check(0.95 + 0.1 * std::ldexp(static_cast<double>(rng() >> 11), -53));
        check(0.6875 + 0.6875 * std::ldexp(static_cast<double>(rng() >> 11), -53));
        // The shift clears the sign bit, so the pattern is never negative. Infinities, nans and
        // zero can still occur and are dropped below.
        double any = std::bit_cast<double>(rng() >> 1);
        if (std::isfinite(any) && any > 0) check(any);
    }
}

// ---------------------------------------------------------------------------
// gamma and lgamma

TEST(MathModuleGamma, PolesWholeNumbersAndLimits) {
    // Zero and the negative whole numbers are poles, and -1e300 is one of them because doubles of
    // that size are all whole. Close to zero gamma behaves like 1/x, so 5e-324 overflows. Far
    // below zero it underflows to a zero whose sign alternates from one unit interval to the next,
    // hence -0 at -250.5 and 0 at -251.5. lgamma accepts minus infinity, where gamma gives a
    // domain error.
    expect_calls({
        {"gamma", int_(5), "float:24"},
        {"gamma", int_(1), "float:1"},
        {"gamma", int_(23), "float:1124000727777607680000"},
        {"gamma", int_(0), kDomain},
        {"gamma", float_(-0.0), kDomain},
        {"gamma", int_(-3), kDomain},
        {"gamma", float_(-1e300), kDomain},
        {"gamma", float_(-inf()), kDomain},
        {"gamma", float_(inf()), "float:inf"},
        {"gamma", float_(nan()), "float:nan"},
        {"gamma", int_(172), "Overflow"},
        {"gamma", float_(171.7), "Overflow"},
        {"gamma", int_(201), "Overflow"},
        {"gamma", float_(1e-300), "float:9.999999999999999e+299"},
        {"gamma", float_(-1e-310), "Overflow"},
        {"gamma", float_(5e-324), "Overflow"},
        {"gamma", float_(-250.5), "float:-0"},
        {"gamma", float_(-251.5), "float:0"},
        {"lgamma", int_(1), "float:0"},
        {"lgamma", int_(2), "float:0"},
        {"lgamma", int_(0), kDomain},
        {"lgamma", int_(-4), kDomain},
        {"lgamma", float_(-inf()), "float:inf"},
        {"lgamma", float_(inf()), "float:inf"},
        {"lgamma", float_(nan()), "float:nan"},
        {"lgamma", float_(1e308), "Overflow"},
    });
}

TEST(MathModuleGamma, KnownValues) {
    const double sqrt_pi = 1.7724538509055160;
    // The expected values follow from gamma(0.5) = sqrt(pi) and gamma(x + 1) = x * gamma(x):
    // gamma(1.5) is half of it. Negative arguments take more rounding steps and are allowed 4
    // units instead of 2.
    EXPECT_LE(ulps(call_float("gamma", float_(0.5)), sqrt_pi), 2);
    EXPECT_LE(ulps(call_float("gamma", float_(1.5)), sqrt_pi / 2), 2);
    EXPECT_LE(ulps(call_float("gamma", float_(-2.5)), -8 * sqrt_pi / 15), 4);  // -0.9453...
    EXPECT_LE(ulps(call_float("gamma", float_(-0.5)), -2 * sqrt_pi), 4);
    // For an argument this small the result has to be exactly the rounded 1/x.
    EXPECT_EQ(call_float("gamma", float_(1e-21)), 1.0 / 1e-21);
    EXPECT_LE(ulps(call_float("lgamma", float_(0.5)), 0.5723649429247001), 4);
    EXPECT_LE(ulps(call_float("lgamma", float_(-0.5)), 1.2655121234846454), 4);
    EXPECT_LE(ulps(call_float("lgamma", float_(1e-21)), 48.35428695287496), 2);
    EXPECT_LE(ulps(call_float("lgamma", float_(100)), 359.1342053695754), 4);  // log(99!)
}

TEST(MathModuleGamma, AgreesWithThePlatformAcrossTheBranches) {
    // Both Lanczos evaluations (below and from 5), the two power branches
    // (below and from 140) and the reflection for negative arguments.
    std::mt19937_64 rng(7);
    for (int i = 0; i < 20000; ++i) {
        // Uniform from -170 up to 171, which stays below the point where gamma overflows; 171.7
        // already does.
        double x = -170.0 + 341.0 * std::ldexp(static_cast<double>(rng() >> 11), -53);
        // Negative whole numbers are poles, where both functions would return an error.
        if (x == std::floor(x)) continue;
        auto g = math_gamma(x);
        ASSERT_TRUE(g) << x;
        double want = std::tgamma(x);
        // Near -170 the results come close to the subnormal range, where fewer bits remain and a
        // ratio says little, so the tiny ones are left out.
        if (std::fabs(want) > 1e-300) {
            ASSERT_NEAR(*g / want, 1.0, 4e-15) << x;
        }
        auto lg = math_lgamma(x);
        ASSERT_TRUE(lg) << x;
        // The tolerance is relative for large results and absolute below 1. lgamma passes through
        // zero, for instance at 1 and 2, and a purely relative bound could not be met there.
        ASSERT_NEAR(*lg, std::lgamma(x), 4e-15 * std::fmax(1.0, std::fabs(*lg))) << x;
    }
}

TEST(MathModuleGamma, SinPiIsExactAtHalfIntegersAndOdd) {
    struct { double x, expected; } cases[] = {
        {0.5, 1.0}, {1.0, 0.0}, {1.5, -1.0}, {2.0, 0.0}, {2.5, 1.0},
        {-0.5, -1.0}, {-1.5, 1.0}, {1e20, 0.0}, {0.25, 0.7071067811865476},
    };
    // The argument must be reduced before it is multiplied by pi. With 1e20 the rounding error of
    // the product alone would be many full turns, yet the result has to be exactly 0.
    for (auto c : cases) EXPECT_EQ(sin_pi(c.x), c.expected) << c.x;
    // The table compares with ==, which takes -0.0 for 0.0, so the sign of the zeros is checked
    // separately.
    EXPECT_FALSE(std::signbit(sin_pi(1.0)));
    EXPECT_FALSE(std::signbit(sin_pi(2.0)));
    EXPECT_EQ(sin_pi(-3.75), -sin_pi(3.75));
}

TEST(MathModuleGamma, LanczosSumIsContinuousAtTheSwitch) {
    // Horner in x below 5 and in 1/x from 5 agree to rounding at the switch.
    double below = lanczos_sum(std::nextafter(5.0, 0.0));
    // The two arguments are neighbouring doubles on either side of the switch, so any difference
    // beyond rounding comes from the change of formula.
    double at = lanczos_sum(5.0);
    EXPECT_NEAR(below / at, 1.0, 1e-14);
    // Powers of so large an argument would overflow. In 1/x the higher terms vanish instead, and
    // only the limit remains.
    EXPECT_TRUE(std::isfinite(lanczos_sum(1e300)));
    EXPECT_EQ(lanczos_sum(1e300), 2.5066282746310002);
}

// ---------------------------------------------------------------------------
// floor, ceil and trunc

TEST(MathModuleRounding, ExactIntegers) {
    // The result is an int if it fits in 64 bits and a bigint otherwise: 9.21e18 is below 2^63,
    // about 9.22e18, while -9.3e18 is past the lower end. For -7/2 floor gives -4, but ceil and
    // trunc give -3. The row for 1e300 expects the integer that the double really holds, which is
    // not 10^300. A bool comes back as an int, and nan and infinity give different errors.
    expect_calls({
        {"floor", float_(2.5), "int:2"},
        {"ceil", float_(-2.5), "int:-2"},
        {"trunc", float_(-2.5), "int:-2"},
        {"floor", float_(-2.5), "int:-3"},
        {"ceil", float_(2.000001), "int:3"},
        {"floor", float_(-0.0), "int:0"},
        {"trunc", float_(1e300), "bigint:" + mpz_class(1e300).get_str()},
        {"floor", float_(-9.3e18), "bigint:-9300000000000000000"},
        {"floor", float_(9.21e18), "int:9210000000000000000"},
        {"floor", frac(-7, 2), "int:-4"},
        {"ceil", frac(-7, 2), "int:-3"},
        {"trunc", frac(-7, 2), "int:-3"},
        {"ceil", frac(7, 2), "int:4"},
        {"floor", frac(6, 1), "int:6"},
        {"floor", big(pow10(30)), "bigint:" + pow10(30).get_str()},
        {"ceil", int_(-5), "int:-5"},
        {"floor", boolean(true), "int:1"},
        {"floor", expr_ratio(7, 2), "int:3"},
        {"floor", float_(nan()), "Value: cannot convert float NaN to integer"},
        {"ceil", float_(inf()), "Overflow"},
        {"trunc", float_(-inf()), "Overflow"},
        {"floor", str("1"), "Type: a number is required"},
        {"trunc", complex_(1, 0), "Type: a number is required"},
    });
    // A Fraction's exact value decides, where its double would round to whole.
    mpz_class n = pow10(30);
    // Doubles near 10^30 are 2^47 apart, so the half would be lost in a conversion and floor and
    // ceil would give the same number.
    auto huge = PyValue::from_ratio(BigRational::from_big(2 * n + 1, mpz_class(2)));  // 10^30 + 1/2
    EXPECT_EQ(describe(math_call("floor", huge)), "bigint:" + n.get_str());
    EXPECT_EQ(describe(math_call("ceil", huge)), "bigint:" + mpz_class(n + 1).get_str());
    // trunc goes towards zero, so the negated value gives -10^30, where floor would give one less.
    EXPECT_EQ(describe(math_call("trunc", PyValue::from_ratio(huge.fraction().neg()))), "bigint:-" + n.get_str());
}

TEST(MathModuleRounding, AnIntegerIsReturnedAsItIs) {
    PyValue v = big(pow2(100));
    auto r = math_call("floor", v);
    ASSERT_TRUE(r && r->is(Kind::BigInt));
    // The same object must come back, not just an equal number. The kind is checked first so that
    // both values are known to hold a big integer object.
    EXPECT_EQ(r->object(), v.object());
}

// ---------------------------------------------------------------------------
// gcd

TEST(MathModuleGcd, IntegersOfEverySize) {
    struct GcdCase {
        PyValue a, b;
        std::string expected;
    };
    // The result is never negative and is a bigint only when it has to be: gcd(INT64_MIN, 0) is
    // 2^63, one too many for int64_t, while a big and a small integer can give a plain 2. For
    // 10^30 and 3 * 10^20 the answer is 10^20, since 3 does not divide 10^10. Unlike floor, gcd
    // wants real integers and refuses 1.0 and 4/1 although they are whole.
    const std::vector<GcdCase> cases = {
        {int_(12), int_(-18), "int:6"},
        {int_(-12), int_(-18), "int:6"},
        {int_(0), int_(0), "int:0"},
        {int_(0), int_(-7), "int:7"},
        {boolean(true), int_(4), "int:1"},
        {int_(INT64_MIN), int_(0), "bigint:9223372036854775808"},
        {int_(INT64_MIN), int_(INT64_MIN), "bigint:9223372036854775808"},
        {int_(INT64_MIN), int_(6), "int:2"},
        {big(pow2(70)), big(pow2(64)), "bigint:" + pow2(64).get_str()},
        {big(-pow2(70)), int_(6), "int:2"},
        {big(pow10(30)), big(pow10(20) * 3), "bigint:100000000000000000000"},
        {float_(1.0), int_(2), "Type: an integer is required"},
        {int_(2), frac(4, 1), "Type: an integer is required"},
        {str("2"), int_(2), "Type: an integer is required"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describe(math_gcd(c.a, c.b)), c.expected) << describe(c.a) << ", " << describe(c.b);
}

}  // namespace
}  // namespace qo
