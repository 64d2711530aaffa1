// Tests of big rationals.
#include "qo/sym/big_rational.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <mpfr.h>

#include "sym/big_integer.h"

namespace qo {
namespace {

// Checks exact rationals, the integer helpers beside them and, at most length, rounding to double.
// Small tables hold results worked out by hand; the random tests draw from fixed seeds, so a
// failure repeats, and compare with mpfr_nearest, which rounds the same quotient by another route.
// Powers of two place inputs on ties and range ends, and powers of three give nudges that cannot
// land on a binary fraction. The one piece of outside state is MPFR's exponent range, which
// mpfr_nearest changes and puts back.
mpz_class pow2(unsigned long e) {
    mpz_class r;
    mpz_ui_pow_ui(r.get_mpz_t(), 2, e);
    return r;
}

// 1/3**e is never a finite binary fraction for e above 0, so adding it to a tie moves the value
// off the tie however small it is: 1/3**700 is about 2**-1110.
mpz_class pow3(unsigned long e) {
    mpz_class r;
    mpz_ui_pow_ui(r.get_mpz_t(), 3, e);
    return r;
}

BigRational ratio(const mpz_class& n, const mpz_class& d) { return BigRational::from_big(n, d); }

// == calls 0.0 and -0.0 equal, so results are compared as bit patterns to catch a lost sign after
// underflow.
uint64_t bits_of(double x) { return std::bit_cast<uint64_t>(x); }

// The correctly rounded double of q computed by MPFR, with the double's
// exponent range and subnormals emulated, as an independent oracle.
double mpfr_nearest(const mpq_class& q) {
    // The exponent range is MPFR state that outlives this call, so it is saved here and restored
    // before returning.
    const mpfr_exp_t old_emin = mpfr_get_emin();
    const mpfr_exp_t old_emax = mpfr_get_emax();
    mpfr_set_emin(-1073);  // smallest subnormal 2^-1074 = 0.1b * 2^-1073
    // MPFR significands lie in [1/2, 1), so the largest finite value under this bound is just
    // under 2**1024, which is DBL_MAX at 53 bits.
    mpfr_set_emax(1024);
    mpfr_t x;
    mpfr_init2(x, 53);
    int inexact = mpfr_set_q(x, q.get_mpq_t(), MPFR_RNDN);
    // The first rounding keeps 53 bits even where a subnormal has fewer. The second uses inexact,
    // the direction of the first, to tell a real tie from a value that was rounded onto one;
    // without it some subnormals would be rounded twice and come out wrong. After this x fits a
    // double and mpfr_get_d changes nothing.
    inexact = mpfr_subnormalize(x, inexact, MPFR_RNDN);
    const double d = mpfr_get_d(x, MPFR_RNDN);
    mpfr_clear(x);
    mpfr_set_emin(old_emin);
    mpfr_set_emax(old_emax);
    return d;
}

// ---------------------------------------------------------------- construction

TEST(BigRationalBuild, FromIntsReducesAndMovesTheSign) {
    struct Case {
        int64_t num;
        uint64_t den;
        const char* text;
    };
    // The last row takes both limits: -2**63 has no positive int64 counterpart, and the
    // denominator exceeds int64. It is already reduced, as 2**64 - 1 is odd.
    const Case cases[] = {
        {-1, 2, "-1/2"},
        {6, 4, "3/2"},
        {0, 5, "0"},
        {-8, 4, "-2"},
        {std::numeric_limits<int64_t>::min(), std::numeric_limits<uint64_t>::max(), "-9223372036854775808/18446744073709551615"},
    };
    for (const Case& c : cases) {
        const BigRational q = BigRational::from_ints(c.num, c.den);
        EXPECT_EQ(q.to_string(), c.text) << c.num << "/" << c.den;
        EXPECT_GT(sgn(q.den()), 0);
    }
    const BigRational zero = BigRational::from_ints(0, 5);
    EXPECT_TRUE(zero.is_zero());
    EXPECT_TRUE(zero.is_integer());
    EXPECT_EQ(zero.den(), 1);
}

TEST(BigRationalBuild, FromBigMovesANegativeDenominatorsSign) {
    const BigRational q = BigRational::from_big(6, -4);
    EXPECT_EQ(q.num(), -3);
    EXPECT_EQ(q.den(), 2);
    EXPECT_EQ(BigRational::from_big(-6, -4).to_string(), "3/2");
    EXPECT_TRUE(BigRational::from_big(-5, -5).is_one());
}

// ---------------------------------------------------------------- arithmetic

TEST(BigRationalArith, ResultsAreReducedWithPositiveDenominator) {
    const BigRational half = BigRational::from_ints(1, 2);
    const BigRational third = BigRational::from_ints(1, 3);
    EXPECT_EQ(BigRational::add(half, third).to_string(), "5/6");
    EXPECT_EQ(BigRational::sub(third, half).to_string(), "-1/6");
    EXPECT_EQ(BigRational::mul(BigRational::from_ints(2, 3), BigRational::from_ints(3, 4)).to_string(), "1/2");
    const BigRational quotient = BigRational::div(half, BigRational::from_ints(-1, 4));
    EXPECT_EQ(quotient.to_string(), "-2");
    EXPECT_TRUE(quotient.is_integer());
    const BigRational zero = BigRational::sub(half, half);
    EXPECT_TRUE(zero.is_zero());
    EXPECT_EQ(zero.den(), 1);
    EXPECT_EQ(BigRational::from_ints(-2, 3).reciprocal().to_string(), "-3/2");
    EXPECT_EQ(BigRational::from_ints(-2, 3).neg().to_string(), "2/3");
    EXPECT_EQ(BigRational::from_ints(-2, 3).abs().to_string(), "2/3");

    // The in-place operators must reduce too: 3/4 - 1/4 is 2/4, stored as 1/2, and 1/2 * 6 is 6/2,
    // stored as 3.
    BigRational acc = BigRational::from_ints(3, 4);
    acc -= BigRational::from_ints(1, 4);
    EXPECT_EQ(acc.to_string(), "1/2");
    acc *= BigRational::from_int(6);
    EXPECT_EQ(acc.to_string(), "3");
    EXPECT_TRUE(acc.is_integer());
}

TEST(BigRationalArith, TruncRoundsTowardZeroAndFloorDown) {
    struct Case {
        int64_t num;
        uint64_t den;
        int64_t trunc, floor;
    };
    // The two differ only for negative values that are not integers: -7/2 truncates to -3 but
    // floors to -4, and -1/3 gives 0 and -1.
    const Case cases[] = {{-7, 2, -3, -4}, {7, 2, 3, 3}, {-6, 3, -2, -2}, {0, 1, 0, 0}, {-1, 3, 0, -1}};
    for (const Case& c : cases) {
        const BigRational q = BigRational::from_ints(c.num, c.den);
        const BigRational t = BigRational::trunc(q);
        const BigRational f = BigRational::floor(q);
        EXPECT_EQ(t, BigRational::from_int(c.trunc)) << c.num << "/" << c.den;
        EXPECT_EQ(f, BigRational::from_int(c.floor)) << c.num << "/" << c.den;
        EXPECT_TRUE(t.is_integer());
    }
}

TEST(BigRationalArith, PowByRepeatedSquaring) {
    const BigRational two_thirds = BigRational::from_ints(2, 3);
    EXPECT_EQ(two_thirds.pow(0), BigRational::from_int(1));
    EXPECT_EQ(two_thirds.pow(3).to_string(), "8/27");
    EXPECT_EQ(BigRational::from_ints(-2, 3).pow(3).to_string(), "-8/27");
    EXPECT_EQ(BigRational::from_ints(-2, 3).pow(2).to_string(), "4/9");
    EXPECT_EQ(BigRational().pow(0), BigRational::from_int(1));
    // Bases that stay small answer at once even for the largest exponent.
    const uint64_t huge = std::numeric_limits<uint64_t>::max();
    // huge is 2**64 - 1, an odd number, so -1 keeps its sign here and loses it for huge - 1.
    EXPECT_EQ(BigRational::from_int(-1).pow(huge), BigRational::from_int(-1));
    EXPECT_EQ(BigRational::from_int(-1).pow(huge - 1), BigRational::from_int(1));
    EXPECT_EQ(BigRational::from_int(1).pow(huge), BigRational::from_int(1));
    EXPECT_TRUE(BigRational().pow(huge).is_zero());
    EXPECT_EQ(BigRational::from_int(2).pow(100), BigRational(pow2(100)));
}

TEST(BigRationalCompare, TotalOrderByValue) {
    const BigRational a = BigRational::from_ints(-1, 3);
    const BigRational b = BigRational::from_ints(-1, 4);
    EXPECT_EQ(compare(a, b), Ordering::Less);
    EXPECT_EQ(compare(b, a), Ordering::Greater);
    EXPECT_EQ(compare(BigRational::from_ints(2, 4), BigRational::from_ints(1, 2)), Ordering::Equal);
    // Differences far below a double's resolution still decide.
    const BigRational near_one = ratio(pow2(200) + 1, pow2(200));
    // Both sides round to 1.0 as doubles, so a comparison through to_double would call them equal.
    EXPECT_EQ(compare(near_one, BigRational::from_int(1)), Ordering::Greater);
}

// ---------------------------------------------------------------- integer helpers

TEST(BigRationalInteger, FloorDivmodTakesTheDivisorsSign) {
    struct Case {
        long a, b, q, r;
    };
    // Each row satisfies a = q*b + r with r zero or of b's sign: 7 = -4 * -2 - 1. Built-in
    // division would give -3 and 1 there.
    const Case cases[] = {{-7, 2, -4, 1}, {7, 2, 3, 1}, {7, -2, -4, -1}, {-7, -2, 3, -1}, {-8, 2, -4, 0}};
    for (const Case& c : cases) {
        mpz_class q, r;
        bigint_floor_divmod(c.a, c.b, q, r);
        EXPECT_EQ(q, c.q) << c.a << " // " << c.b;
        EXPECT_EQ(r, c.r) << c.a << " % " << c.b;
    }
}

TEST(BigRationalInteger, SixtyFourBitBoundaries) {
    const int64_t min = std::numeric_limits<int64_t>::min();
    const int64_t max = std::numeric_limits<int64_t>::max();
    EXPECT_EQ(bigint_to_i64(bigint_from_i64(min)), min);
    EXPECT_EQ(bigint_to_i64(bigint_from_i64(max)), max);
    EXPECT_FALSE(bigint_to_i64(bigint_from_i64(max) + 1).has_value());
    EXPECT_FALSE(bigint_to_i64(bigint_from_i64(min) - 1).has_value());
    EXPECT_EQ(bigint_from_u64(std::numeric_limits<uint64_t>::max()), pow2(64) - 1);
}

TEST(BigRationalInteger, BitLengthAndRoots) {
    EXPECT_EQ(bigint_bit_length(0), 0u);
    EXPECT_EQ(bigint_bit_length(1), 1u);
    EXPECT_EQ(bigint_bit_length(-8), 4u);
    EXPECT_EQ(bigint_bit_length(pow2(1000)), 1001u);

    EXPECT_EQ(bigint_root_floor(27, 3), 3);
    EXPECT_EQ(bigint_root_floor(26, 3), 2);
    EXPECT_EQ(bigint_root_floor(0, 5), 0);
    // 3**90 is 27**30, so the root is exactly 27, and one less must already drop to 26; an
    // estimate through doubles could miss that step.
    EXPECT_EQ(bigint_root_floor(pow3(90), 30), 27);
    EXPECT_EQ(bigint_root_floor(pow3(90) - 1, 30), 26);
    EXPECT_EQ(bigint_root_floor(12345, 4000000000u), 1);
    // Outside the defined domain GMP would abort; the helper answers 0 instead.
    EXPECT_EQ(bigint_root_floor(-8, 3), 0);
    EXPECT_EQ(bigint_root_floor(8, 0), 0);
}

// ---------------------------------------------------------------- integer to double

TEST(BigRationalToDouble, IntegerRoundsToNearestEven) {
    // From 2**53 to 2**54 doubles are 2 apart, so odd integers there are ties: 2**53 + 1 goes down
    // to 2**53, 2**53 + 3 up to 2**53 + 4.
    const mpz_class p53 = pow2(53);
    struct Case {
        mpz_class n;
        double expected;
    };
    const Case cases[] = {
        {p53 + 1, 9007199254740992.0},                        // tie: down to the even neighbour
        {p53 + 3, 9007199254740996.0},                        // tie: up to the even neighbour
        {(p53 + 1) * pow2(20) + 1, 9007199254740994.0 * 0x1p20},  // tie broken by a low bit
        {(p53 + 1) * pow2(20) - 1, 9007199254740992.0 * 0x1p20},
        {pow2(64) - 1, 0x1p64},                               // all ones round up to a power of two
        {-(p53 + 3), -9007199254740996.0},
        {pow2(1023), 0x1p1023},
        {pow2(1024) - pow2(971), DBL_MAX},
        {pow2(1024) - pow2(970) - 1, DBL_MAX},
        {pow2(1024) - pow2(970), HUGE_VAL},                   // halfway to 2^1024: ties to even is 2^1024
        {pow2(1024), HUGE_VAL},
        {-pow2(5000), -HUGE_VAL},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bits_of(bigint_to_double(c.n)), bits_of(c.expected)) << c.n.get_str(16);
        EXPECT_EQ(bits_of(BigRational(c.n).to_double()), bits_of(c.expected)) << c.n.get_str(16);
    }
}

TEST(BigRationalToDouble, IntegerMatchesOracleOnRandomValues) {
    std::mt19937_64 rng(20240611);
    gmp_randclass gmp_rng(gmp_randinit_default);
    gmp_rng.seed(7);
    for (int i = 0; i < 20000; ++i) {
        const unsigned long bits = 1 + rng() % 1030;
        mpz_class n = gmp_rng.get_z_bits(bits);
        // Bias half the cases towards ties: 53 kept bits, a one, then zeros
        // (sometimes with a last low bit set).
        if (i % 2 == 0 && bits > 60) {
            // Keeps the top 54 bits, sets the last of them and puts zeros back below. When the top
            // bit was drawn as 1 this is an exact tie; otherwise the value fits 53 bits and
            // converts exactly. More than 60 bits leaves at least 7 zeros, so adding 1 lands well
            // below the half bit and breaks the tie upward.
            n >>= (bits - 54);
            n |= 1;
            n <<= (bits - 54);
            if (rng() % 2 == 0) n += 1;
        }
        if (rng() % 2 == 0) n = -n;
        ASSERT_EQ(bits_of(bigint_to_double(n)), bits_of(mpfr_nearest(mpq_class(n)))) << n.get_str(16);
    }
}

// ---------------------------------------------------------------- rational to double

TEST(BigRationalToDouble, HalfwayAndSubnormalCases) {
    const mpz_class p53 = pow2(53);
    const mpz_class tiny_n = 1;
    const mpz_class tiny_d = pow3(700);  // far below any tie's resolution
    struct Case {
        const char* name;
        BigRational q;
        double expected;
    };
    // Just above 2**52 doubles are 1 apart, and (2**53 + 1)/2 is 2**52 + 0.5, a tie. Subnormals
    // are multiples of 2**-1074: 3/2**1075 is 1.5 of them and goes to 2, and (2**53 - 1)/2**1075
    // is 2**52 - 0.5 of them and goes to 2**52, the smallest normal. In the last row both parts
    // exceed a double, so converting them first would give infinity over infinity.
    const Case cases[] = {
        {"1/3", BigRational::from_ints(1, 3), 1.0 / 3.0},
        {"1/10", BigRational::from_ints(1, 10), 0.1},
        {"-2/3", BigRational::from_ints(-2, 3), -2.0 / 3.0},
        {"tie to even down", ratio(p53 + 1, 2), 0x1p52},
        {"tie to even up", ratio(p53 + 3, 2), 0x1p52 + 2.0},
        {"just above a tie",
         BigRational::add(ratio(p53 + 1, 2), ratio(tiny_n, tiny_d)), 0x1p52 + 1.0},
        {"just below a tie",
         BigRational::sub(ratio(p53 + 3, 2), ratio(tiny_n, tiny_d)), 0x1p52 + 1.0},
        {"smallest subnormal", ratio(1, pow2(1074)), 0x1p-1074},
        {"half the smallest subnormal", ratio(1, pow2(1075)), 0.0},
        {"above half the smallest subnormal",
         BigRational::add(ratio(1, pow2(1075)), ratio(tiny_n, tiny_d)), 0x1p-1074},
        {"three quarters of the smallest subnormal", ratio(3, pow2(1076)), 0x1p-1074},
        {"subnormal tie to even", ratio(3, pow2(1075)), 0x1p-1073},
        {"subnormal rounds up to the smallest normal", ratio(p53 - 1, pow2(1075)), 0x1p-1022},
        {"largest subnormal", ratio(pow2(52) - 1, pow2(1074)), 0x0.fffffffffffffp-1022},
        {"far below the range", ratio(1, pow2(5000)), 0.0},
        {"negative underflow keeps its sign", ratio(-1, pow2(5000)), -0.0},
        {"below the overflow midpoint", ratio((pow2(1024) - pow2(970)) * 3 - 1, 3), DBL_MAX},
        {"above the overflow midpoint", ratio((pow2(1024) - pow2(970)) * 3 + 1, 3), HUGE_VAL},
        {"far above the range", ratio(-pow2(5000), 7), -HUGE_VAL},
        {"huge over huge", ratio(pow2(3000) + 1, pow2(2999)), 2.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bits_of(c.q.to_double()), bits_of(c.expected)) << c.name;
    }
}

TEST(BigRationalToDouble, RationalMatchesOracleOnRandomValues) {
    std::mt19937_64 rng(99);
    gmp_randclass gmp_rng(gmp_randinit_default);
    gmp_rng.seed(11);
    for (int i = 0; i < 20000; ++i) {
        // Sizes spread the quotient over normal, subnormal, underflow and overflow.
        const mpz_class n = gmp_rng.get_z_bits(1 + rng() % 1200) + 1;
        // Adding 1 keeps the denominator from being zero.
        const mpz_class d = gmp_rng.get_z_bits(1 + rng() % 1200) + 1;
        BigRational q = ratio(rng() % 2 == 0 ? n : mpz_class(-n), d);
        ASSERT_EQ(bits_of(q.to_double()), bits_of(mpfr_nearest(q.raw()))) << q.to_string();
    }
}

TEST(BigRationalToDouble, NearTiesMatchOracle) {
    // Exact midpoints between neighbouring doubles, across the normal and
    // subnormal ranges, nudged by amounts far smaller than an ulp.
    std::mt19937_64 rng(5);
    // About 2**-1268, far less than half the smallest gap between doubles, 2**-1075, so a nudged
    // midpoint stays between its two neighbours.
    const BigRational nudge = ratio(1, pow3(800));
    for (int i = 0; i < 20000; ++i) {
        // The modulus is the bit pattern of DBL_MAX, so x is finite, not negative and below
        // DBL_MAX, and its upper neighbour is finite too; infinity has no rational value. Drawing
        // bit patterns spreads x over all exponents, subnormals included.
        const double x = std::bit_cast<double>(rng() % 0x7fefffffffffffffULL);
        const mpq_class lo(x);
        const mpq_class hi(std::nextafter(x, HUGE_VAL));
        const BigRational mid(mpq_class((lo + hi) / 2));
        // The midpoint must go to the even neighbour, the raised one to hi and the lowered one to
        // lo.
        for (const BigRational& q : {mid, BigRational::add(mid, nudge), BigRational::sub(mid, nudge)}) {
            ASSERT_EQ(bits_of(q.to_double()), bits_of(mpfr_nearest(q.raw()))) << q.to_string();
            ASSERT_EQ(bits_of(q.neg().to_double()), bits_of(mpfr_nearest(q.neg().raw()))) << q.to_string();
        }
    }
}

}  // namespace
}  // namespace qo
