// Tests of arithmetic across the value kinds.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "arith_test_support.h"
#include "qo/py/arith.h"
#include "qo/py/work_limit.h"
#include "sample_values.h"

namespace qo {
namespace {

using namespace qo::test;
using BinaryOp = Result<PyValue> (*)(const PyValue&, const PyValue&);

// Runs the arithmetic operators over pairs of values of different kinds and compares each outcome,
// value or error, as a kind-tagged text made by describe. Most tests are tables of rows like this
// one, so a result with the right number but the wrong kind also fails. The tests outside the
// tables look at what such a text cannot show: object identity, in-place change, the sign of a
// NaN, very large results and the count of work steps. That count runs on through the whole
// thread, so the work tests measure differences and put the limit back afterwards.
struct BinaryCase {
    const char* what;
    BinaryOp op;
    PyValue a, b;
    std::string expected;
};

// A failing row does not stop the others, and its label is printed to identify it. Because
// describe takes a Result, one expected column serves for values and errors alike.
void expect_cases(const std::vector<BinaryCase>& cases) {
    for (const auto& c : cases) EXPECT_EQ(describe(c.op(c.a, c.b)), c.expected) << c.what;
}

// The first integer above the int64 range. Its negative still fits, as INT64_MIN, which is why the
// two signs give different kinds in the tables.
const mpz_class kTwo63 = pow2(63);
const char* const kTwo63Text = "9223372036854775808";

// The kind of an integer result follows its size, not the kinds of the operands. 2^63 + -1 starts
// from a big integer but equals INT64_MAX, so it comes back as Int, while INT64_MAX * 2 leaves the
// range and becomes BigInt. Bools count as 0 and 1.
TEST(ArithIntegers, SmallAndBigIntegersMeetAtSixtyFourBits) {
    expect_cases({
        {"2^62 + 2^62", add, int_(int64_t{1} << 62), int_(int64_t{1} << 62), std::string("bigint:") + kTwo63Text},
        {"2^63 + -1", add, big(kTwo63), int_(-1), "int:9223372036854775807"},
        {"-2^63 - 1", sub, int_(INT64_MIN), int_(1), "bigint:-9223372036854775809"},
        {"max * 2", mul, int_(INT64_MAX), int_(2), "bigint:18446744073709551614"},
        {"min * -1", mul, int_(INT64_MIN), int_(-1), std::string("bigint:") + kTwo63Text},
        {"True + True", add, boolean(true), boolean(true), "int:2"},
        {"False - True", sub, boolean(false), boolean(true), "int:-1"},
        {"2^100 * 2^100", mul, big(pow2(100)), big(pow2(100)), "bigint:" + pow2(200).get_str()},
        {"2^70 - 2^70 is small again", sub, big(pow2(70)), big(pow2(70)), "int:0"},
        {"2^64 * 0", mul, big(pow2(64)), int_(0), "int:0"},
        {"True * 2^64", mul, boolean(true), big(pow2(64)), "bigint:" + pow2(64).get_str()},
    });
}

// An integer meeting a Float is converted to a double. Near 2^70 doubles lie 2^18 apart, so adding
// 0.5 changes nothing. 10^400 is beyond the largest double, about 1.8e308, and gives an Overflow
// error instead of infinity; inf - inf is no error and gives NaN.
TEST(ArithFloats, FloatRuleAndConversions) {
    expect_cases({
        {"True * 3.5", mul, boolean(true), float_(3.5), "float:3.5"},
        {"0.1 + 0.2", add, float_(0.1), float_(0.2), "float:0.30000000000000004"},
        {"inf - inf", sub, float_(inf()), float_(inf()), "float:nan"},
        {"2^70 + 0.5", add, big(pow2(70)), float_(0.5), "float:1180591620717411303424"},
        {"1.5 + 10^400", add, float_(1.5), big(pow10(400)), "Overflow"},
        {"10^400 * 1.5", mul, big(pow10(400)), float_(1.5), "Overflow"},
        {"Int - Float", sub, int_(3), float_(0.5), "float:2.5"},
    });
}

// A Fraction stays a Fraction even when its value is whole, so 1/2 + 1/2 is 1/1 and not an Int,
// but a Float or complex partner takes it out of exact arithmetic. An integer too large for a
// double gives a Type error beside a complex number, where beside a Float it gives Overflow.
TEST(ArithComplexAndFractions, TowerAboveTheIntegers) {
    expect_cases({
        {"(1+2j) * (3+4j)", mul, complex_(1, 2), complex_(3, 4), "complex:(-5,10)"},
        {"(1+2j) - 1", sub, complex_(1, 2), int_(1), "complex:(0,2)"},
        {"Fraction + complex", add, frac(1, 2), complex_(0, 1), "complex:(0.5,1)"},
        {"(1+0j) + 10^400", add, complex_(1, 0), big(pow10(400)), "Type: unsupported operand for +"},
        {"1/2 + 1/2 stays a Fraction", add, frac(1, 2), frac(1, 2), "fraction:1/1"},
        {"1/2 + True", add, frac(1, 2), boolean(true), "fraction:3/2"},
        {"1/3 * 3", mul, frac(1, 3), int_(3), "fraction:1/1"},
        {"2^64 - 1/2", sub, big(pow2(64)), frac(1, 2), "fraction:36893488147419103231/2"},
        {"1/2 + 0.25 is a Float", add, frac(1, 2), float_(0.25), "float:0.75"},
        {"0.5 * 1/3", mul, float_(0.5), frac(1, 3), "float:0.16666666666666666"},
    });
}

// Integer quotients are rounded once, from the exact value. (2^53 + 1) / 3 is exactly
// 3002399751580331; rounding the dividend to a double first would give 2^53 and then
// 3002399751580330.5. Likewise 10^400 / 10^399 gives 10 although neither operand fits a double. A
// zero divisor is reported before an oversized dividend, and a quotient too small for a double
// becomes 0 without an error.
TEST(ArithDivision, TrueDivisionRules) {
    expect_cases({
        {"7 / 2", truediv, int_(7), int_(2), "float:3.5"},
        {"small Ints divide as doubles", truediv, int_((int64_t{1} << 53) + 1), int_(1), "float:9007199254740992"},
        {"(2^53 + 1) / 3 is the nearest double of the exact quotient", truediv, int_((int64_t{1} << 53) + 1), int_(3),
         "float:3002399751580331"},
        {"1 / 0", truediv, int_(1), int_(0), "ZeroDivision"},
        {"1.0 / -0.0", truediv, float_(1.0), float_(-0.0), "ZeroDivision"},
        {"nan / 2", truediv, float_(nan()), int_(2), "float:nan"},
        {"1 / nan", truediv, int_(1), float_(nan()), "float:nan"},
        {"divisor checked first", truediv, big(pow10(400)), float_(0.0), "ZeroDivision"},
        {"10^400 / 1", truediv, big(pow10(400)), int_(1), "Overflow"},
        {"10^400 / 10^399", truediv, big(pow10(400)), big(pow10(399)), "float:10"},
        {"1 / 10^400 underflows quietly", truediv, int_(1), big(pow10(400)), "float:0"},
        {"2^64 / 0", truediv, big(pow2(64)), int_(0), "ZeroDivision"},
        {"1/3 / 0", truediv, frac(1, 3), int_(0), "ZeroDivision"},
        {"1 / (2/3)", truediv, int_(1), frac(2, 3), "fraction:3/2"},
        {"(1/2) / 0.25", truediv, frac(1, 2), float_(0.25), "float:2"},
        {"(1+1j) / 0", truediv, complex_(1, 1), int_(0), "ZeroDivision"},
        {"(1+1j) / (1-1j)", truediv, complex_(1, 1), complex_(1, -1), "complex:(0,1)"},
        {"1 / 2j", truediv, int_(1), complex_(0, 2), "complex:(0,-0.5)"},
        {"complex / nan", truediv, complex_(1, 1), complex_(nan(), 0), "complex:(nan,nan)"},
        {"'a' / 1", truediv, str("a"), int_(1), "Type: unsupported operand for /"},
    });
}

// Joining needs two sequences of the same kind. Repetition takes a Str or List with an Int on
// either side, and a count of zero or less gives an empty result. Bool and BigInt counts are
// refused, and so is repeating a Tuple, although tuples can be joined.
TEST(ArithSequences, JoinAndRepeat) {
    expect_cases({
        {"'a' + 'b'", add, str("a"), str("b"), "str:'ab'"},
        {"[1] + [2]", add, list({int_(1)}), list({int_(2)}), "list:[int:1,int:2]"},
        {"(1,) + (2,)", add, tuple({int_(1)}), tuple({int_(2)}), "tuple:(int:1,int:2)"},
        {"'ab' * 3", mul, str("ab"), int_(3), "str:'ababab'"},
        {"2 * [1, 2]", mul, int_(2), list({int_(1), int_(2)}), "list:[int:1,int:2,int:1,int:2]"},
        {"'ab' * -2", mul, str("ab"), int_(-2), "str:''"},
        {"[1, 2] * 0", mul, list({int_(1), int_(2)}), int_(0), "list:[]"},
        {"'ab' * True", mul, str("ab"), boolean(true), "Type: unsupported operand for *"},
        {"'ab' * 2^64", mul, str("ab"), big(pow2(64)), "Type: unsupported operand for *"},
        {"(1,) * 2", mul, tuple({int_(1)}), int_(2), "Type: unsupported operand for *"},
        {"[1] + (1,)", add, list({int_(1)}), tuple({int_(1)}), "Type: unsupported operand for +"},
        {"'a' + 1", add, str("a"), int_(1), "Type: unsupported operand for +"},
        {"1 + None", add, int_(1), none(), "Type: unsupported operand for +"},
        {"'a' - 'a'", sub, str("a"), str("a"), "Type: unsupported operand for -"},
    });
}

// object() is compared to test identity: both items of the result must be the very list that was
// put in, not equal copies of it.
TEST(ArithSequences, RepetitionCopiesItemsAndSharesPayloads) {
    PyValue inner = list({int_(1)});
    auto r = mul(list({inner}), int_(2));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->list().items.size(), 2u);
    EXPECT_EQ(r->list().items[0].object(), inner.object());
    EXPECT_EQ(r->list().items[1].object(), inner.object());
}

// The size is worked out from length and count before anything is built. "ab" times 2^27 + 1 would
// be 268435458 bytes, two over the limit of 2^28, and two items times 2^25 + 1 would be 67108866,
// two over 2^26. Empty operands pass with the largest count because their result is empty.
TEST(ArithSequences, HugeResultsAreRefusedBeforeAllocating) {
    expect_cases({
        {"text", mul, str("ab"), int_((int64_t{1} << 27) + 1), "Unsupported: a str beyond 268435456 bytes"},
        {"count first", mul, int_(INT64_MAX), str("a"), "Unsupported: a str beyond 268435456 bytes"},
        {"list", mul, list({int_(1), int_(2)}), int_(int64_t{1} << 25 | 1), "Unsupported: a list beyond 67108864 items"},
        {"empty text", mul, str(""), int_(INT64_MAX), "str:''"},
        {"empty list", mul, list({}), int_(INT64_MAX), "list:[]"},
    });
}

// Subtracting lists follows the set rule: the result is a Set, so duplicates and the List kind are
// both lost. [1, 2, 2] - [2] leaves {1}.
TEST(ArithSetRule, SubtractionOfListsAndSets) {
    expect_cases({
        {"{1, 2} - {2}", sub, set({int_(1), int_(2)}), set({int_(2)}), "set:{int:1}"},
        {"[1, 2, 2] - [2]", sub, list({int_(1), int_(2), int_(2)}), list({int_(2)}), "set:{int:1}"},
        {"dicts do not subtract", sub, dict({{str("a"), int_(1)}}), dict({{str("a"), int_(1)}}),
         "Type: unsupported operand for -"},
    });
}

TEST(ArithBounds, BigProductsAreRefused) {
    // 2,100,000 one bits; the square needs 4,200,000 bits, which is over the bound of 4,194,304.
    const mpz_class x = pow2(2100000) - 1;
    EXPECT_EQ(describe(mul(big(x), big(x))), "Unsupported: an integer beyond 64 bits");
    // 2^2097151 * 2^2097153 has 4,194,305 bits: one past the bound, found after the product.
    EXPECT_EQ(describe(mul(big(pow2(2097151)), big(pow2(2097153)))), "Unsupported: an integer beyond 64 bits");
    // 2^4194303 has exactly 4,194,304 bits and is the largest power of two that is allowed.
    auto fits = mul(big(pow2(2097151)), big(pow2(2097152)));
    ASSERT_TRUE(fits);
    EXPECT_EQ(fits->bigint(), pow2(4194303));
    EXPECT_EQ(describe(bounded_int_result(pow2(4194304))), "Unsupported: an integer beyond 64 bits");
    // The sign does not count towards the size, so the negative of the largest allowed power
    // passes as well.
    EXPECT_TRUE(bounded_int_result(pow2(4194303) * -1));
}

TEST(ArithBounds, FractionProductsAreRefused) {
    // 2^2100000 leaves remainder 1 when divided by 3, so the numerator leaves 2 and the fraction
    // cannot be reduced. The size of the numerator is therefore kept, and squaring it passes the
    // bound.
    const PyValue x = PyValue::from_ratio(BigRational::from_big(pow2(2100000) + 1, 3));
    EXPECT_EQ(describe(mul(x, x)), "Unsupported: an integer beyond 64 bits");
    // Dividing multiplies by the swapped fraction, so the large denominator of the divisor meets
    // the large numerator of x and the bound applies again.
    EXPECT_EQ(describe(truediv(x, PyValue::from_ratio(BigRational::from_big(5, pow2(2100000) + 3)))),
              "Unsupported: an integer beyond 64 bits");
    // Equal denominators add numerators only, so large sums stay possible.
    auto sum = add(x, x);
    // The sum is 2 * (2^2100000 + 1) / 3, only one bit longer in the numerator; multiplying the
    // denominators crosswise is not needed.
    ASSERT_TRUE(sum);
    EXPECT_EQ(sum->fraction().den(), 3);
}

TEST(ArithUnary, NegAndAbs) {
    using UnaryOp = Result<PyValue> (*)(const PyValue&);
    struct Case {
        const char* what;
        UnaryOp op;
        PyValue a;
        std::string expected;
    };
    // INT64_MIN has no positive counterpart in 64 bits, so neg and abs turn it into a BigInt,
    // while negating the BigInt 2^63 gives an Int. For complex numbers the modulus decides about
    // overflow, not the parts: 1e308 on both sides gives about 1.41e308 and fits, 1.5e308 on both
    // sides gives about 2.12e308 and does not.
    const Case cases[] = {
        {"-True", neg, boolean(true), "int:-1"},
        {"-False", neg, boolean(false), "int:0"},
        {"-(-2^63)", neg, int_(INT64_MIN), std::string("bigint:") + kTwo63Text},
        {"-(2^63)", neg, big(kTwo63), "int:-9223372036854775808"},
        {"-0.0", neg, float_(0.0), "float:-0"},
        {"-(1-2j)", neg, complex_(1, -2), "complex:(-1,2)"},
        {"-(1/2)", neg, frac(1, 2), "fraction:-1/2"},
        {"-'a'", neg, str("a"), "Type: unsupported operand for unary -"},
        {"-rational expr", neg, expr_ratio(1, 2), "expr:-1/2"},
        {"abs(True)", qo::abs, boolean(true), "int:1"},
        {"abs(-2^63)", qo::abs, int_(INT64_MIN), std::string("bigint:") + kTwo63Text},
        {"abs(-2^70)", qo::abs, big(-pow2(70)), "bigint:" + pow2(70).get_str()},
        {"abs(-0.0)", qo::abs, float_(-0.0), "float:0"},
        {"abs(3+4j)", qo::abs, complex_(3, 4), "float:5"},
        {"abs(1.5e308+1.5e308j)", qo::abs, complex_(1.5e308, 1.5e308), "Overflow"},
        {"abs(1e308+1e308j)", qo::abs, complex_(1e308, 1e308), "float:1.4142135623730951e+308"},
        {"abs(inf+nanj)", qo::abs, complex_(inf(), nan()), "float:inf"},
        {"abs(nan+1j)", qo::abs, complex_(nan(), 1), "float:nan"},
        {"abs(-1/2)", qo::abs, frac(-1, 2), "fraction:1/2"},
        {"abs('a')", qo::abs, str("a"), "Type: unsupported operand for abs"},
        {"abs(None)", qo::abs, none(), "Type: unsupported operand for abs"},
    };
    for (const auto& c : cases) EXPECT_EQ(describe(c.op(c.a)), c.expected) << c.what;
}

TEST(ArithUnary, NegFlipsTheSignOfNan) {
    auto r = neg(float_(nan()));
    ASSERT_TRUE(r);
    EXPECT_TRUE(std::isnan(r->as_float()));
    // NaN never equals itself and describe drops its sign, so the sign bits have to be compared
    // directly.
    EXPECT_NE(std::signbit(r->as_float()), std::signbit(nan()));
}

TEST(ArithUnary, PolyNegation) {
    Poly p;
    p.gen = "x";
    // Every coefficient changes sign, from [1, -2] to [-1, 2], while the generator name is kept.
    p.coeffs = {BigRational::from_int(1), BigRational::from_int(-2)};
    EXPECT_EQ(describe(neg(PyValue::from_poly(p))), "poly:x[-1,2]");
}

TEST(ArithComplexModulus, ExactAndScaledCases) {
    struct Case {
        double re, im, expected;
    };
    // Tiny enough that the squares would underflow to 0, but 3, 4 and 5 times 2^-1070 are still
    // exact doubles, since the smallest subnormal is 2^-1074.
    const double tiny = std::ldexp(1.0, -1070);
    // The squares would be near 2^2000, past the double range, although the modulus itself fits
    // easily.
    const double huge = std::ldexp(1.0, 1000);
    const Case cases[] = {
        {3, 4, 5},
        {-3, 4, 5},
        {0, 0, 0},
        {0, -2.5, 2.5},
        {1, 1, 1.4142135623730951},
        {3 * tiny, 4 * tiny, 5 * tiny},  // subnormal parts: scaled up first
        {3 * huge, 4 * huge, 5 * huge},
        {1e-320, 0, 1e-320},
        {1, 1e-20, 1},  // the smaller square is far below one ulp
    };
    // Exact equality on purpose: a result one ulp away is a failure.
    for (const auto& c : cases) EXPECT_EQ(complex_modulus(c.re, c.im), c.expected) << c.re << " " << c.im;
    // An infinite part decides the result even when the other part is NaN; with a finite other
    // part, NaN carries through.
    EXPECT_EQ(complex_modulus(nan(), -inf()), inf());
    EXPECT_TRUE(std::isnan(complex_modulus(nan(), 0)));
}

TEST(ArithComplexModulus, CorrectlyRoundedOnSamples) {
    // Expected values are the correctly rounded roots, worked out in 50-digit
    // decimal arithmetic. (1 + 2^-30)^2 carries bits far below one ulp; the
    // compensated sum keeps them.
    const double cases[][3] = {
        {1 + 0x1p-30, 1 - 0x1p-30, 1.4142135623730951},
        {0.1, 0.2, 0.223606797749979},
        {1e154, 3e153, 1.044030650891055e+154},
        {7.5e-300, 2e-300, 7.762087348130012e-300},
    };
    for (const auto& c : cases) EXPECT_EQ(complex_modulus(c[0], c[1]), c[2]) << c[0] << " " << c[1];
}

TEST(ArithInPlace, ListExtendedInPlace) {
    PyValue target = list({int_(1), int_(2)});
    // Shares the list object with target, so an in-place change must be visible through it.
    PyValue alias = target;
    // The list is extended by itself. The items to add must be those present at the start, so two
    // items become four even though the source grows along with the target.
    auto r = iadd(target, target);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->object(), target.object());
    EXPECT_EQ(describe(alias), "list:[int:1,int:2,int:1,int:2]");
    // In-place extension accepts a tuple, although add refuses the pair List and Tuple.
    ASSERT_TRUE(iadd(target, tuple({str("t")})));
    EXPECT_EQ(describe(alias), "list:[int:1,int:2,int:1,int:2,str:'t']");
}

