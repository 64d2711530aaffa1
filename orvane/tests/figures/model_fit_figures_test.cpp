// The mark-recapture and species-area fits, the flux network and the
// chemostat operating diagram on the solved model.
#include <gtest/gtest.h>

#include "figures/figure_test_support.h"
#include "figures/model_fit_builders.h"
#include "figures/solved_edits.h"

namespace orvane::figures {
namespace {

using test::contains;
using test::count_of;
using test::ModelRequest;
using test::set_input;
using test::set_output;

// Checks four model figures: a mark-recapture line, a species-area power law, a reaction network
// and a chemostat operating diagram. The first three draw the solved outputs with the inputs, so
// their tests solve once, edit inputs or outputs, and build from the mixed request. The chemostat
// builder instead solves the model again at many dilution rates, so its tests also watch the solve
// counter and limit held in the request. Layout is checked by exact coordinates in the SVG text,
// which means that a change of spacing or number format shows up here.
constexpr std::string_view schumacher_example = R"({"C": [10, 10, 10], "R": [0, 2, 3], "M": [0, 10, 18]})";
// The species count doubles for each tenfold area, so z = log10(2) = 0.301, and the count of 10 at
// A = 1 is c.
constexpr std::string_view species_example = R"({"A": [1, 10, 100, 1000], "S": [10, 20, 40, 80]})";
// Rows of S are metabolites and columns are reactions. R1 makes M1, R2 turns M1 into M2, and R3
// and R4 consume M2. The objective is the flux of R3; R2 is capped at 8, so the best result is 8
// with R4 at 0.
constexpr std::string_view flux_example =
    R"({"S": [[1, -1, 0, 0], [0, 1, -1, -1]], "lb": [0, 0, 0, 0], "ub": [10, 8, 100, 3], "c": [0, 0, 1, 0]})";

TEST(SchumacherFigure, WorkedExampleDrawsTheLineThroughTheOrigin) {
    const std::vector<qo::Figure> figures = test::figures_of("bio_schumacher_eschmeyer", schumacher_example);
    ASSERT_EQ(test::slugs_of(figures), std::vector<std::string>{"bio-schumacher-eschmeyer-fit"});
    const qo::Figure& figure = figures[0];
    EXPECT_EQ(figure.title, "Schumacher-Eschmeyer estimate of a population size");
    // The expected text stops right before the value of N, so the check covers the wording and the
    // listed data but not the digits of the estimate.
    EXPECT_TRUE(contains(figure.caption, "Schumacher-Eschmeyer mark-recapture: on each occasion the share of the catch "
                                         "already marked, R/C (from C = [10, 10, 10], R = [0, 2, 3]), against the "
                                         "marked animals at large M = [0, 10, 18]. In a closed population R/C is about "
                                         "M/N; the line through the origin has slope 1/N with the model's estimate N = "))
        << figure.caption;
    EXPECT_TRUE(contains(figure.svg, ">N = ")) << figure.svg;
    EXPECT_TRUE(contains(figure.svg, ">share of the catch marked R/C<"));
    // The first occasion has M = 0 and R = 0. It is still a valid point, at the origin, and counts
    // among the three.
    EXPECT_EQ(count_of(figure.svg, "<circle class=\"qop-d2\""), 3u);
}

TEST(SchumacherFigure, AxisAndRefusals) {
    struct Case {
        const char* name;
        const char* input;
        const char* value;
        const char* output;
        const char* output_value;
        // Text expected in the SVG; null means that the figure must be refused.
        const char* present;
    };
    const Case cases[] = {
        // Marked counts below 1 still get an axis to 1.15: M = 0.5 sits at
        // 84 + 416 x 0.5 / 1.15.
        {"marked counts below 1", "M", "[0, 0.5, 0.8]", nullptr, nullptr, "cx=\"264.9\""},
        {"a catch of 0", "C", "[0, 10, 10]", nullptr, nullptr, nullptr},
        {"unequal lists", "R", "[0, 2]", nullptr, nullptr, nullptr},
        {"N of 0", nullptr, nullptr, "N", "0", nullptr},
        {"N missing", nullptr, nullptr, "N", "null", nullptr},
    };
    for (const Case& c : cases) {
        ModelRequest model("bio_schumacher_eschmeyer", schumacher_example);
        if (c.input) set_input(model, c.input, c.value);
        if (c.output) set_output(model, c.output, c.output_value);
        const std::optional<qo::Figure> figure = schumacher_figure(model.request);
        ASSERT_EQ(figure.has_value(), c.present != nullptr) << c.name;
        if (figure) {
            EXPECT_TRUE(contains(figure->svg, c.present)) << c.name;
        }
    }
}

// Both data sets lie on the same power law, so they share their expected label and caption. The
// second starts at A = 10, where 10 x 10^0.301 = 20, and c = 10 is then read from the curve
// outside the measured areas.
TEST(SpeciesAreaFigure, PowerLawWithTheUnitAreaMarked) {
    struct Case {
        const char* name;
        const char* inputs;
        // The label of the fitted curve inside the SVG; the figure's own title is the same for
        // both cases and is checked separately.
        const char* title;
    };
    // Areas all above 1 still reach down to 1, where c is marked.
    const Case cases[] = {
        {"worked example", R"({"A": [1, 10, 100, 1000], "S": [10, 20, 40, 80]})", ">S = 10 A^0.301<"},
        {"areas from 10", R"({"A": [10, 100, 1000], "S": [20, 40, 80]})", ">S = 10 A^0.301<"},
    };
    for (const Case& c : cases) {
        ModelRequest model("bio_species_area", c.inputs);
        // Building by key instead of calling the builder also checks that the model yields this
        // one figure and no other.
        const std::vector<qo::Figure> figures = build_figures(model.request);
        ASSERT_EQ(test::slugs_of(figures), std::vector<std::string>{"bio-species-area-fit"}) << c.name;
        const qo::Figure& figure = figures[0];
        EXPECT_EQ(figure.title, "Species-area relation and its power-law fit");
        EXPECT_TRUE(contains(figure.svg, c.title)) << c.name;
        EXPECT_TRUE(contains(figure.svg, ">c = 10<")) << c.name;
        EXPECT_EQ(count_of(figure.svg, "<circle class=\"qop-m\""), 1u) << c.name;
        EXPECT_TRUE(contains(figure.caption, "the power law S = c A^z drawn with the model's log-log fit c = 10, z = "
                                             "0.301 (r2 = 1). Marked: c, the species expected on a unit area."))
            << figure.caption;
    }
}

TEST(SpeciesAreaFigure, MissingR2DoesNotStopTheFigure) {
    ModelRequest model("bio_species_area", species_example);
    // r2 is a note on the quality of the fit and the curve does not depend on it. The caption must
    // close up after z, without an empty bracket.
    set_output(model, "r2", "null");
    const std::optional<qo::Figure> figure = species_area_figure(model.request);
    ASSERT_TRUE(figure);
    EXPECT_TRUE(contains(figure->caption, "c = 10, z = 0.301. Marked: c,")) << figure->caption;
    EXPECT_FALSE(contains(figure->caption, "r2")) << figure->caption;
    EXPECT_FALSE(contains(figure->svg, "nan"));
}

TEST(SpeciesAreaFigure, RefusedData) {
    struct Case {
        const char* name;
        const char* input;
        const char* value;
        const char* output;
    };
    // A log-log fit has no place for a count of 0 or a negative area, and the curve cannot be
    // drawn without z. The figure is refused as a whole; no single site is left out to save it.
    const Case cases[] = {
        {"a count of 0", "S", "[10, 0, 40, 80]", nullptr},
        {"an area below 0", "A", "[1, -10, 100, 1000]", nullptr},
        {"one site", "A", "[1]", nullptr},
        {"z missing", nullptr, nullptr, "z"},
    };
    for (const Case& c : cases) {
        ModelRequest model("bio_species_area", species_example);
        if (c.input) set_input(model, c.input, c.value);
        if (c.output) set_output(model, c.output, "null");
        EXPECT_FALSE(species_area_figure(model.request)) << c.name;
    }
}

TEST(FluxNetworkFigure, WorkedExample) {
    const std::vector<qo::Figure> figures = test::figures_of("bio_flux_balance_analysis", flux_example);
    ASSERT_EQ(test::slugs_of(figures), std::vector<std::string>{"bio-flux-balance-analysis-network"});
    const qo::Figure& figure = figures[0];
    EXPECT_EQ(figure.title, "Flux balance: a small network and its optimal flux");
    EXPECT_TRUE(contains(figure.svg, "height=\"262\""));
    EXPECT_TRUE(contains(figure.svg, "<text class=\"qop-mt\" x=\"16\" y=\"22\">optimal objective = 8</text>"));
    EXPECT_TRUE(contains(figure.caption, "The metabolic network of the stoichiometric matrix S (2 metabolites M1 to M2, "
                                         "4 reactions R1 to R4, each arrow"))
        << figure.caption;
    EXPECT_TRUE(contains(figure.caption, "the model's flux balance returns objective = 8.")) << figure.caption;
    // R1 an uptake into M1, R2 the arc M1 to M2, R3 (starred) and R4 outputs of M2.
    for (const char* label : {">R1 [0, 10]<", ">R2 [0, 8]<", ">* R3 [0, 100]<", ">R4 [0, 3]<", ">M1<", ">M2<"})
        EXPECT_TRUE(contains(figure.svg, label)) << label;
    // The arrow class qop-c belongs to reactions with a weight in the objective, here R3 alone,
    // the same one whose label has the star.
    EXPECT_EQ(count_of(figure.svg, "<path class=\"qop-c\""), 1u);
    // M1 at x 170, M2 at 350: the uptake's label left of M1, the two outputs' right of M2, one row apart.
    for (const char* at : {"x=\"150.0\" y=\"216.0\"", "x=\"370.0\" y=\"216.0\"", "x=\"440.0\" y=\"230.0\""})
        EXPECT_TRUE(contains(figure.svg, at)) << at;
}

// Replaces the whole network after the solve, so a case controls the positions of nodes, arrows
// and labels without needing a feasible optimum. Metabolites are centred on x = 260: two stand at
// 170 and 350, three at 140, 260 and 380. Present and absent hold exact SVG fragments.
TEST(FluxNetworkFigure, LayoutOfReactions) {
    struct Case {
        const char* name;
        const char* s;
        const char* lb;
        const char* ub;
        const char* c;
        std::vector<const char*> present;
        std::vector<const char*> absent;
    };
    // Some rows isolate one rule. A weight of 0.5 is enough for the star, and bounds are printed
    // as given even when the lower is the larger. A column with two consumed metabolites is drawn
    // from the first one only, so no arrow starts at x = 380. Outputs step 70 to the right, from
    // 370 to 440; a third step would reach 510, and its label is pulled back to 475.8. The last
    // row is the largest network shown to be accepted.
    const Case cases[] = {
        {"two arcs between one pair", "[[-1, 1], [1, -1]]", "[0, 0]", "[1, 1]", "[0, 0]",
         // M1 at 170, M2 at 350: heights 40 and 70, labels 24 apart.
         {"d=\"M170.0,102.0 Q260.0,38.0 346.0,100.0\"", "d=\"M350.0,102.0 Q260.0,-10.0 166.0,100.0\"",
          "x=\"260.0\" y=\"66.0\"", "x=\"260.0\" y=\"42.0\""},
         {}},
        {"two uptakes into M1", "[[1, 1]]", "[0, 0]", "[1, 1]", "[0, 0]",
         {"d=\"M240.0,200.0 ", "d=\"M170.0,214.0 ", "x=\"240.0\" y=\"216.0\"", "x=\"170.0\" y=\"230.0\""},
         {}},
        {"objective weight 0.5", "[[1]]", "[10]", "[2.5]", "[0.5]", {">* R1 [10, 2.5]<", "<path class=\"qop-c\""}, {}},
        {"first participants only", "[[-1], [1], [-1]]", "[0]", "[1]", "[0]",
         {"d=\"M140.0,102.0 Q200.0,38.0 256.0,100.0\""}, {"M380.0,102.0"}},
        {"an empty column draws nothing", "[[0, 1]]", "[0, 0]", "[1, 1]", "[0, 0]", {">R2 [0, 1]<"}, {">R1 "}},
        // Labels that would cross the figure's edge are moved inside it.
        {"outputs at the right edge", "[[0, 0, 0], [-1, -1, -1]]", "[0, 0, 0]", "[1, 1, 1000]", "[0, 0, 0]",
         {"x=\"370.0\" y=\"216.0\"", "x=\"440.0\" y=\"230.0\"", "x=\"475.8\" y=\"244.0\" text-anchor=\"middle\" style=\"font-size:11px\">R3 [0, 1000]<"},
         {}},
        // Six metabolites 60 apart: the second arc's label would cover the
        // first's and moves up one row.
        {"neighbouring arcs", "[[-1, 0], [1, -1], [0, 1], [0, 0], [0, 0], [0, 0]]", "[0, 0]", "[1, 1]", "[0, 0]",
         {"x=\"140.0\" y=\"66.0\" text-anchor=\"middle\" style=\"font-size:11px\">R1 [0, 1]<",
          "x=\"200.0\" y=\"53.0\" text-anchor=\"middle\" style=\"font-size:11px\">R2 [0, 1]<"},
         {}},
        {"six metabolites and eight reactions", "[[1,0,0,0,0,0,0,-1],[0,1,0,0,0,0,0,0],[0,0,1,0,0,0,0,0],"
         "[0,0,0,1,0,0,0,0],[0,0,0,0,1,0,0,0],[0,0,0,0,0,1,1,0]]",
         "[0,0,0,0,0,0,0,0]", "[1,1,1,1,1,1,1,1]", "[0,0,0,0,0,0,0,1]", {">M6<", ">* R8 [0, 1]<"}, {}},
    };
    for (const Case& c : cases) {
        ModelRequest model("bio_flux_balance_analysis", flux_example);
        // The four inputs are replaced together because a column of S needs its own lower bound,
        // upper bound and weight. Changing S alone would leave lists of the old length, which the
        // builder refuses.
        set_input(model, "S", c.s);
        set_input(model, "lb", c.lb);
        set_input(model, "ub", c.ub);
        set_input(model, "c", c.c);
        const std::optional<qo::Figure> figure = flux_network_figure(model.request);
        ASSERT_TRUE(figure) << c.name;
        for (const char* part : c.present) EXPECT_TRUE(contains(figure->svg, part)) << c.name << ": " << part;
        for (const char* part : c.absent) EXPECT_FALSE(contains(figure->svg, part)) << c.name << ": " << part;
    }
}

// The counterpart of the six by eight network accepted above. The seven-metabolite matrix keeps
// four columns, so it still agrees with the bounds and weights and is refused for its number of
// rows.
TEST(FluxNetworkFigure, SizeAndLengthLimits) {
    struct Case {
        const char* name;
        const char* input;
        const char* value;
    };
    const Case cases[] = {
        {"seven metabolites", "S", "[[1,-1,0,0],[0,1,-1,-1],[0,0,0,0],[0,0,0,0],[0,0,0,0],[0,0,0,0],[0,0,0,0]]"},
        {"nine reactions", "S", "[[1,-1,0,0,0,0,0,0,0],[0,1,-1,-1,0,0,0,0,0]]"},
        {"bounds of another length", "ub", "[10, 8, 100]"},
        {"no rows", "S", "[]"},
    };
    for (const Case& c : cases) {
        ModelRequest model("bio_flux_balance_analysis", flux_example);
        set_input(model, c.input, c.value);
        EXPECT_FALSE(flux_network_figure(model.request)) << c.name;
    }
}

TEST(ChemostatFigure, OperatingDiagramUpToWashout) {
    // At D = 0.5 the steady state is S = Ks D/(mu_max - D) = 1 and X = Y (S0 - S) = 0.5 x 9 = 4.5,
    // the values marked in the figure.
    ModelRequest model("bio_chemostat_steady_state", R"({"mu_max": 1, "Ks": 1, "Y": 0.5, "D": 0.5, "S0": 10})");
    const std::vector<qo::Figure> figures = build_figures(model.request);
    ASSERT_EQ(test::slugs_of(figures), std::vector<std::string>{"bio-chemostat-steady-state-operating"});
    // More solves are used than there are rates in the caption: 81 succeed and 9 at or past
    // washout are refused, and a refused solve counts as used too.
    EXPECT_EQ(model.request.solves_used, 90u);
    const qo::Figure& figure = figures[0];
    EXPECT_EQ(figure.title, "Chemostat steady states against dilution rate");
    // Washout lies at D = 10/11: grid rates from there on, mu_max among them, are refused.
    EXPECT_TRUE(contains(figure.caption, "Chemostat operating diagram: steady-state substrate and biomass computed by "
                                         "the model at 81 dilution rates up to washout"))
        << figure.caption;
    EXPECT_TRUE(contains(figure.caption, "Marked: D = 0.5, X = 4.5, S = 1.")) << figure.caption;
    for (const char* part : {">D = 0.5: X = 4.5, S = 1<", ">biomass X<", ">substrate S<", ">productivity D X<",
                             "stroke-dasharray=\"6 4\"", "<circle class=\"qop-m\""})
        EXPECT_TRUE(contains(figure.svg, part)) << part;
}

// A curve needs at least two solved rates. The limit cuts the sweep short: with one solve the
// builder gives up, and with two it draws, which also shows that the first two rates tried lie
// below washout.
TEST(ChemostatFigure, OneSolvedRateIsNotEnough) {
    ModelRequest model("bio_chemostat_steady_state", R"({"mu_max": 1, "Ks": 1, "Y": 0.5, "D": 0.5, "S0": 10})");
    model.request.solve_limit = 1;
    EXPECT_FALSE(chemostat_figure(model.request));
    // The refused attempt has already used up its solve. Without this reset the second attempt
    // would start with that solve counted and could make only one more under the limit of 2.
    model.request.solves_used = 0;
    model.request.solve_limit = 2;
    EXPECT_TRUE(chemostat_figure(model.request));
}

}  // namespace
}  // namespace orvane::figures
