// Tests of big floats and their rounding.
#include "sym/bigfloat.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace qo {
namespace {

constexpr uint64_t kTop = uint64_t{1} << 63;

BigFloat finite(int sign, int32_t exponent, std::vector<uint64_t> mantissa) {
    BigFloat f;
    f.sign = sign;
    f.exponent = exponent;
    f.mantissa = std::move(mantissa);
    return f;
}

TEST(SymCoreBigFloat, ExactAndRoundedValues) {
    EXPECT_EQ(bigfloat_to_f64(finite(1, 1, {kTop})), 1.0);
    EXPECT_EQ(bigfloat_to_f64(finite(-1, 2, {kTop | (kTop >> 1)})), -3.0);
    // 1/3 at 128 bits: 0.0101... = 0.10101... * 2**-1.
    EXPECT_EQ(bigfloat_to_f64(finite(1, -1, {0xAAAAAAAAAAAAAAAAull, 0xAAAAAAAAAAAAAAAAull})), 0.3333333333333333);
    EXPECT_EQ(bigfloat_to_f64(finite(1, 1, {})), 0.0);
    EXPECT_FALSE(std::signbit(bigfloat_to_f64(finite(-1, 5, {0, 0}))));
}

TEST(SymCoreBigFloat, TiesGoToEven) {
    const uint64_t one = kTop;  // 1.0 with exponent 1
    const uint64_t half_ulp = uint64_t{1} << 10;
    // 1 + 2**-53 is halfway between 1 and 1 + 2**-52: even is 1.
    EXPECT_EQ(bigfloat_to_f64(finite(1, 1, {one | half_ulp})), 1.0);
    // Any lower bit, in this word or a lower word, rounds up.
    EXPECT_EQ(bigfloat_to_f64(finite(1, 1, {one | half_ulp | 1})), 1.0 + 0x1p-52);
    EXPECT_EQ(bigfloat_to_f64(finite(1, 1, {1, one | half_ulp})), 1.0 + 0x1p-52);
    // From an odd last bit the tie goes up.
    EXPECT_EQ(bigfloat_to_f64(finite(1, 1, {one | (half_ulp << 1) | half_ulp})), 1.0 + 0x1p-51);
    // 53 ones and a set guard bit round up to the next power of two.
    EXPECT_EQ(bigfloat_to_f64(finite(1, 1, {~uint64_t{0} << 10})), 2.0);
}

TEST(SymCoreBigFloat, RangeEnds) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(bigfloat_to_f64(finite(1, 2000, {kTop})), inf);
    EXPECT_EQ(bigfloat_to_f64(finite(-1, 2000, {kTop})), -inf);
    EXPECT_EQ(bigfloat_to_f64(finite(1, 1024, {kTop})), 0x1p1023);
    EXPECT_EQ(bigfloat_to_f64(finite(1, 1025, {kTop})), inf);
    EXPECT_EQ(bigfloat_to_f64(finite(1, -1073, {kTop})), 0x1p-1074);      // smallest subnormal
    EXPECT_EQ(bigfloat_to_f64(finite(1, -1021, {kTop})), 0x1p-1022);      // smallest normal
    EXPECT_EQ(bigfloat_to_f64(finite(1, -1021, {kTop | (kTop >> 1)})), 0x1.8p-1022);
    EXPECT_EQ(bigfloat_to_f64(finite(1, -3000, {kTop})), 0.0);
    EXPECT_EQ(bigfloat_to_f64(finite(1, INT32_MIN, {kTop})), 0.0);
    EXPECT_EQ(bigfloat_to_f64(finite(1, INT32_MAX, {kTop})), inf);
}

TEST(SymCoreBigFloat, SpecialStates) {
    BigFloat f;
    f.state = BigFloat::State::NaN;
    EXPECT_TRUE(std::isnan(bigfloat_to_f64(f)));
    f.state = BigFloat::State::Infinity;
    f.sign = 1;
    EXPECT_EQ(bigfloat_to_f64(f), std::numeric_limits<double>::infinity());
    f.sign = -1;
    EXPECT_EQ(bigfloat_to_f64(f), -std::numeric_limits<double>::infinity());
    f.sign = 0;
    EXPECT_TRUE(std::isnan(bigfloat_to_f64(f)));
}

}  // namespace
}  // namespace qo
