// The decision grid's size follows what the sampling budget still admits:
// side k from the samples left, k - 1 sweep points per axis plus the user's
// value unless a point already falls on it (as the middle of an odd count).
#include "figures/live_kinds.h"

#include <gtest/gtest.h>

#include "qo/core/solve.h"
#include "figure_fixture.h"

namespace qo {
namespace {

VariedInput varied(const char* name, const char* label, double value) {
    VariedInput v;
    v.name = name;
    v.label = label;
    v.value = value;
    return v;
}

TEST(DecisionFigure, GridSideFollowsTheSamplesLeft) {
    auto calls = std::make_shared<test::RunnerCalls>();
    const Pack pack = test::load_figures_pack(calls);
    const std::vector<NamedInput> inputs = test::named(R"({"x": 1.03, "y": 0.97})");
    const SolveResult solved = solve(pack, "fg_decide", inputs);
    ASSERT_EQ(solved.outcome, Outcome::Solved);
    auto context = build_figure_context(pack, "fg_decide", inputs, solved);
    ASSERT_TRUE(context.has_value());
    context->inputs = inputs;
    VariedInput x = varied("x", "Base value", 1.03);
    x.text_output = "verdict";
    const VariedInput y = varied("y", "Other value", 0.97);

    struct Row {
        uint64_t points;
        const char* grid;  // none: no figure
    };
    for (const Row& c : {Row{24, nullptr}, Row{25, " 5 x 5 combinations"}, Row{201, " 9 x 9 combinations"},
                         Row{202, " 11 x 11 combinations"}}) {
        SCOPED_TRACE(c.points);
        SampleBudget budget = make_sample_budget(pack, "fg_decide", std::nullopt, c.points, std::nullopt, false);
        ASSERT_EQ(samples_left(budget), c.points);
        const auto draft = decision_figure(budget, *context, x, y);
        if (c.grid == nullptr) {
            EXPECT_FALSE(draft.has_value());
            continue;
        }
        ASSERT_TRUE(draft.has_value());
        EXPECT_NE(draft->caption.find(c.grid), std::string::npos) << draft->caption;
        EXPECT_NE(draft->body.find(">yes</text>"), std::string::npos);
        EXPECT_NE(draft->body.find(">no</text>"), std::string::npos);
    }
}

}  // namespace
}  // namespace qo
