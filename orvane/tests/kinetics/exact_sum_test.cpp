// exact_sum against the runtime's math_fsum: same bits, same errors.
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "kinetics/kinetics_test_support.h"
#include "procedures/kinetics/exact_sum.h"
#include "qo/py/builtins.h"

namespace {

using namespace kinetics_test;

// Requires the same outcome kind first, then the same error or the same value. The expected side
// is computed by the runtime at each call, so the cases need no written results.
void expect_same_as_fsum(const std::vector<double>& items) {
    const PyResult want = qo::math_fsum(floats(items));
    const qo::Result<double> got = orvane::exact_sum(items);
    // This must hold before either side is read: past it, both have a value or both have an error.
    ASSERT_EQ(got.has_value(), want.has_value());
    if (!got) {
        EXPECT_EQ(got.error(), want.error());
        return;
    }
    const double w = want->as_float();
    // NaN compares unequal to itself, so it needs its own branch.
    if (std::isnan(w)) {
        EXPECT_TRUE(std::isnan(*got));
    } else {
        // 0.0 and -0.0 compare equal; only the sign bit tells them apart.
        EXPECT_EQ(std::signbit(*got), std::signbit(w));
        EXPECT_EQ(*got, w);
    }
}

TEST(KineticsExactSum, SpecialCases) {
    const double infinity = std::numeric_limits<double>::infinity();
    const double big = std::numeric_limits<double>::max();
    const double tiny = std::numeric_limits<double>::denorm_min();
    // 2^-53 is half the gap above 1.0, so 1 + 2^-53 ties to 1.0, while a further 2^-106 pushes it
    // up to 1 + 2^-52. Likewise 2^970 is half the gap above the largest double, the point where
    // rounding reaches infinity.
    const std::vector<std::vector<double>> cases = {
        {}, {-0.0}, {0.0, -0.0}, {-0.0, -0.0}, {1.0, -1.0}, {0.1, 0.2, 0.3, -0.6},
        {infinity, 1.0}, {infinity, -infinity}, {-infinity, -infinity, 3.0}, {NAN, 1.0},
        {big, big}, {big, big, -big}, {tiny, tiny, -tiny}, {tiny, 0.5 * std::numeric_limits<double>::min()},
        // Half-way cases and the partials that break them.
        {1.0, 0x1p-53}, {1.0, 0x1p-53, 0x1p-106}, {1.0, 0x1p-53, -0x1p-106}, {1.0, -0x1p-54},
        {1.0, -0x1p-54, -0x1p-130}, {0x1p53, 1.0}, {0x1p53, 1.0, 0x1p-60}, {1e16, 1.0, -1e16},
        {big, 0x1p970}, {big, 0x1p970, -0x1p900},
    };
    for (const auto& items : cases) expect_same_as_fsum(items);
}

// Runs 3000 sums of 1 to 200 terms with a fixed seed, so failures repeat.
TEST(KineticsExactSum, RandomSums) {
    std::mt19937_64 rng(2024);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> exponent(-60, 60);
    for (int trial = 0; trial < 3000; ++trial) {
        const size_t n = 1 + trial % 200;
        std::vector<double> items;
        for (size_t i = 0; i < n; ++i) {
            double x = unit(rng);
            switch (trial % 4) {
                case 0: break;                                          // same sign, same scale
                case 1: x = (x - 0.5) * std::ldexp(1.0, exponent(rng)); break;  // wide, mixed signs
                // The terms are whole numbers from -512 to 512 times a power of two between 2^-15
                // and 2^15, so they carry few bits.
                case 2: x = std::ldexp(std::round(x * 1024) - 512, exponent(rng) / 4); break;  // exact ties
                default: x = (i % 2 ? -1 : 1) * (1.0 + x * 1e-12); break;        // cancellation
            }
            items.push_back(x);
        }
        expect_same_as_fsum(items);
    }
}

}  // namespace
