// The Michaelis-Menten, competitive-inhibition and Hill fit figures on the
// solved model.
#include <gtest/gtest.h>

#include "figures/figure_test_support.h"
#include "figures/kinetics_builders.h"
#include "figures/solved_edits.h"

namespace orvane::figures {
namespace {

using test::contains;
using test::count_of;
using test::ModelRequest;
using test::set_input;
using test::set_output;

// Checks the figure builders of three enzyme-rate fits by their titles, captions and counted SVG
// fragments. A test solves the model on rates computed from exact parameters, then gets its
// figures from figures_of or by calling one builder on model.request. Refusals and odd layouts are
// mostly reached by editing an input or output after the solve, so the order is solve, edit,
// build, and values that were not edited still come from the first solve. The rates here follow 10
// S/(1 + S), which makes the expected fit Vmax = 10 and Km = 1.
constexpr std::string_view mm_example = R"({"S": [1, 2, 4, 8], "v": [5, 6.6666666667, 8, 8.8888888889]})";
// The first four rates are those without inhibitor. The last four follow Vmax S/(Km (1 + I/Ki) +
// S) with I = 2 and Ki = 1, which lifts the apparent Km from 1 to 3: S = 1 gives 10/4 = 2.5 and S
// = 8 gives 80/11 = 7.2727.
constexpr std::string_view inhibition_example =
    R"({"S": [1, 2, 4, 8, 1, 2, 4, 8], "I": [0, 0, 0, 0, 2, 2, 2, 2], "v": [5, 6.66666666667, 8, 8.88888888889, 2.5, 4, 5.71428571429, 7.27272727273]})";

TEST(MichaelisMentenFigures, WorkedExampleGivesTheFitAndTheDirectLinearPlot) {
    const std::vector<qo::Figure> figures = test::figures_of("bio_michaelis_menten_fit", mm_example);
    // An ASSERT, because figures[0] and figures[1] are read below. Comparing whole lists also
    // fixes the order of the two figures.
    ASSERT_EQ(test::slugs_of(figures),
              (std::vector<std::string>{"bio-michaelis-menten-fit-fit", "bio-michaelis-menten-fit-fit-2"}));
    const qo::Figure& fit = figures[0];
    EXPECT_EQ(fit.title, "Michaelis-Menten kinetics: measured rates and fitted curve");
    EXPECT_TRUE(contains(fit.caption, "Michaelis-Menten fit to 4 measured rates (S = [1, 2, 4, 8]): the model returns "
                                      "Vmax = 10 and Km = 1; the curve drawn is v = Vmax S/(Km + S) with those two "
                                      "values. Marked: S = Km, v = Vmax/2 = 5."))
        << fit.caption;
    EXPECT_TRUE(contains(fit.svg, ">Vmax = 10, Km = 1<"));
    EXPECT_TRUE(contains(fit.svg, ">S = Km = 1<"));
    EXPECT_EQ(count_of(fit.svg, "<circle class=\"qop-d2\""), 4u);

    const qo::Figure& direct = figures[1];
    EXPECT_EQ(direct.kind, "fit-2");
    EXPECT_TRUE(contains(direct.caption, "Direct linear plot of the 4 measured rates (S = [1, 2, 4, 8], v = [5, 6.667, "
                                         "8, 8.889]): each measurement is the line"))
        << direct.caption;
    EXPECT_TRUE(contains(direct.caption, "Marked: Km = 1, Vmax = 10.")) << direct.caption;
    EXPECT_TRUE(contains(direct.svg, ">lines meet at Km = 1, Vmax = 10<"));
    // Four measurements cycle through three colours: the fourth takes the first's.
    EXPECT_EQ(count_of(direct.svg, "class=\"qop-c\""), 2u);
    EXPECT_EQ(count_of(direct.svg, "class=\"qop-c2\""), 1u);
    EXPECT_EQ(count_of(direct.svg, "class=\"qop-c3\""), 1u);
    // The counts match two dots per measurement, coloured like its line: measurements 1 and 4
    // share qop-d and give four, measurement 2 gives two in qop-d2. The closing quote in the
    // search text keeps qop-d from also matching qop-d2.
    EXPECT_EQ(count_of(direct.svg, "<circle class=\"qop-d\""), 4u);
    EXPECT_EQ(count_of(direct.svg, "<circle class=\"qop-d2\""), 2u);
    EXPECT_EQ(count_of(direct.svg, "<circle class=\"qop-m\""), 1u);
}

// Both builders run on the same edited request, so a case shows that one figure can be refused
// while the other is still drawn. A fitted value of 0 or below stops the curve alone, a
// measurement at S = 0 stops the direct linear plot alone, and unequal lists or a missing Km stop
// both.
TEST(MichaelisMentenFigures, EachFigureDropsOnlyForItsOwnReasons) {
    struct Case {
        const char* name;
        const char* input;  // name and JSON value replaced after solving, or none
        const char* value;
        const char* output;
        const char* output_value;
        bool fit, direct;
    };
    const Case cases[] = {
        {"fit with Km 0", nullptr, nullptr, "Km", "0", false, true},
        {"fit with negative Vmax", nullptr, nullptr, "Vmax", "-3", false, true},
        {"measurement at S = 0", "S", "[0, 2, 4, 8]", nullptr, nullptr, true, false},
        {"lists of unequal length", "v", "[5, 6, 8]", nullptr, nullptr, false, false},
        {"missing Km", nullptr, nullptr, "Km", "null", false, false},
    };
    for (const Case& c : cases) {
        ModelRequest model("bio_michaelis_menten_fit", mm_example);
        // A null name means no edit, so a case changes either an input or an output and leaves the
        // rest of the worked example as it was solved.
        if (c.input) set_input(model, c.input, c.value);
        if (c.output) set_output(model, c.output, c.output_value);
        EXPECT_EQ(mm_fit_figure(model.request).has_value(), c.fit) << c.name;
        EXPECT_EQ(direct_linear_figure(model.request).has_value(), c.direct) << c.name;
    }
}

// The rates follow 10 S/(2 + S), for example 10 x 0.8/2.8 = 2.857, so Km = 2 lies well beyond the
// largest measured S of 0.8. An S axis sized from the measurements alone would lose the mark and
// its label.
TEST(MichaelisMentenFigures, HalfSaturationMarkStaysInsideWhenEverySIsBelowKm) {
    ModelRequest model("bio_michaelis_menten_fit",
                       R"({"S": [0.1, 0.2, 0.4, 0.8], "v": [0.476190476190, 0.909090909091, 1.66666666667, 2.85714285714]})");
    const std::optional<qo::Figure> fit = mm_fit_figure(model.request);
    ASSERT_TRUE(fit);
    EXPECT_TRUE(contains(fit->svg, "<circle class=\"qop-m\"")) << fit->svg;
    EXPECT_TRUE(contains(fit->svg, ">S = Km = 2<"));
}

TEST(MichaelisMentenFigures, RateAboveTwiceVmaxKeepsItsLineButNotItsDot) {
    ModelRequest model("bio_michaelis_menten_fit", mm_example);
    // Only the input changes, so Vmax is still the solved 10 and the limit is 20. The second rate,
    // 25, lies above it: its line in qop-c2 stays, and its dots in qop-d2 fall from the two of the
    // worked example to one.
    set_input(model, "v", "[5, 25, 8, 8.8888888889]");
    const std::optional<qo::Figure> direct = direct_linear_figure(model.request);
    ASSERT_TRUE(direct);
    EXPECT_EQ(count_of(direct->svg, "class=\"qop-c2\""), 1u);
    EXPECT_EQ(count_of(direct->svg, "<circle class=\"qop-d2\""), 1u);
}

TEST(InhibitionFigures, WorkedExampleDrawsOneCurveAndLinePerLevel) {
    const std::vector<qo::Figure> figures = test::figures_of("bio_competitive_inhibition_fit", inhibition_example);
    ASSERT_EQ(test::slugs_of(figures), (std::vector<std::string>{"bio-competitive-inhibition-fit-fit",
                                                                 "bio-competitive-inhibition-fit-linear"}));
    EXPECT_EQ(figures[0].title, "Competitive inhibition: rates with and without inhibitor");
    EXPECT_TRUE(contains(figures[0].caption, "Rates measured at S = [1, 2, 4, 8, 1, 2, 4, 8] with inhibitor I = [0, 0, "
                                             "0, 0, 2, 2, 2, 2] (dots), and the curves"))
        << figures[0].caption;
    EXPECT_TRUE(contains(figures[0].caption, "with the model's fit Vmax = 10, Km = 1, Ki = 1."));
    EXPECT_EQ(figures[1].title, "Competitive inhibition in a double-reciprocal plot");
    EXPECT_TRUE(contains(figures[1].svg, ">common intercept 1/Vmax = 0.1<"));
    EXPECT_TRUE(contains(figures[1].svg, "<circle class=\"qop-m\""));
    // The two inhibitor levels have four measurements each. The first level uses qop-d and the
    // second qop-d2 in both figures, so a level keeps its dot class from one plot to the other.
    for (const qo::Figure& figure : figures) {
        EXPECT_TRUE(contains(figure.svg, ">I = 0<") && contains(figure.svg, ">I = 2<")) << figure.slug;
        EXPECT_EQ(count_of(figure.svg, "<circle class=\"qop-d\""), 4u) << figure.slug;
        EXPECT_EQ(count_of(figure.svg, "<circle class=\"qop-d2\""), 4u) << figure.slug;
    }
}

// The levels first appear as 0, 10, 5, an order that sorting by value would change to 0, 5, 10.
// The rates are exact for Vmax = 10, Km = 1 and Ki = 5: at I = 10 the apparent Km is 3, so S = 8
// gives 80/11 = 7.2727.
TEST(InhibitionFigures, LevelsInOrderOfFirstAppearance) {
    ModelRequest model("bio_competitive_inhibition_fit",
                       R"({"S": [1, 2, 4, 8, 4, 8, 16], "I": [0, 0, 0, 10, 5, 5, 10], "v": [5, 6.66666666667, 8, 7.27272727273, 6.66666666667, 8, 8.42105263158]})");
    ASSERT_EQ(model.solved.outcome, qo::Outcome::Solved);
    // The braced list holds function pointers, which works because both builders have the same
    // signature.
    for (auto* builder : {&inhibition_fit_figure, &double_reciprocal_figure}) {
        const std::optional<qo::Figure> figure = builder(model.request);
        ASSERT_TRUE(figure);
        const std::size_t at0 = figure->svg.find(">I = 0<"), at10 = figure->svg.find(">I = 10<"),
                          at5 = figure->svg.find(">I = 5<");
        // Checking at5 alone is enough. A label that is not found gives npos, the largest size_t,
        // so a missing I = 0 or I = 10 would fail one of the two comparisons that follow.
        ASSERT_NE(at5, std::string::npos) << figure->slug;
        EXPECT_LT(at0, at10);
        EXPECT_LT(at10, at5);
        // The third level, I = 5, has the third dot class for its two measurements.
        EXPECT_EQ(count_of(figure->svg, "<circle class=\"qop-d3\""), 2u) << figure->slug;
        EXPECT_FALSE(contains(figure->svg, "<circle class=\"qop-d4\"")) << figure->slug;
    }
}

// Level grouping and the refusals of the two inhibition builders. The reciprocal plot needs 1/S
// and 1/v, so one zero in either list stops it, while the rate plot can still show that
// measurement. Five different levels are too many for both.
TEST(InhibitionFigures, LevelRulesAndZeroes) {
    struct Case {
        const char* name;
        const char* input;
        const char* value;
        bool fit, reciprocal;
        // Number of level labels expected in the fit figure. It is not read when the figure is
        // refused, hence the 0 in those rows.
        std::size_t levels;
    };
    const Case cases[] = {
        {"values 1e-13 apart are one level", "I", "[0, 0, 0, 0, 2, 2, 2, 2.0000000000001]", true, true, 2},
        {"five levels", "I", "[0, 1, 2, 3, 4, 0, 0, 0]", false, false, 0},
        {"a measurement at S = 0", "S", "[0, 2, 4, 8, 1, 2, 4, 8]", true, false, 2},
        {"a rate of 0", "v", "[5, 6.6, 8, 8.8, 0, 4, 5.7, 7.2]", true, false, 2},
        {"unequal lists", "I", "[0, 0, 0, 0, 2, 2, 2]", false, false, 0},
    };
    for (const Case& c : cases) {
        ModelRequest model("bio_competitive_inhibition_fit", inhibition_example);
        set_input(model, c.input, c.value);
        const std::optional<qo::Figure> fit = inhibition_fit_figure(model.request);
        // An ASSERT ends the whole test on a mismatch, so later cases do not run after a wrong
        // refusal here.
        ASSERT_EQ(fit.has_value(), c.fit) << c.name;
        EXPECT_EQ(double_reciprocal_figure(model.request).has_value(), c.reciprocal) << c.name;
        if (fit) {
            // The search text stops before the number, so it counts the labels of all levels.
            // Values 2 and 2.0000000000001 must share one label; splitting them would give three.
            EXPECT_EQ(count_of(fit->svg, ">I = "), c.levels) << c.name;
        }
    }
}

// The data are exact for Vmax = 10. The first two cases have K = 4 with n = 2 and n = 0.5: at S =
// 2 the first gives 10 x 4/(16 + 4) = 2. The third has n = 1 and K = 50, five times the largest S,
// so the half-saturation label must still appear.
TEST(HillFitFigure, FitBesideTheNonCooperativeCurve) {
    struct Case {
        const char* name;
        const char* inputs;
        const char* present;
    };
    const Case cases[] = {
        {"worked example", R"({"S": [1, 2, 4, 8, 16], "v": [0.588235294118, 2, 5, 8, 9.41176470588]})",
         ">fit, n = 2<"},
        {"negative cooperativity", R"({"S": [1, 2, 4, 8, 16], "v": [3.33333333333, 4.14213562373, 5, 5.85786437627, 6.66666666667]})",
         ">fit, n = 0.5<"},
        {"K beyond the measured S", R"({"S": [1, 2, 5, 10], "v": [0.196078431373, 0.384615384615, 0.909090909091, 1.66666666667]})",
         ">S = K = 50<"},
    };
    for (const Case& c : cases) {
        ModelRequest model("bio_hill_fit", c.inputs);
        ASSERT_EQ(model.solved.outcome, qo::Outcome::Solved) << c.name;
        const std::optional<qo::Figure> figure = hill_fit_figure(model.request);
        ASSERT_TRUE(figure) << c.name;
        EXPECT_EQ(figure->slug, "bio-hill-fit-fit");
        EXPECT_EQ(figure->title, "Hill fit: a cooperative, sigmoid response");
        EXPECT_TRUE(contains(figure->svg, c.present)) << c.name;
        // This finds the label of the comparison curve even when the fit itself has n = 1, since
        // the label of the fit begins with the word fit and so does not match from the opening
        // bracket.
        EXPECT_TRUE(contains(figure->svg, ">n = 1<")) << c.name;
        EXPECT_TRUE(contains(figure->svg, "stroke-dasharray=\"6 4\"")) << c.name;
        // The ring sits where the two curves cross, at (K, Vmax/2).
        EXPECT_EQ(count_of(figure->svg, "<circle class=\"qop-m\""), 1u) << c.name;
        EXPECT_TRUE(contains(figure->caption, "beside the non-cooperative curve with the same Vmax and K (n = 1, "
                                              "dashed). Marked: S = K, v = Vmax/2."))
            << figure->caption;
    }
}

// Unlike the linear Hill plot, which drops a point at S = 0 and goes on, this builder returns no
// figure at all for one. Each edit gets its own freshly solved model, so neither refusal can hide
// the other.
TEST(HillFitFigure, NoFigureForAnSOfZeroOrANonPositiveK) {
    constexpr std::string_view example = R"({"S": [1, 2, 4, 8, 16], "v": [0.588235294118, 2, 5, 8, 9.41176470588]})";
    ModelRequest zero_s("bio_hill_fit", example);
    set_input(zero_s, "S", "[0, 2, 4, 8, 16]");
    EXPECT_FALSE(hill_fit_figure(zero_s.request));
    ModelRequest zero_k("bio_hill_fit", example);
    set_output(zero_k, "K", "0");
    EXPECT_FALSE(hill_fit_figure(zero_k.request));
}

}  // namespace
}  // namespace orvane::figures
