// Tests of powers.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "arith_test_support.h"
#include "qo/py/power.h"
#include "qo/py/work_limit.h"
#include "sample_values.h"

namespace qo {
namespace {

using namespace qo::test;
using BinaryOp = Result<PyValue> (*)(const PyValue&, const PyValue&);

// One row: the operands, a label for failure messages, and the describe text of the outcome, which
// covers errors as well as values.
struct Case {
    const char* what;
    PyValue a, b;
    std::string expected;
};

// Applies one operator to all rows. The expected text includes the kind, so int:8 and float:8 are
// different outcomes, and a failing row does not stop the later ones.
void expect_cases(BinaryOp op, const std::vector<Case>& cases) {
    for (const auto& c : cases) EXPECT_EQ(describe(op(c.a, c.b)), c.expected) << c.what;
}

// Builds a Fraction from big integers, for parts that do not fit in 64 bits.
PyValue big_frac(const mpz_class& n, const mpz_class& d) { return PyValue::from_ratio(BigRational::from_big(n, d)); }

// Shared by two situations: a result too large to compute, such as 2 ** 2^32, and an exponent that
// must fit in int64_t but does not.
const char* const kBeyond = "Unsupported: an integer beyond 64 bits";

TEST(PowerIntegers, ExactPowersAndTheirBounds) {
    // Results move to bigint only when int64_t cannot hold them: (-2) ** 63 is exactly INT64_MIN
    // and stays an int, while 2 ** 63 does not fit. Bases 0, 1 and -1 have an answer for huge
    // exponents, and for -1 the parity decides: 10^20 is even, so 1. Negative exponents give
    // floats, which may underflow to 0, but a base like 10^400 that is too large for a double is
    // an overflow error.
    expect_cases(qo::pow, {
        {"2 ** 10", int_(2), int_(10), "int:1024"},
        {"2 ** 62", int_(2), int_(62), "int:4611686018427387904"},
        {"(-2) ** 63", int_(-2), int_(63), "int:-9223372036854775808"},
        {"2 ** 63", int_(2), int_(63), "bigint:9223372036854775808"},
        {"2 ** 64", int_(2), int_(64), "bigint:" + pow2(64).get_str()},
        {"3 ** 40", int_(3), int_(40), "bigint:12157665459056928801"},
        {"(-3) ** 3", int_(-3), int_(3), "int:-27"},
        {"True ** 5", boolean(true), int_(5), "int:1"},
        {"2 ** True", int_(2), boolean(true), "int:2"},
        {"2 ** -1", int_(2), int_(-1), "float:0.5"},
        {"10 ** -2", int_(10), int_(-2), "float:0.01"},
        {"0 ** 0", int_(0), int_(0), "int:1"},
        {"0 ** 5", int_(0), int_(5), "int:0"},
        {"0 ** -1", int_(0), int_(-1), "ZeroDivision"},
        {"(-1) ** 2^40 + 1", int_(-1), int_((int64_t{1} << 40) + 1), "int:-1"},
        {"1 ** max", int_(1), int_(INT64_MAX), "int:1"},
        {"2 ** 2^32", int_(2), int_(int64_t{1} << 32), kBeyond},
        {"3 ** 2^31 passes the bit bound", int_(3), int_(int64_t{1} << 31), kBeyond},
        {"(-1) ** 10^20", int_(-1), big(pow10(20)), "int:1"},
        {"(-1) ** (10^20 + 1)", int_(-1), big(pow10(20) + 1), "int:-1"},
        {"0 ** 2^70", int_(0), big(pow2(70)), "int:0"},
        {"1 ** 2^70", int_(1), big(pow2(70)), "int:1"},
        {"2 ** 2^64", int_(2), big(pow2(64)), kBeyond},
        {"2^70 ** 2", big(pow2(70)), int_(2), "bigint:" + pow2(140).get_str()},
        {"(-2^70) ** 3", big(-pow2(70)), int_(3), "bigint:-" + pow2(210).get_str()},
        {"2^70 ** -1", big(pow2(70)), int_(-1), "float:8.470329472543003e-22"},
        {"10^400 ** -1", big(pow10(400)), int_(-1), "Overflow"},
        {"2 ** -2^70", int_(2), big(-pow2(70)), "float:0"},
        {"2^70 ** 2^70", big(pow2(70)), big(pow2(70)), kBeyond},
    });
}

TEST(PowerIntegers, TheBitBoundIsExact) {
    // 2 takes two bits, so (bits - 1) * n is n itself, and 4194304 is the largest exponent
    // accepted for this base.
    auto at_bound = qo::pow(int_(2), int_(4194304));
    ASSERT_TRUE(at_bound);
    EXPECT_EQ(at_bound->bigint(), pow2(4194304));
    EXPECT_EQ(describe(qo::pow(int_(2), int_(4194305))), kBeyond);
    // (bits - 1) * n: a 3-bit base may go half as far.
    EXPECT_TRUE(qo::pow(int_(4), int_(2097152)));
    // 4 takes three bits, and 2 * 2097153 = 4194306 is over the bound of 4194304.
    EXPECT_EQ(describe(qo::pow(int_(4), int_(2097153))), kBeyond);
    // The bigint base comes back as a small int when the result fits.
    EXPECT_EQ(describe(big_int_pow(pow2(100), 0)), "int:1");
    // UINT64_MAX is odd, hence -1. A base of one bit gives (1 - 1) * n = 0, so the size bound does
    // not stop even this exponent.
    EXPECT_EQ(describe(big_int_pow(mpz_class(-1), UINT64_MAX)), "int:-1");
}

TEST(PowerFractions, WholeExponentsStayExact) {
    // An int raised to a whole Fraction gives an int when the result is whole, but a Fraction base
    // stays a Fraction, even for 4/1 ** 0. A negative exponent takes the reciprocal: 2/3 ** -2 is
    // 9/4. Exponents that are not whole fall back to floats. The size of the exponent matters in
    // three ways: beyond 100000 in either direction an exact power is refused, the bigint 2^70
    // goes to floats and underflows to 0, and the Fraction 2^70 is refused for not fitting 64
    // bits.
    expect_cases(qo::pow, {
        {"2 ** Fraction(-2)", int_(2), frac(-2, 1), "fraction:1/4"},
        {"2 ** Fraction(3)", int_(2), frac(3, 1), "int:8"},
        {"2/3 ** 2", frac(2, 3), int_(2), "fraction:4/9"},
        {"2/3 ** -2", frac(2, 3), int_(-2), "fraction:9/4"},
        {"2/3 ** True", frac(2, 3), boolean(true), "fraction:2/3"},
        {"Fraction(4) ** 0 stays a Fraction", frac(4, 1), int_(0), "fraction:1/1"},
        {"2/3 ** 0.5", frac(2, 3), float_(0.5), "float:0.816496580927726"},
        {"Fraction(4) ** Fraction(1, 2)", frac(4, 1), frac(1, 2), "float:2"},
        {"Fraction(1, 2) ** 2^70", frac(1, 2), big(pow2(70)), "float:0"},
        {"2.0 ** Fraction(2)", float_(2.0), frac(2, 1), "float:4"},
        {"Fraction(0) ** -1", frac(0, 1), int_(-1), "ZeroDivision"},
        {"Fraction(2) ** 100001", frac(2, 1), int_(100001), "Unsupported: an exact power beyond 100000"},
        {"Fraction(2) ** -100001", frac(2, 1), int_(-100001), "Unsupported: an exact power beyond 100000"},
        {"exponent Fraction beyond 64 bits", frac(1, 2), big_frac(pow2(70), 1), kBeyond},
        {"'a' ** Fraction(2)", str("a"), frac(2, 1), "Type: unsupported operand for **"},
        {"'a' ** Fraction(1, 2)", str("a"), frac(1, 2), "Type: unsupported operand for **"},
        {"Fraction(2) ** 'a'", frac(2, 1), str("a"), "Type: unsupported operand for **"},
    });
}

TEST(PowerFractions, ExactPowersAreSizeBounded) {
    // 100000 is the largest exponent allowed. 3 and 2 have no common factor, so nothing cancels
    // and the denominator is exactly 2^100000.
    auto ok = exact_ratio_pow(BigRational::from_ints(3, 2), 100000);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->den(), pow2(100000));
    // The power is that of the reciprocal, (-3/2)**3 = -27/8, with the sign moved to the
    // numerator.
    auto neg = exact_ratio_pow(BigRational::from_ints(-2, 3), -3);
    ASSERT_TRUE(neg);
    EXPECT_EQ(neg->to_string(), "-27/8");
    // 2^60 to the 100000th would hold 6,000,000 bits.
    auto huge = exact_ratio_pow(BigRational(pow2(60)), 100000);
    // The exponent alone would be allowed; it is the size of the result, beyond the 4194304-bit
    // bound, that is refused.
    ASSERT_FALSE(huge);
    EXPECT_EQ(describe(huge.error()), kBeyond);
}

TEST(PowerFloats, FloatPowRules) {
    // An exponent of 0 and a base of 1.0 win over nan. Zero to a negative finite power is a
    // ZeroDivision error, for -0.0 too, but zero to -inf is inf. A finite base whose result is too
    // large gives an error instead of inf, while an inf base may give inf. Results that are too
    // small become 0 without an error.
    expect_cases(qo::pow, {
        {"(-8) ** 2.0", int_(-8), float_(2.0), "float:64"},
        {"10.0 ** 400", float_(10.0), int_(400), "Overflow"},
        {"nan ** 0", float_(nan()), int_(0), "float:1"},
        {"1.0 ** nan", float_(1.0), float_(nan()), "float:1"},
        {"2.0 ** nan", float_(2.0), float_(nan()), "float:nan"},
        {"nan ** 1", float_(nan()), int_(1), "float:nan"},
        {"0.0 ** -2", float_(0.0), int_(-2), "ZeroDivision"},
        {"-0.0 ** -0.5", float_(-0.0), float_(-0.5), "ZeroDivision"},
        {"0.0 ** -inf", float_(0.0), float_(-inf()), "float:inf"},
        {"inf ** 2", float_(inf()), int_(2), "float:inf"},
        {"2.0 ** -1100", float_(2.0), int_(-1100), "float:0"},
        {"10^400 ** 0.5", big(pow10(400)), float_(0.5), "Overflow"},
        {"None ** 2", none(), int_(2), "Type: unsupported operand for **"},
        {"[1] ** 2", list({int_(1)}), int_(2), "Type: unsupported operand for **"},
    });
}

TEST(PowerFloats, NegativeBaseWithFractionalExponentIsComplex) {
    // The principal cube root of -8 has modulus 2 and an angle of 60 degrees, so it is 1 +
    // 1.732...i and not the real root -2. The checks allow a tolerance because 1/3 and the polar
    // form are rounded.
    auto r = qo::pow(float_(-8.0), float_(1.0 / 3.0));
    ASSERT_TRUE(r);
    ASSERT_TRUE(r->is(Kind::Complex));
    EXPECT_NEAR(r->complex_re(), 1.0, 1e-15);
    EXPECT_NEAR(r->complex_im(), 1.7320508075688772, 1e-15);
    // float_pow must give what complex_pow gives for the same numbers, rounding included, so the
    // two texts are compared instead of a literal.
    EXPECT_EQ(describe(float_pow(-4.0, 0.5)), describe(complex_pow({-4.0, 0.0}, {0.5, 0.0})));
}

TEST(PowerComplex, RepeatedSquaringAndPolarForm) {
    // Small whole exponents are multiplied out, so (1+1j) ** 2 is exactly 2j, and 4.0 counts as
    // whole. A zero base gives 1 for exponent 0 and 0 for a positive real exponent; a negative or
    // imaginary exponent is a ZeroDivision error. For the inf base, the plain products contain inf
    // * 0, which is nan and spreads to both parts. An exponent of 10^400 has no double form and is
    // reported as an unsupported operand, not as an overflow.
    expect_cases(qo::pow, {
        {"(1+1j) ** 2", complex_(1, 1), int_(2), "complex:(0,2)"},
        {"(1+1j) ** -1", complex_(1, 1), int_(-1), "complex:(0.5,-0.5)"},
        {"(1+1j) ** 0", complex_(1, 1), int_(0), "complex:(1,0)"},
        {"1j ** 4.0", complex_(0, 1), float_(4.0), "complex:(1,0)"},
        {"0j ** (-1+0j)", complex_(0, 0), complex_(-1, 0), "ZeroDivision"},
        {"0j ** 0j", complex_(0, 0), complex_(0, 0), "complex:(1,0)"},
        {"0j ** 0.5", complex_(0, 0), float_(0.5), "complex:(0,0)"},
        {"0j ** 1j", complex_(0, 0), complex_(0, 1), "ZeroDivision"},
        {"0j ** -0.5", complex_(0, 0), float_(-0.5), "ZeroDivision"},
        {"(1e200+0j) ** 2", complex_(1e200, 0), int_(2), "Overflow"},
        {"(1e200+0j) ** 2.5", complex_(1e200, 0), float_(2.5), "Overflow"},
        {"(inf+0j) ** 2: no special handling of inf", complex_(inf(), 0), int_(2), "complex:(nan,nan)"},
        {"(1+0j) ** 10^400", complex_(1, 0), big(pow10(400)), "Type: unsupported operand for **"},
        {"'a' ** 1j", str("a"), complex_(0, 1), "Type: unsupported operand for **"},
    });
    // e ** (i pi) by the polar form: -1 up to the rounding of pi.
    auto r = qo::pow(float_(std::exp(1.0)), complex_(0, M_PI));
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->complex_re(), -1.0, 1e-15);
    EXPECT_NEAR(r->complex_im(), 0.0, 1e-15);
    // A whole exponent above 100 takes the polar form too: |1+1j|^101 = 2^50.5.
    auto big_n = qo::pow(complex_(1, 1), int_(101));
    ASSERT_TRUE(big_n);
    // The angle is 101 * 45 = 4545 degrees, which is 225 after twelve full turns, so both parts
    // are -2^50.5 / sqrt(2) = -2^50. Dividing by 2^50 makes the tolerance relative; it is wider
    // than above because a large exponent magnifies the rounding of the angle.
    EXPECT_NEAR(big_n->complex_re() / std::ldexp(1.0, 50), -1.0, 1e-13);
    EXPECT_NEAR(big_n->complex_im() / std::ldexp(1.0, 50), -1.0, 1e-13);
}

