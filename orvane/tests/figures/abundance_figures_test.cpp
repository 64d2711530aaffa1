// The Leslie projection figures and the richness and beta-diversity bars on
// the solved model.
#include <gtest/gtest.h>

#include "figures/abundance_builders.h"
#include "figures/figure_test_support.h"
#include "figures/input_override.h"

namespace orvane::figures {
namespace {

using test::contains;
using test::count_of;
using test::ModelRequest;

// Runs the population and diversity figure builders on solved requests and compares the SVG text,
// the captions and the solve counts with expected values. A test builds a ModelRequest from a
// model key and JSON inputs, hands its request member to a builder and inspects the figure that
// comes back; an empty optional means the builder declined. The request also carries the solve
// budget, and solves_used grows as a builder runs the model. Changes to the limit or to an input
// therefore come after construction and before the builder call.
constexpr const char* leslie_worked = R"({"F": [0, 1.5, 1], "S": [0.5, 0.8], "n0": [100, 50, 20], "t": 1})";

TEST(LeslieFigures, WorkedExampleGivesBothFigures) {
    ModelRequest model("bio_leslie_projection", leslie_worked);
    std::vector<qo::Figure> figures = build_figures(model.request);
    ASSERT_EQ(figures.size(), 2u);
    // The bars take 13 solves: 12 steps, since t = 0 is n0 itself, and one for lambda. The
    // trajectories take 61: three starts times 20 steps, and again one for lambda. Both builders
    // count into the same request, so a repeated or skipped run changes the sum.
    EXPECT_EQ(model.request.solves_used, 13u + 61u);
    EXPECT_EQ(test::slugs_of(figures), (std::vector<std::string>{"bio-leslie-projection-population",
                                                                 "bio-leslie-projection-trajectory"}));
    const qo::Figure& bars = figures[0];
    EXPECT_EQ(bars.title, "Age-structured population growth (Leslie matrix)");
    // Thirteen bar segments of each class and its legend box.
    EXPECT_EQ(count_of(bars.svg, "<rect class=\"qop-b\" x"), 14u);
    EXPECT_EQ(count_of(bars.svg, "<rect class=\"qop-b3\" x"), 14u);
    for (const char* part : {">class 1<", ">class 3<", ">t = 12: total "}) EXPECT_TRUE(contains(bars.svg, part)) << part;
    EXPECT_FALSE(contains(bars.svg, ">class 4<"));
    EXPECT_TRUE(contains(bars.caption, "(fecundities F = [0, 1.5, 1], survival S = [0.5, 0.8], start n0 = [100, 50, "
                                       "20]): each bar is the population the model returns at that step, split by "
                                       "age class; growth settles to lambda = "))
        << bars.caption;

    const qo::Figure& lines = figures[1];
    EXPECT_EQ(lines.title, "Leslie projections converge to one growth rate");
    for (const char* part : {">given n0<", ">all newborn<", ">all in the oldest class<", ">lambda = "})
        EXPECT_TRUE(contains(lines.svg, part)) << part;
    // The three starts share one total, 100 + 50 + 20 = 170, so they differ only in how the
    // individuals are spread over the classes.
    EXPECT_TRUE(contains(lines.caption, "from three starts of 170 individuals (the given n0 = [100, 50, 20], all "
                                        "newborn, all in the oldest class)"))
        << lines.caption;
    EXPECT_TRUE(contains(lines.caption, "at the dominant rate lambda = ")) << lines.caption;
}

TEST(LeslieFigures, ClassCountsLimitTheFigures) {
    ModelRequest nine("bio_leslie_projection",
                      R"({"F": [0, 1, 1, 1, 1, 1, 1, 1, 1], "S": [0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5],
                          "n0": [1, 1, 1, 1, 1, 1, 1, 1, 1], "t": 1})");
    // Nine age classes are too many for either figure, and the refusal comes before the first
    // model run, so the budget stays untouched.
    EXPECT_TRUE(build_figures(nine.request).empty());
    EXPECT_EQ(nine.request.solves_used, 0u);

    ModelRequest five("bio_leslie_projection",
                      R"({"F": [0, 1, 1, 1, 1], "S": [0.5, 0.5, 0.5, 0.5], "n0": [10, 10, 10, 10, 10], "t": 1})");
    std::optional<qo::Figure> bars = leslie_figure(five.request);
    ASSERT_TRUE(bars);
    // Colours repeat after four classes, so class 5 shares the style of class 1: 13 bars times 2
    // segments plus the legend box is 27. The legend names classes 1 to 4 and has no entry for the
    // fifth.
    EXPECT_EQ(count_of(bars->svg, "<rect class=\"qop-b\" x"), 27u);  // classes 1 and 5, one legend box
    EXPECT_TRUE(contains(bars->svg, ">class 4<"));
    EXPECT_FALSE(contains(bars->svg, ">class 5<"));

