// Tests of the sampling budget.
#include "figures/sample_budget.h"

#include <gtest/gtest.h>

#include "figure_fixture.h"

namespace qo {
namespace {

// These tests pin how a sampling budget is sized, charged and refused. A budget starts without a
// unit of work; the first solve, or a seeding from cached work, sets that unit, and later solves
// run under a limit derived from it. Refusals come from a spent point cap or from the clock. The
// shared RunnerCalls object lets a test set the work a solve reports and see whether the runner
// ran.
class SampleBudgetTest : public ::testing::Test {
protected:
    std::shared_ptr<test::RunnerCalls> calls = std::make_shared<test::RunnerCalls>();
    Pack pack = test::load_figures_pack(calls);
    std::vector<NamedInput> inputs = test::named(R"({"x": 2})");

    SampleBudget budget(std::optional<uint64_t> points, std::optional<double> ms = std::nullopt, bool clock = false) {
        return make_sample_budget(pack, "fg_power", std::nullopt, points, ms, clock);
    }
};

TEST_F(SampleBudgetTest, PointCap) {
    // Requests are clamped to 1..400, so 0 gives 1 and 1000 gives 400. Without a request the clock
    // flag decides between 400 and 120.
    const std::tuple<std::optional<uint64_t>, bool, uint64_t> cases[] = {
        {0, true, 1}, {1000, true, 400}, {std::nullopt, true, 400}, {std::nullopt, false, 120}, {30, false, 30}};
    for (auto [points, clock, cap] : cases) EXPECT_EQ(budget(points, std::nullopt, clock).cap, cap);
}

TEST_F(SampleBudgetTest, FirstSolveSetsTheUnitAndLaterOnesAreLimited) {
    SampleBudget b = budget(3);
    ASSERT_TRUE(solve_sample(b, inputs));
    EXPECT_EQ(b.unit, sample_min_unit);  // the runner counts no work: raised to 2000
    EXPECT_EQ(b.work_used, sample_min_unit);
    EXPECT_EQ(b.limited_solves, 0u);
    EXPECT_EQ(sample_allowance(b), 9000u);
    EXPECT_EQ(samples_left(b), 2u);
    calls->work_per_call = 5000;  // dearer than 1.5 units: stopped by the limit
    EXPECT_FALSE(solve_sample(b, inputs));
    EXPECT_TRUE(b.limit_hit);
    EXPECT_EQ(b.samples, 2u);
    EXPECT_EQ(b.limited_solves, 1u);
    // The stopped solve got past 1.5 * 2000 = 3000, and that work is still charged on top of the
    // first 2000.
    EXPECT_GT(b.total_work, 3000u);
    EXPECT_EQ(b.work_used, sample_min_unit + b.total_work);
    calls->work_per_call = 0;
    ASSERT_TRUE(solve_sample(b, inputs));
    EXPECT_FALSE(b.limit_hit);
    // The cap of 3 is spent: a refusal changes nothing.
    const uint64_t used = b.work_used;
    EXPECT_FALSE(can_sample(b));
    EXPECT_FALSE(solve_sample(b, inputs));
    EXPECT_EQ(b.samples, 3u);
    EXPECT_EQ(b.work_used, used);
    // The limit set for a solve must be lifted afterwards, or it would also stop unrelated solves.
    EXPECT_EQ(work_limit(), UINT64_MAX);
}

TEST_F(SampleBudgetTest, FailedSolvesCountAndMeasuredTimeLiftsTheCount) {
    SampleBudget b = budget(5);
    EXPECT_FALSE(solve_sample(b, test::named(R"({"x": "not a number"})")));
    EXPECT_EQ(b.samples, 1u);
    SampleBudget timed = budget(5, 10.0);
    seed_from_cache(timed, 100);
    EXPECT_EQ(timed.unit, sample_min_unit);
    EXPECT_EQ(sample_count_limit(timed), 5u);
    seed_from_cache(timed, 20000);
    EXPECT_EQ(sample_count_limit(timed), 400u);
    EXPECT_EQ(sample_allowance(timed), 45u * 20000u);
}

TEST_F(SampleBudgetTest, ClockRefusesAfter250Milliseconds) {
    SampleBudget b = budget(std::nullopt, std::nullopt, true);
    // Moving the start back passes the 250 ms mark without sleeping.
    b.start -= std::chrono::milliseconds(300);
    EXPECT_FALSE(can_sample(b));
    EXPECT_EQ(samples_left(b), 0u);
    EXPECT_FALSE(solve_sample(b, inputs));
    EXPECT_EQ(b.samples, 0u);
    restart_clock(b);
    EXPECT_TRUE(can_sample(b));
    // The refusal comes before the solve, so the runner was not called.
    EXPECT_EQ(calls->count, 0);
}

}  // namespace
}  // namespace qo