TEST(PowerFloorDivision, IntegersRoundTowardMinusInfinity) {
    // The quotient is rounded down, not toward zero: -7 / 2 = -3.5 gives -4. INT64_MIN // -1 is
    // 2^63, which int64_t cannot hold, so it must become a bigint; in the other direction, a
    // bigint quotient that fits becomes an int. Fractions divide to an int, but a float on either
    // side makes the result a float, and -0.0 keeps its sign.
    expect_cases(qo::floordiv, {
        {"7 // 2", int_(7), int_(2), "int:3"},
        {"-7 // 2", int_(-7), int_(2), "int:-4"},
        {"7 // -2", int_(7), int_(-2), "int:-4"},
        {"-2^63 // -1", int_(INT64_MIN), int_(-1), "bigint:9223372036854775808"},
        {"5 // 0", int_(5), int_(0), "ZeroDivision"},
        {"True // True", boolean(true), boolean(true), "int:1"},
        {"2^70 // 3", big(pow2(70)), int_(3), "bigint:393530540239137101141"},
        {"-2^70 // 2^69", big(-pow2(70)), big(pow2(69)), "int:-2"},
        {"2^70 // 0", big(pow2(70)), int_(0), "ZeroDivision"},
        {"Fraction(7, 2) // 1", frac(7, 2), int_(1), "int:3"},
        {"Fraction(-7, 2) // 1", frac(-7, 2), int_(1), "int:-4"},
        {"Fraction(7, 2) // 0", frac(7, 2), int_(0), "ZeroDivision"},
        {"Fraction(7, 2) // 0.5", frac(7, 2), float_(0.5), "float:7"},
        {"7.5 // 2", float_(7.5), int_(2), "float:3"},
        {"-0.0 // 1", float_(-0.0), int_(1), "float:-0"},
        {"1 // 0.0", int_(1), float_(0.0), "ZeroDivision"},
        {"10^400 // 1.0", big(pow10(400)), float_(1.0), "Overflow"},
        {"(1+1j) // 1", complex_(1, 1), int_(1), "Type: unsupported operand for //"},
        {"x // 1", symbol("x"), int_(1), "Type: unsupported operand for //"},
    });
}