    ModelRequest one("bio_leslie_projection", leslie_worked);
    // The override comes after the solve, so the inputs now hold one start count against three
    // fecundities. The builder has to notice the mismatch itself and decline before it spends a
    // solve.
    test::override_input(one, "n0", "[100]");
    EXPECT_FALSE(leslie_convergence_figure(one.request));
    EXPECT_EQ(one.request.solves_used, 0u);
}

TEST(LeslieFigures, RefusedGrowthRateOnlyDropsItsTexts) {
    ModelRequest first("bio_leslie_projection", leslie_worked);
    // Twelve solves cover the steps t = 1 to 12 and leave none for the growth rate. The bars are
    // complete without it, so only the lambda text goes.
    first.request.solve_limit = 12;
    std::optional<qo::Figure> bars = leslie_figure(first.request);
    ASSERT_TRUE(bars);
    EXPECT_TRUE(contains(bars->caption, "split by age class; at t = 12 the classes are [")) << bars->caption;

    ModelRequest second("bio_leslie_projection", leslie_worked);
    // The trajectories need 3 x 20 = 60 runs for their points; the 61st, for lambda, is refused
    // and the caption ends at "dominant rate" without a number.
    second.request.solve_limit = 60;
    std::optional<qo::Figure> lines = leslie_convergence_figure(second.request);
    ASSERT_TRUE(lines);
    EXPECT_TRUE(contains(lines->caption, "at the dominant rate. In SI units")) << lines->caption;
    EXPECT_FALSE(contains(lines->svg, "lambda = "));

    ModelRequest short_path("bio_leslie_projection", leslie_worked);
    // One solve fewer than the 12 steps need leaves the last bar without data, and that costs the
    // whole figure, unlike a missing lambda.
    short_path.request.solve_limit = 11;
    EXPECT_FALSE(leslie_figure(short_path.request));
}

TEST(LeslieFigures, StartThatDiesOutKeepsItsFirstPoint) {
    // With F = [0, 1.5, 0] the oldest class has no offspring, and S has no survival out of it. The
    // start [0, 0, 170] therefore becomes [0, 0, 0] after one step, while the given n0 keeps
    // reproducing through class 2.
    ModelRequest model("bio_leslie_projection", R"({"F": [0, 1.5, 0], "S": [0.5, 0.8], "n0": [100, 50, 20], "t": 1})");
    std::optional<qo::Figure> lines = leslie_convergence_figure(model.request);
    ASSERT_TRUE(lines);
    // The third start keeps just its point at t = 0, because its later totals are zero. The given
    // start has t = 0 to 20, which makes 21 points.
    EXPECT_EQ(count_of(lines->svg, "<circle class=\"qop-d3\""), 1u);
    EXPECT_EQ(count_of(lines->svg, "<circle class=\"qop-d\""), 21u);
}

// Writes n consecutive integers as a JSON array: counts_of(3, 5) gives "[5, 6, 7]". With from at 1
// or more there is no zero count, so the tests of a length limit are not refused for a zero
// instead.
std::string counts_of(int n, int from) {
    std::string text = "[";
    for (int i = 0; i < n; ++i) text += (i ? ", " : "") + std::to_string(from + i);
    return text + "]";
}

// A rank label under a bar of the logarithmic frame.
std::string rank_label(int rank) { return "style=\"font-size:12px\">" + std::to_string(rank) + "</text>"; }

TEST(RichnessFigures, AceBarsAroundTheRareThreshold) {
    ModelRequest worked("bio_ace", R"({"counts": [1, 1, 2, 3, 5, 8, 13, 21], "rare_threshold": 10})");
    std::optional<qo::Figure> figure = ace_figure(worked.request);
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->slug, "bio-ace-bars");
    // Six counts, 1, 1, 2, 3, 5 and 8, are at or below the threshold of 10; 13 and 21 lie above it
    // and take the other style.
    EXPECT_EQ(count_of(figure->svg, "<rect class=\"qop-b\" x"), 6u);
    EXPECT_EQ(count_of(figure->svg, "<rect class=\"qop-b4\" x"), 2u);
    for (const std::string& part : {std::string(">rare at or below 10<"), std::string(">ACE = "), rank_label(8),
                                    std::string(">species, most abundant first<")})
        EXPECT_TRUE(contains(figure->svg, part)) << part;
    EXPECT_TRUE(contains(figure->caption, "The sample counts = [1, 1, 2, 3, 5, 8, 13, 21] (logarithmic), with the "
                                          "rare-species threshold 10: ACE estimates"))
        << figure->caption;

