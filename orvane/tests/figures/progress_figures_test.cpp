// The progress-curve figures on the solved model, with their re-runs counted
// against the request's limit.
#include <gtest/gtest.h>

#include "figures/figure_test_support.h"
#include "figures/kinetics_builders.h"

namespace orvane::figures {
namespace {

using test::contains;
using test::count_of;
using test::ModelRequest;

// The time is passed as text and becomes a bare JSON number, so it has to be a valid number
// literal.
std::string progress_inputs(const char* t) {
    return std::string(R"({"S0": 10, "Vmax": 1, "Km": 2, "t": )") + t + "}";
}

// The 282 runs are 101 times for the curve, 1 for the half time and 3 * 60 for the family's three
// starts. A change to any of these sample counts changes this total and the limits used in the
// tests below.
TEST(ProgressFigures, WorkedExampleUsesItsTwoHundredAndEightyTwoReRuns) {
    ModelRequest model("bio_michaelis_menten_progress", progress_inputs("5"));
    const std::vector<qo::Figure> figures = build_figures(model.request);
    // Stopping here on a mismatch protects the indexing of figures[0] and figures[1] further down.
    ASSERT_EQ(test::slugs_of(figures), (std::vector<std::string>{"bio-michaelis-menten-progress-kinetics",
                                                                 "bio-michaelis-menten-progress-kinetics-2"}));
    EXPECT_EQ(model.request.solves_used, 282u);

    const qo::Figure& curve = figures[0];
    EXPECT_EQ(curve.title, "Enzyme progress curve: substrate and product over time");
    EXPECT_TRUE(contains(curve.caption, "Substrate and product over time for an enzyme reaction with S0 = 10, Vmax = 1 "
                                        "and Km = 2 (integrated Michaelis-Menten law), computed by the model at 101 "
                                        "times; half the substrate is converted at t = "))
        << curve.caption;
    EXPECT_TRUE(contains(curve.caption, " (the model's time capability). Marked: t = 5, S = ")) << curve.caption;
    for (const char* part : {">S0 = 10, Vmax = 1, Km = 2<", ">substrate S<", ">product P<", ">half converted at t = ",
                             "<circle class=\"qop-m\""})
        EXPECT_TRUE(contains(curve.svg, part)) << part;

    // The family takes Vmax and Km from the request but not S0 = 10: its starts are 0.2, 2 and 20
    // times Km = 2. It has no ring, because the requested time belongs to the single curve.
    const qo::Figure& family = figures[1];
    EXPECT_EQ(family.title, "Progress curves from below to far above Km");
    EXPECT_TRUE(contains(family.caption, "for an enzyme with Vmax = 1 and Km = 2 starting from S0 = 0.4, 4 and 40 (a "
                                         "fifth, twice and twenty times Km)"))
        << family.caption;
    for (const char* part : {">S0 = 0.4<", ">S0 = 4<", ">S0 = 40<", ">substrate left S/S0<"})
        EXPECT_TRUE(contains(family.svg, part)) << part;
    EXPECT_FALSE(contains(family.svg, "<circle class=\"qop-m\""));
}

// The label for t = 0 ends in a closing bracket and so fixes S at exactly 10. For t = 100 the
// substrate left is tiny, around 3e-19 by the integrated law, and the test checks just the start
// of the label.
TEST(ProgressFigures, RingFollowsTheRequestedTime) {
    struct Case {
        const char* t;
        const char* label;
    };
    // Far beyond full conversion the axis reaches 1.1 t and the ring sits on
    // the flat tail; at t = 0 it sits on the start.
    for (const Case& c : {Case{"100", ">t = 100, S = "}, Case{"0", ">t = 0, S = 10<"}}) {
        ModelRequest model("bio_michaelis_menten_progress", progress_inputs(c.t));
        ASSERT_EQ(model.solved.outcome, qo::Outcome::Solved) << c.t;
        const std::optional<qo::Figure> figure = progress_curve_figure(model.request);
        ASSERT_TRUE(figure) << c.t;
        EXPECT_TRUE(contains(figure->svg, c.label)) << c.t;
        EXPECT_EQ(count_of(figure->svg, "<circle class=\"qop-m\""), 1u) << c.t;
    }
}

TEST(ProgressFigures, RefusedHalfTimeDropsOnlyTheLineAndTheNote) {
    ModelRequest model("bio_michaelis_menten_progress", progress_inputs("5"));
    // The curve's 101 times use up the whole budget, so the half time would be run 102 and is
    // refused. The caption then goes straight from the number of times to the marked point.
    model.request.solve_limit = 101;
    const std::vector<qo::Figure> figures = build_figures(model.request);
    // Nothing is left for the family either.
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_TRUE(contains(figures[0].caption, "computed by the model at 101 times. Marked: t = 5")) << figures[0].caption;
    EXPECT_FALSE(contains(figures[0].svg, "half converted"));
}

// A figure may be drawn from part of its runs, but it needs more than one solved time or start.
TEST(ProgressFigures, TooFewSolvedTimesOrStartsGiveNoFigure) {
    struct Case {
        const char* name;
        std::uint32_t limit;
        bool curve, family;
        std::size_t curves;
    };
    // One family start takes 60 runs, so 120 pays for two curves and 60 for one, which is too few
    // for a family. The same 60 runs still give the single curve enough of its 101 times.
    const Case cases[] = {
        {"one time left", 1, false, false, 0},
        {"the last start refused", 120, true, true, 2},
        {"one start only", 60, true, false, 0},
    };
    for (const Case& c : cases) {
        // Each builder gets its own request, because runs are counted per request and the first
        // builder would otherwise use up the second one's budget.
        ModelRequest for_curve("bio_michaelis_menten_progress", progress_inputs("5"));
        for_curve.request.solve_limit = c.limit;
        EXPECT_EQ(progress_curve_figure(for_curve.request).has_value(), c.curve) << c.name;
        ModelRequest for_family("bio_michaelis_menten_progress", progress_inputs("5"));
        for_family.request.solve_limit = c.limit;
        const std::optional<qo::Figure> family = progress_family_figure(for_family.request);
        ASSERT_EQ(family.has_value(), c.family) << c.name;
        if (!family) continue;
        EXPECT_EQ(count_of(family->svg, ">S0 = "), c.curves) << c.name;
        // The starts are run in rising order, so the largest is the one lost when the budget ends.
        EXPECT_FALSE(contains(family->svg, ">S0 = 40<")) << c.name;
    }
}

}  // namespace
}  // namespace orvane::figures
