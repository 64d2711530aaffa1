// Tests of sweep ranges, values and sample order.
#include "figures/sweep_points.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qo {
namespace {

// Sweeping needs a range around the user's value, the values to try in it, an order to solve them
// in and names to show, and these are checked here one by one. The tests start from a plain input
// and set a single trait or two, such as a step, a bound or a matrix element, so each expected
// result shows the rule for that trait.
VariedInput input(double value) {
    VariedInput v;
    v.name = "k";
    v.label = "Rate constant (1/s)";
    v.value = value;
    return v;
}

TEST(SweepRange, RulesAndBounds) {
    struct Case {
        VariedInput in;
        double lo, hi;
    };
    VariedInput plain = input(4);
    VariedInput bounded = input(4);
    bounded.lower = 2;
    VariedInput zero = input(0);
    VariedInput sym = input(0);
    sym.symmetric = true;
    VariedInput int0 = input(0);
    int0.integer = true;
    VariedInput int12 = input(12);
    int12.integer = true;
    VariedInput capped = input(5);
    capped.upper = 1;
    VariedInput capped_int = capped;
    capped_int.integer = true;
    VariedInput stepped = input(1);
    stepped.step = 0.5;
    VariedInput logged = input(2);
    logged.logarithmic = true;
    // A plain 4 spans a quarter to seven quarters of itself, 1 to 7, and a lower bound of 2 moves
    // only the low end. A step of 0.5 gives eight steps each way from 1, and a logarithmic 2 runs
    // from a tenth to ten times itself. The capped 5 has its upper bound 1 below its low end 1.25,
    // and gets a range one wide instead of an empty one.
    const Case cases[] = {
        {plain, 1, 7}, {bounded, 2, 7}, {zero, -1, 1}, {sym, -3, 3}, {int0, 0, 4},
        {int12, -8, 32}, {capped, 1.25, 2.25}, {capped_int, 5 - 4, 5}, {stepped, -3, 5}, {logged, 0.2, 20},
    };
    for (const Case& c : cases) {
        const auto [lo, hi] = sweep_range(c.in);
        EXPECT_DOUBLE_EQ(lo, c.lo) << c.in.value;
        EXPECT_DOUBLE_EQ(hi, c.hi) << c.in.value;
    }
}

TEST(SweepValues, CasesAlwaysHoldTheUsersValue) {
    VariedInput stepped = input(1);
    stepped.step = 0.5;
    EXPECT_EQ(sweep_values(stepped, 4), (std::vector<double>{0, 0.5, 1, 1.5, 2}));
    VariedInput integer = input(3);
    integer.integer = true;
    EXPECT_EQ(sweep_values(integer, 5), (std::vector<double>{0, 2, 3, 4, 6}));
    VariedInput linear = input(4);
    EXPECT_EQ(sweep_values(linear, 3), (std::vector<double>{1, 4, 7}));
    // Two values would be just the ends 1 and 7, so the user's 4 is added as a third.
    EXPECT_EQ(sweep_values(linear, 2), (std::vector<double>{1, 4, 7}));
    VariedInput listed = input(2);
    std::vector<double> many;
    for (int i = 0; i < 70; ++i) many.push_back(i == 5 ? std::nan("") : 100 + i);
    listed.explicit_values = many;
    const std::vector<double> got = sweep_values(listed, 3);
    // The NaN is dropped without using up a place, 64 of the remaining 69 are kept, and the user's
    // missing 2 is put in front.
    ASSERT_EQ(got.size(), 65u);
    EXPECT_EQ(got.front(), 2);
    VariedInput holds = input(3);
    holds.explicit_values = std::vector<double>{5, 3, 1};
    // A list that already holds the user's value keeps its own order and gains nothing.
    EXPECT_EQ(sweep_values(holds, 3), (std::vector<double>{5, 3, 1}));
}

TEST(SampleOrder, EndsThenMidpoints) {
    EXPECT_EQ(sample_order(0), std::vector<std::size_t>{});
    EXPECT_EQ(sample_order(1), (std::vector<std::size_t>{0}));
    EXPECT_EQ(sample_order(2), (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(sample_order(3), (std::vector<std::size_t>{0, 2, 1}));
    EXPECT_EQ(sample_order(5), (std::vector<std::size_t>{0, 4, 2, 1, 3}));
    // Each round halves the gaps, so sampling that stops early still covers the whole range.
    EXPECT_EQ(sample_order(9), (std::vector<std::size_t>{0, 8, 4, 2, 6, 1, 3, 5, 7}));
}

TEST(SweepNames, InputEntryMatrixAndText) {
    VariedInput v = input(1);
    EXPECT_EQ(varied_input_name(v), "k");
    EXPECT_EQ(sweep_x_label(v), "Rate constant");
    v.unit = "mM";
    EXPECT_EQ(sweep_x_label(v), "Rate constant (mM)");
    v.element = VariedElement{2, {}, false, 0};
    EXPECT_EQ(varied_input_name(v), "k[3]");
    // Index 5 is zero-based and row by row: with 3 columns, 5 / 3 = 1 and 5 % 3 = 2, shown from
    // one as [2,3].
    v.element = VariedElement{5, {}, true, 3};
    EXPECT_EQ(varied_input_name(v), "k[2,3]");
    v.element = std::nullopt;
    v.number_template = NumberTemplate{"A-B 4", 4, 5};
    EXPECT_EQ(varied_input_name(v), "the number in k");
}

}  // namespace
}  // namespace qo