    ModelRequest sixty("bio_ace", R"({"counts": )" + counts_of(60, 1) + R"(, "rare_threshold": 10})");
    figure = ace_figure(sixty.request);
    ASSERT_TRUE(figure);
    // Sixty ranks do not all get a label. Every fifth one from rank 1 gives 1, 6, 11 and so on to
    // 56, which is 12 labels, so 56 is present and 2 is not.
    EXPECT_EQ(count_of(figure->svg, "style=\"font-size:12px\">"), 12u);
    EXPECT_TRUE(contains(figure->svg, rank_label(56)));
    EXPECT_FALSE(contains(figure->svg, rank_label(2)));

    // Sixty species are the most drawn; 61 are declined.
    ModelRequest too_many("bio_ace", R"({"counts": )" + counts_of(61, 1) + R"(, "rare_threshold": 10})");
    EXPECT_FALSE(ace_figure(too_many.request));
    // A zero count has no place on a logarithmic axis, so one zero among the counts declines the
    // figure.
    ModelRequest zero("bio_ace", R"({"counts": [0, 1, 2, 3, 12], "rare_threshold": 10})");
    EXPECT_FALSE(ace_figure(zero.request));
}

TEST(RichnessFigures, Chao1RanksThePositiveCounts) {
    ModelRequest worked("bio_chao1", R"({"counts": [1, 0, 1, 1, 2, 2, 5, 10], "form": "classic"})");
    std::optional<qo::Figure> figure = chao1_figure(worked.request);
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->slug, "bio-chao1-bars");
    // The zero is left out, which leaves seven bars. The highlighted style goes to the three
    // counts of 1 and the two counts of 2, five in all; 5 and 10 take the plain style.
    EXPECT_EQ(count_of(figure->svg, "class=\"qop-b\""), 5u);
    EXPECT_EQ(count_of(figure->svg, "class=\"qop-b4\""), 2u);
    EXPECT_TRUE(contains(figure->caption, "The sample counts = [1, 0, 1, 1, 2, 2, 5, 10] as a rank-abundance bar "
                                          "chart: 7 species observed, 3 of them once and 2 twice (highlighted). From "
                                          "these rare counts the model's Chao1 (classic) estimates"))
        << figure->caption;

    ModelRequest common("bio_chao1", R"({"counts": [3, 4, 5], "form": "classic"})");
    figure = chao1_figure(common.request);
    ASSERT_TRUE(figure);
    // With no count of 1 or 2 there is nothing to set apart, and the three bars share the style
    // that marks rare species in the first case.
    EXPECT_EQ(count_of(figure->svg, "class=\"qop-b\""), 3u);
    EXPECT_EQ(count_of(figure->svg, "class=\"qop-b4\""), 0u);
}

TEST(RichnessFigures, BetaDiversityOfTwoSamples) {
    ModelRequest worked("bio_beta_diversity", R"({"x": [6, 7, 4, 0], "y": [10, 0, 6, 3]})");
    std::optional<qo::Figure> figure = beta_diversity_figure(worked.request);
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->slug, "bio-beta-diversity-bars");
    EXPECT_TRUE(contains(figure->svg, "height=\"374\""));
    for (const char* part : {">sp 4<", ">sample x<", ">sample y<", ">returned:<", ">Bray-Curtis "})
        EXPECT_TRUE(contains(figure->svg, part)) << part;
    EXPECT_TRUE(contains(figure->caption, "Two community samples, x = [6, 7, 4, 0] and y = [10, 0, 6, 3]"));

    ModelRequest uneven("bio_beta_diversity", R"({"x": [6, 7, 4, 0], "y": [10, 0, 6, 3]})");
    // Species are paired by position, so a y of three counts leaves the fourth count of x without
    // a partner and the builder declines.
    test::override_input(uneven, "y", "[10, 0, 6]");
    EXPECT_FALSE(beta_diversity_figure(uneven.request));
    // Both samples have 25 species here, one more than the figure takes; the 24 species below are
    // the largest case drawn.
    ModelRequest wide("bio_beta_diversity", R"({"x": )" + counts_of(25, 1) + R"(, "y": )" + counts_of(25, 2) + "}");
    EXPECT_FALSE(beta_diversity_figure(wide.request));
    ModelRequest widest("bio_beta_diversity", R"({"x": )" + counts_of(24, 1) + R"(, "y": )" + counts_of(24, 2) + "}");
    EXPECT_TRUE(beta_diversity_figure(widest.request));
}

}  // namespace
}  // namespace orvane::figures