TEST(PowerRemainder, TakesTheDivisorsSign) {
    // The remainder is a - b * floor(a / b). For 7 % -2 the floor of -3.5 is -4, so 7 - 8 = -1;
    // for 2 % Fraction(-3, 4) the floor of -8/3 is -3, so 2 - 9/4 = -1/4. A zero float remainder
    // takes the divisor's sign as well, hence -0 for 6.0 % -3. -1 % inf has the wrong sign at
    // first, and adding the divisor makes it inf.
    expect_cases(qo::rem, {
        {"7 % -2", int_(7), int_(-2), "int:-1"},
        {"-7 % 2", int_(-7), int_(2), "int:1"},
        {"-2^63 % -1", int_(INT64_MIN), int_(-1), "int:0"},
        {"5 % 0", int_(5), int_(0), "ZeroDivision"},
        {"-2^70 % 3", big(-pow2(70)), int_(3), "int:2"},
        {"2^70 % -3", big(pow2(70)), int_(-3), "int:-2"},
        {"Fraction(7, 2) % 1", frac(7, 2), int_(1), "fraction:1/2"},
        {"Fraction(-7, 2) % 1", frac(-7, 2), int_(1), "fraction:1/2"},
        {"2 % Fraction(-3, 4)", int_(2), frac(-3, 4), "fraction:-1/4"},
        {"-7.5 % 2", float_(-7.5), int_(2), "float:0.5"},
        {"6.0 % -3", float_(6.0), int_(-3), "float:-0"},
        {"inf % 1", float_(inf()), int_(1), "float:nan"},
        {"1 % inf", int_(1), float_(inf()), "float:1"},
        {"-1 % inf", int_(-1), float_(inf()), "float:inf"},
        {"'a' % 1", str("a"), int_(1), "Type: unsupported operand for %"},
    });
}