TEST(ArithInPlace, OtherPairsGoToAdd) {
    PyValue target = list({int_(1)});
    // A Str is not taken apart into characters; the pair goes to add, which refuses it, and the
    // target must remain unchanged.
    EXPECT_EQ(describe(iadd(target, str("ab"))), "Type: unsupported operand for +");
    EXPECT_EQ(describe(target), "list:[int:1]");
    PyValue tup = tuple({int_(1)});
    auto joined = iadd(tup, tuple({int_(2)}));
    ASSERT_TRUE(joined);
    // Tuples are not extended in place: the result is a new object and the old tuple keeps its
    // single item.
    EXPECT_NE(joined->object(), tup.object());
    EXPECT_EQ(describe(tup), "tuple:(int:1)");
    EXPECT_EQ(describe(iadd(int_(2), float_(0.5))), "float:2.5");
}

// The work counter is per thread and never reset: each test restores the bound and flag.
class ArithWork : public ::testing::Test {
protected:
    // A low limit left behind would make later arithmetic on this thread fail, and raising the
    // limit does not clear the flag, so both are put back.
    void TearDown() override {
        set_work_limit(std::numeric_limits<uint64_t>::max());
        set_work_limit_hit(false);
    }
};

TEST_F(ArithWork, EachArithmeticOperatorCountsOneStep) {
    struct Case {
        const char* what;
        std::function<Result<PyValue>()> run;
        uint64_t steps;
    };
    // The operations are wrapped in lambdas so that they run between the two counter readings. A
    // step is counted even when the operation fails. Fraction with Float costs two, neg and abs
    // cost none, and iadd costs one only when it passes the pair on to add.
    const Case cases[] = {
        {"add", [] { return add(int_(1), int_(2)); }, 1},
        {"sub", [] { return sub(float_(1), int_(2)); }, 1},
        {"mul", [] { return mul(big(pow2(70)), int_(2)); }, 1},
        {"truediv", [] { return truediv(int_(1), int_(2)); }, 1},
        {"failing add still counts", [] { return add(str("a"), int_(1)); }, 1},
        {"failing truediv still counts", [] { return truediv(int_(1), int_(0)); }, 1},
        {"fraction with float counts twice", [] { return add(frac(1, 2), float_(0.25)); }, 2},
        {"neg", [] { return neg(int_(1)); }, 0},
        {"abs", [] { return qo::abs(int_(-1)); }, 0},
        {"iadd in place", [] { return iadd(list({}), list({int_(1)})); }, 0},
        {"iadd through add", [] { return iadd(int_(1), int_(1)); }, 1},
    };
    for (const auto& c : cases) {
        // Only the difference means anything, because earlier work on the thread is already in the
        // counter.
        const uint64_t before = work_steps();
        (void)c.run();
        EXPECT_EQ(work_steps() - before, c.steps) << c.what;
    }
}

TEST_F(ArithWork, LimitRefusesOperationsUntilRaised) {
    // Set relative to the current count, which leaves room for exactly three more operations.
    const uint64_t bound = work_steps() + 3;
    set_work_limit(bound);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(add(int_(1), int_(1)));
    EXPECT_EQ(describe(mul(int_(2), int_(3))), "Unsupported: work limit");
    // The refused operation is counted as well, so the counter goes one past the limit, and each
    // further attempt adds another.
    EXPECT_EQ(work_steps(), bound + 1);
    EXPECT_TRUE(work_limit_hit());
    // The refused step is checked before the operands: even a wrong pair says "work limit".
    EXPECT_EQ(describe(add(str("a"), int_(1))), "Unsupported: work limit");
    EXPECT_EQ(work_steps(), bound + 2);
    set_work_limit(std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(describe(truediv(int_(1), int_(2))), "float:0.5");
    // The flag records that the limit was hit at some point and stays set although operations
    // succeed again.
    EXPECT_TRUE(work_limit_hit());
}

}  // namespace
}  // namespace qo
