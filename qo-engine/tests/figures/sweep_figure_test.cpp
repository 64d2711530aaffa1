// Tests of sweep figures.
#include "figures/sweep_figure.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "qo/core/solve.h"
#include "figure_fixture.h"

namespace qo {
namespace {

// Sweeps of one input are sampled and drawn here against a small test pack. Each test first solves
// the user's own inputs and builds a context from that result, then describes the varied input and
// hands both to the sweep with a budget. The budget is used up by sampling, so each sweep gets a
// new one. The user's own point comes from the existing result and takes nothing from the budget,
// which is why the answer counts below are one higher than the solves.
class SweepFigureTest : public ::testing::Test {
protected:
    std::shared_ptr<test::RunnerCalls> calls = std::make_shared<test::RunnerCalls>();
    Pack pack = test::load_figures_pack(calls);

    struct Setup {
        std::vector<NamedInput> inputs;
        SolveResult solved;
        FigureContext context;
    };

    // ASSERT macros need a void function, so failures are only recorded here and the function goes
    // on; hence the test of context before it is moved from.
    Setup setup(std::string_view key, std::string_view inputs_text) {
        Setup s{test::named(inputs_text), {}, {}};
        s.solved = solve(pack, key, s.inputs);
        EXPECT_EQ(s.solved.outcome, Outcome::Solved);
        auto context = build_figure_context(pack, key, s.inputs, s.solved);
        EXPECT_TRUE(context.has_value());
        if (context) s.context = std::move(*context);
        s.context.inputs = s.inputs;
        return s;
    }

    // The value must equal the x of the inputs given to setup, because the sweep takes the user's
    // solved result as its sample at that value.
    static VariedInput varied_x(double value) {
        VariedInput v;
        v.name = "x";
        v.label = "Base value";
        v.value = value;
        v.outputs = {{"y", std::nullopt}};
        return v;
    }
};

TEST_F(SweepFigureTest, OutwardProbingKeepsToTheBoundsAndStopsAtSixteenAnswers) {
    // From 10 the probing goes both ways; the low side ends at the bound 8, and the high side goes
    // on until 16 values have answered, which is 8 to 23. The cap of 400 is far off, so it is not
    // what ends the probing.
    Setup s = setup("fg_power", R"({"x": 10, "n": 1})");
    VariedInput v = varied_x(10);
    v.integer = true;
    v.probing = true;
    v.lower = 8;
    SampleBudget budget = make_sample_budget(pack, "fg_power", std::nullopt, 400, std::nullopt, false);
    const SweepSamples got = collect_sweep_samples(budget, s.context, v, 9);
    std::vector<double> xs;
    for (const SweepSample& sample : got.samples) xs.push_back(sample.x);
    std::vector<double> want = {8, 9, 10, 11, 12};
    for (double x = 13; want.size() < 16; ++x) want.push_back(x);
    EXPECT_EQ(xs, want);
    EXPECT_EQ(budget.samples, 15u);  // the user's own sample costs no solve
}

TEST_F(SweepFigureTest, RefinesInsideTheAnsweredStretchAndCountsTheGaps) {
    Setup s = setup("fg_window", R"({"x": 1.2})");
    VariedInput v = varied_x(1.2);
    v.text_output = "side";
    SampleBudget budget = make_sample_budget(pack, "fg_window", std::nullopt, 400, std::nullopt, false);
    const SweepSamples got = collect_sweep_samples(budget, s.context, v, 20);
    // Twenty values over a width of 1.8 lie about 0.095 apart, so the first pass puts only five or
    // six in a stretch 0.5 wide. More than 10 answers therefore need the refinement.
    std::size_t answered = 0;
    for (const SweepSample& sample : got.samples) answered += sample.answered() ? 1 : 0;
    // 20 values over 0.3..2.1 answer only near 1..1.5; the refinement adds
    // up to 24 values between the no-answer neighbours of that stretch.
    EXPECT_GT(answered, 10u);
    // Refined values are solved after the first pass but must end up in order of x.
    EXPECT_TRUE(std::is_sorted(got.samples.begin(), got.samples.end(),
                               [](const SweepSample& a, const SweepSample& b) { return a.x < b.x; }));

    SampleBudget again = make_sample_budget(pack, "fg_window", std::nullopt, 400, std::nullopt, false);
    auto draft = sweep_figure(again, s.context, v, 20);
    ASSERT_TRUE(draft.has_value());
    EXPECT_EQ(draft->title, "The value inside the window as base value varies");
    EXPECT_NE(draft->caption.find(" Marked: your x = 1.2 gives y = 1.2."), std::string::npos);
    EXPECT_TRUE(draft->caption.ends_with(" Shaded by side of the middle: low, high.")) << draft->caption;
    EXPECT_NE(draft->body.find("class=\"qop-s2\""), std::string::npos);
}

TEST_F(SweepFigureTest, TooFewAnswersOrAFlatAnswerDrawNothing) {
    // With 400 samples allowed, only the unchanging answer can keep this figure from being drawn.
    Setup flat = setup("fg_flat", R"({"x": 2})");
    SampleBudget budget = make_sample_budget(pack, "fg_flat", std::nullopt, 400, std::nullopt, false);
    EXPECT_FALSE(sweep_figure(budget, flat.context, varied_x(2), 9).has_value());
    Setup power = setup("fg_power", R"({"x": 2})");
    SampleBudget two = make_sample_budget(pack, "fg_power", std::nullopt, 1, std::nullopt, false);
    EXPECT_FALSE(sweep_figure(two, power.context, varied_x(2), 9).has_value());  // one solve and the user's point
    Setup three = setup("fg_power", R"({"x": 3})");
    VariedInput stepped = varied_x(3);
    // The step is what separates this case from the one above: both have one solve plus the user's
    // point.
    stepped.step = 1;
    SampleBudget one_more = make_sample_budget(pack, "fg_power", std::nullopt, 1, std::nullopt, false);
    auto draft = sweep_figure(one_more, three.context, stepped, 9);
    ASSERT_TRUE(draft.has_value());  // a stepped input draws from two answers
    EXPECT_NE(draft->caption.find("(2 solutions)"), std::string::npos);
}

}  // namespace
}  // namespace qo