TEST(PowerRemainder, FloatDivmodPairs) {
    // q is the expected quotient rounded down and r the expected remainder, both for x divided by
    // y.
    struct DivmodCase {
        double x, y, q, r;
    };
    // In the last row the double 0.1 is slightly more than one tenth, so 1 holds it only 9 whole
    // times and the remainder falls just short of 0.1.
    const DivmodCase cases[] = {
        {7.5, 2, 3, 1.5},   {-7.5, 2, -4, 0.5}, {7.5, -2, -4, -0.5},
        {6, -3, -2, -0.0},  {0.0, -3, -0.0, -0.0}, {1, 0.1, 9, 0.09999999999999995},
    };
    for (const auto& c : cases) {
        auto r = float_divmod(c.x, c.y);
        ASSERT_TRUE(r) << c.x << " " << c.y;
        EXPECT_EQ(float_text(r->first), float_text(c.q)) << c.x << " // " << c.y;
        EXPECT_EQ(float_text(r->second), float_text(c.r)) << c.x << " % " << c.y;
        // The signs of the zeros are part of the contract, and == would not notice a wrong one, so
        // they are checked on their own.
        EXPECT_EQ(std::signbit(r->first), std::signbit(c.q)) << c.x << " // " << c.y;
        EXPECT_EQ(std::signbit(r->second), std::signbit(c.r)) << c.x << " % " << c.y;
    }
    // A negative zero is a zero divisor too.
    EXPECT_EQ(describe(float_divmod(1, -0.0).error()), "ZeroDivision");
}

TEST(PowerBits, IntegerAndBoolOperations) {
    // Two bools give a bool, but a bool with an int gives an int. Negative numbers act as two's
    // complement without a fixed width: -2^70 ends in 70 zero bits, so setting the lowest adds 1
    // and gives -(2^70 - 1). A list with a tuple is no set operation and ends as an unsupported
    // operand.
    expect_cases(bit_or, {
        {"True | False", boolean(true), boolean(false), "bool:True"},
        {"True | 2", boolean(true), int_(2), "int:3"},
        {"-2^70 | 1", big(-pow2(70)), int_(1), "bigint:-" + mpz_class(pow2(70) - 1).get_str()},
        {"1.0 | 1", float_(1.0), int_(1), "Type: unsupported operand for |"},
        {"'a' | 'b'", str("a"), str("b"), "Type: unsupported operand for |"},
        {"[1, 2] | (3,)", list({int_(1), int_(2)}), tuple({int_(3)}), "Type: unsupported operand for |"},
    });
    // -1 has all bits set, so it returns the other operand unchanged, and -5 & 255 keeps the low
    // eight bits, 256 - 5 = 251. 2^64 + 5 loses its high bit under the mask 7, and the result
    // shrinks to an int.
    expect_cases(bit_and, {
        {"True & True", boolean(true), boolean(true), "bool:True"},
        {"-1 & 2^70", int_(-1), big(pow2(70)), "bigint:" + pow2(70).get_str()},
        {"-5 & 255", int_(-5), int_(255), "int:251"},
        {"2^70 & -2^70 is small when it fits", big(pow2(64) + 5), int_(7), "int:5"},
        {"Fraction(1) & 1", frac(1, 1), int_(1), "Type: unsupported operand for &"},
    });
    // Xor with -1 flips all bits, and flipping n gives -n - 1, hence -(2^64 + 1). Equal big
    // operands cancel to the small int 0.
    expect_cases(bit_xor, {
        {"True ^ True", boolean(true), boolean(true), "bool:False"},
        {"2^70 ^ 2^70", big(pow2(70)), big(pow2(70)), "int:0"},
        {"-1 ^ 2^64", int_(-1), big(pow2(64)), "bigint:-" + mpz_class(pow2(64) + 1).get_str()},
        {"x ^ 1", symbol("x"), int_(1), "Type: unsupported operand for ^"},
        {"1j ^ 1", complex_(0, 1), int_(1), "Type: unsupported operand for ^"},
    });
}

TEST(PowerBits, SetOperandsGoToTheSetRule) {
    // One set is enough: the list on the right is taken as a collection of items. Two dicts under
    // | are merged, with the right value winning for 'a'.
    EXPECT_EQ(describe(bit_and(set({int_(1), int_(2)}), list({int_(2), int_(3)}))), "set:{int:2}");
    EXPECT_EQ(describe(bit_or(dict({{str("a"), int_(1)}}), dict({{str("a"), int_(2)}, {str("b"), int_(3)}}))),
              "dict:{str:'a'=int:2,str:'b'=int:3}");
}

TEST(PowerWork, NoneOfTheseOperatorsCountsAStep) {
    // Other code may have advanced the counter already, so the test compares it with this starting
    // value and not with 0.
    const uint64_t before = work_steps();
    (void)qo::pow(int_(2), int_(10));
    (void)qo::pow(frac(1, 2), float_(0.5));
    (void)floordiv(frac(1, 2), float_(0.5));
    (void)rem(int_(7), int_(2));
    (void)bit_or(int_(1), int_(2));
    (void)bit_and(set({int_(1)}), set({int_(1)}));
    // The calls above cover exact, float and set operands; their results are discarded because
    // only the counter matters here.
    EXPECT_EQ(work_steps(), before);
}

TEST(PowerHelpers, ExponentToI64) {
    // Both ends of the range are checked: -2^63 is still accepted as INT64_MIN, while 2^63 is one
    // more than INT64_MAX and is refused.
    EXPECT_EQ(*exponent_to_i64(mpz_class(-5)), -5);
    EXPECT_EQ(*exponent_to_i64(-pow2(63)), INT64_MIN);
    EXPECT_EQ(describe(exponent_to_i64(pow2(63)).error()), kBeyond);
}

}  // namespace
}  // namespace qo
