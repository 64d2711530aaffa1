// The effective-size figures on the solved model: the field plot over
// breeding males and females, the coalescent genealogy and the census sizes
// of a fluctuating population.
#include <gtest/gtest.h>

#include "figures/effective_size_builders.h"
#include "figures/field_shading.h"
#include "figures/figure_test_support.h"

namespace orvane::figures {
namespace {

using test::contains;
using test::count_of;
using test::ModelRequest;

// Checks three figures built from a solved model request: the shaded field over two inputs, the
// genealogy of eight copies and the bars of a changing population size. The figure cases wrap a
// JSON input object in a ModelRequest, which solves it, hand its request to one builder and search
// the SVG and caption for exact text. The field and genealogy builders charge further runs to
// solves_used on that request, so the cases set or read the counter around the call. The shading
// scale and the label placing behind the field are also tested directly with hand-picked numbers.
std::string sex_ratio_inputs(int males, int females) {
    return R"({"N_m": )" + std::to_string(males) + R"(, "N_f": )" + std::to_string(females) + "}";
}

TEST(FieldPlot, GridsOfTheGivenValues) {
    struct GridCase {
        int males, females;
        std::uint32_t runs;  // 0: no figure
        std::string caption;
    };
    // Both axes run from half to one and a half times the given value, so 10 males give 5 to 15.
    // That is 11 whole numbers, and 11 x 15 = 165 runs. Two males give 1 to 3, hence 3 x 15 = 45,
    // while 50 to 150 is thinned to 21 columns, hence 315. A given value of 1 on either axis
    // yields no figure.
    const GridCase cases[] = {
        {10, 90, 165, "Ne (effective population size) over N_m from 5 to 15 and N_f from 45 to 135: each of the "
                      "11 x 15 cells is one run of the model"},
        {2, 90, 45, "over N_m from 1 to 3 and N_f from 45 to 135: each of the 3 x 15 cells"},
        {100, 100, 315, "over N_m from 50 to 150 and N_f from 50 to 150: each of the 21 x 15 cells"},
        {1, 90, 0, ""},
        {10, 1, 0, ""},
    };
    for (const GridCase& c : cases) {
        ModelRequest model("bio_ne_sex_ratio", sex_ratio_inputs(c.males, c.females));
        std::optional<qo::Figure> figure = field_plot(model.request);
        // The counter is compared before the figure is looked at, so the refused inputs are also
        // shown to spend no run.
        EXPECT_EQ(model.request.solves_used, c.runs) << c.males;
        ASSERT_EQ(figure.has_value(), c.runs > 0) << c.males;
        if (!figure) continue;
        EXPECT_EQ(figure->slug, "bio-ne-sex-ratio-field");
        EXPECT_TRUE(contains(figure->caption, c.caption)) << figure->caption;
        // One cell is painted per run, so the crisp-edged shapes number the same as the solves.
        // Another shape carrying this attribute would break the count.
        EXPECT_EQ(count_of(figure->svg, "shape-rendering=\"crispEdges\""), c.runs);
        EXPECT_TRUE(contains(figure->svg, "height=\"360\""));
    }
    ModelRequest worked("bio_ne_sex_ratio", sex_ratio_inputs(10, 90));
    std::optional<qo::Figure> figure = field_plot(worked.request);
    ASSERT_TRUE(figure);
    EXPECT_TRUE(contains(figure->caption, "; iso-lines at Ne = ")) << figure->caption;
    // All 165 runs painted a cell above, so the caption has no blank cells to report.
    EXPECT_FALSE(contains(figure->caption, "blank cells"));
    // The value comes from 4 x 10 x 90 / (10 + 90) = 36, and the caption and the point's label
    // must agree on it.
    EXPECT_TRUE(contains(figure->caption, "Marked: the inputs given, N_m = 10, N_f = 90, Ne = 36."));
    EXPECT_TRUE(contains(figure->svg, ">Ne = 36</text>"));
    EXPECT_TRUE(contains(figure->svg, "<circle class=\"qop-m\""));
    EXPECT_TRUE(contains(figure->svg, ">number of breeding males, N_m</text>"));
    EXPECT_TRUE(contains(figure->svg, "translate(16,159.0) rotate(-90)\" text-anchor=\"middle\">number of breeding "
                                      "females, N_f</text>"));
    // Border cells are half cells: the field fills the box from x 78 to 418.
    EXPECT_TRUE(contains(figure->svg, "<rect class=\"qop-hp\" x=\"78.0\" y=\"288.7\" width=\"17.0\" height=\"9.3\""))
        << figure->svg.substr(0, 1200);
    EXPECT_TRUE(contains(figure->svg, "<path class=\"qop-c4\" style=\"stroke-width:1.3\" d=\"M"));
}

TEST(FieldPlot, NoRunWhenTheCellsDoNotFit) {
    ModelRequest model("bio_ne_sex_ratio", sex_ratio_inputs(10, 90));
    // 164 runs remain and the grid needs 165. The whole grid has to be weighed against the
    // remainder before the first run, so the counter stays put instead of being spent on a partial
    // field.
    model.request.solves_used = model.request.solve_limit - 164;
    EXPECT_FALSE(field_plot(model.request));
    EXPECT_EQ(model.request.solves_used, model.request.solve_limit - 164);
    // A counter past the limit must read as nothing left. An unchecked subtraction would give -3,
    // or a huge remainder in unsigned arithmetic.
    model.request.solves_used = model.request.solve_limit + 3;  // more used than allowed
    EXPECT_FALSE(field_plot(model.request));
}

TEST(FieldPlot, ShadingModesAndLevels) {
    // Equal values leave no range to divide by. The scale stays linear, shades the value with a
    // fixed 0.4 and offers no iso-line levels.
    const Scale equal = field_scale({5, 5, 5, 5});
    EXPECT_EQ(equal.mode, Shading::linear);
    EXPECT_EQ(shade_of(equal, 5).opacity, 0.4);
    EXPECT_TRUE(field_levels(equal).empty());

    // All values are positive and the ends differ by a factor of 4000, which selects the
    // logarithmic mode. The levels are the powers of ten inside the range, and opacity runs from
    // 0.08 at the low end to 0.82 at the high end.
    const Scale wide = field_scale({0.5, 3, 40, 2000});
    EXPECT_EQ(wide.mode, Shading::logarithmic);
    EXPECT_EQ(field_levels(wide), (std::vector<double>{1, 10, 100, 1000}));
    EXPECT_NEAR(shade_of(wide, 0.5).opacity, 0.08, 1e-12);
    EXPECT_NEAR(shade_of(wide, 2000).opacity, 0.82, 1e-12);

    // Mixed signs get one colour class on each side of zero. Opacity is measured against the
    // larger magnitude, 8, on both sides, so -4 is shaded at about 0.409 although it is the lowest
    // value.
    const Scale signs = field_scale({-4, -1, 2, 8});
    EXPECT_EQ(signs.mode, Shading::diverging);
    EXPECT_STREQ(shade_of(signs, -4).class_name, "qop-hn");
    EXPECT_STREQ(shade_of(signs, 2).class_name, "qop-hp");
    EXPECT_NEAR(shade_of(signs, -4).opacity, 0.08 + 4 * 0.74 / 9, 1e-12);  // |v| / 8 = 0.5 -> step 4
    EXPECT_NEAR(shade_of(signs, 8).opacity, 0.82, 1e-12);

    // A tiny low end counts as zero. Without that, the ratio 2 / 1e-14 would look far wider than
    // the 4000 above, although the values plainly span 0 to 2.
    const Scale snapped = field_scale({1e-14, 1, 2});  // the zero snap
    EXPECT_EQ(snapped.lo, 0);
    EXPECT_EQ(field_levels(snapped), (std::vector<double>{0.5, 1, 1.5}));
}

TEST(FieldPlot, LevelLabelsKeepClearOfEachOtherAndOfTheGivenPoint) {
    using figkit::Point;
    // The spacing is even, so the middle candidate is nearest the centroid and the outer two tie
    // at 100 away. A given point at {0, 0} is far from all three and keeps that rule out of play.
    const std::vector<Point> candidates = {{100, 100}, {200, 100}, {300, 100}};  // centroid at 200
    EXPECT_EQ(place_label(candidates, "40", {}, {0, 0})->x, 200);
    // Beside the given point the next nearest is taken (equal distances keep their order).
    EXPECT_EQ(place_label(candidates, "40", {}, {220, 110})->x, 100);
    // A placed label clashes within 3.6 (2 + 2) + 8 = 22.4 across and 16 down.
    const std::vector<PlacedLabel> placed = {{{122, 110}, "30"}};
    // The placed label is 78 across from the preferred candidate at 200, so that one is still
    // free.
    EXPECT_EQ(place_label(candidates, "40", placed, {0, 0})->x, 200);
    // The sole candidate is 22 across and 10 down from the placed label, inside 22.4 by 16, so the
    // level goes unlabelled.
    EXPECT_EQ(place_label({{100, 100}}, "40", placed, {0, 0}), std::nullopt);
    // A given point within 30 by 22 of every candidate: no label for the level.
    EXPECT_EQ(place_label({{200, 100}, {229, 121}}, "40", {}, {214, 110}), std::nullopt);
}

TEST(CoalescentFigure, FixedGenealogyOfEightCopies) {
    // The tree has eight copies whichever n is given, so both inputs must produce the same drawing
    // from the same seven runs.
    for (const char* inputs : {R"({"n": 2, "Ne": 1000})", R"({"n": 5, "Ne": 1000})"}) {
        ModelRequest model("bio_coalescent_times", inputs);
        std::optional<qo::Figure> figure = coalescent_figure(model.request);
        ASSERT_TRUE(figure) << inputs;
        EXPECT_EQ(model.request.solves_used, 7u);
        EXPECT_EQ(figure->slug, "bio-coalescent-times-genealogy");
        const std::string& svg = figure->svg;
        // The expected time back to the common ancestor of n copies is 4 Ne (1 - 1/n). Eight
        // copies give 4000 x 7/8 = 3500, and the given n = 2 further down gives 2000.
        EXPECT_TRUE(contains(svg, ">Ne = 1000: T(8) = 3500 generations<"));
        // Root at 289.1 and level 50; the last level's label reads T(8).
        EXPECT_TRUE(contains(svg, "<circle class=\"qop-m\" cx=\"289.1\" cy=\"50.0\" r=\"6\"/>"));
        EXPECT_TRUE(contains(svg, "style=\"font-size:11px\">3500</text>"));
        // Levels at 285.1 and 278.6 lie 6.5 apart: the second has no label,
        // the third (269.4) is measured from the first.
        EXPECT_TRUE(contains(svg, ">71.43</text>"));
        // The first joins lie at 4000 x (1/k - 1/8) generations for k = 7, 6 and 5, that is 71.43,
        // 166.7 and 300. The 3500 generations span 240 units of height, so 166.7 comes just 6.5
        // units above 71.43 and loses its label.
        EXPECT_FALSE(contains(svg, ">166.7</text>"));
        EXPECT_TRUE(contains(svg, ">300</text>"));
        // Eight copies need seven joins, hence seven dashed levels and eight leaf dots.
        EXPECT_EQ(count_of(svg, "stroke-dasharray=\"5 4\""), 7u);
        EXPECT_EQ(count_of(svg, "<circle class=\"qop-kd\""), 8u);
        // Leaves 2 and 3 join first.
        EXPECT_TRUE(contains(svg, "<path class=\"qop-k\" d=\"M158.6,285.1 L207.1,285.1\"/>"));
        EXPECT_TRUE(contains(figure->caption, "population of effective size Ne = 1000:"));
    }
    ModelRequest worked("bio_coalescent_times", R"({"n": 2, "Ne": 1000})");
    std::optional<qo::Figure> figure = coalescent_figure(worked.request);
    ASSERT_TRUE(figure);
    EXPECT_TRUE(contains(figure->svg, ">n = 2, t_mrca = 2000 generations<"));
    EXPECT_TRUE(contains(figure->caption, "The given n has t_mrca = 2000."));

    ModelRequest short_of_solves("bio_coalescent_times", R"({"n": 2, "Ne": 1000})");
    // Six runs remain where seven are needed. Unlike the field, this builder starts solving and
    // gives up at the limit, so the counter ends there although no figure comes out.
    short_of_solves.request.solves_used = short_of_solves.request.solve_limit - 6;
    EXPECT_FALSE(coalescent_figure(short_of_solves.request));
    EXPECT_EQ(short_of_solves.request.solves_used, short_of_solves.request.solve_limit);
}

TEST(FluctuatingSize, CensusBarsOnALogAxis) {
    // The one small size dominates the harmonic mean: 3 / (1/1000 + 1/10 + 1/1000) = 29.41,
    // against an arithmetic mean of 2010 / 3 = 670.
    ModelRequest model("bio_ne_fluctuating_size", R"({"sizes": [1000, 10, 1000]})");
    std::optional<qo::Figure> figure = ne_fluctuating_figure(model.request);
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->slug, "bio-ne-fluctuating-size-bars");
    const std::string& svg = figure->svg;
    EXPECT_EQ(count_of(svg, "<rect class=\"qop-b4\""), 3u);
    EXPECT_TRUE(contains(svg, "<rect class=\"qop-b4\" x=\"123.3\"")) << svg;  // 60 wide around 153.3
    EXPECT_TRUE(contains(svg, "width=\"60.0\""));
    for (const char* label : {">1</text>", ">2</text>", ">3</text>"}) EXPECT_TRUE(contains(svg, label)) << label;
    EXPECT_TRUE(contains(svg, "stroke-dasharray=\"6 4\""));
    EXPECT_TRUE(contains(svg, ">arithmetic mean<"));
    EXPECT_TRUE(contains(svg, ">Ne (harmonic mean)<"));
    EXPECT_TRUE(contains(figure->caption, "Census sizes [1000, 10, 1000] in successive generations"));
    EXPECT_TRUE(contains(figure->caption, "Ne = 29.41, the harmonic mean"));
    EXPECT_TRUE(contains(figure->caption, "below the arithmetic mean 670 (computed"));

    std::string sizes = "[";
    // This builds 25 sizes from 100 to 124. At that length the axis labels every fifth generation,
    // from 1 to 21.
    for (int i = 0; i < 25; ++i) sizes += std::string(i ? ", " : "") + std::to_string(100 + i);
    ModelRequest long_run("bio_ne_fluctuating_size", R"({"sizes": )" + sizes + "]}");
    figure = ne_fluctuating_figure(long_run.request);
    ASSERT_TRUE(figure);
    for (const char* label : {">1</text>", ">6</text>", ">11</text>", ">16</text>", ">21</text>"})
        EXPECT_TRUE(contains(figure->svg, label)) << label;
    // The style is part of the search text, which narrows the match to labels of that font size.
    EXPECT_FALSE(contains(figure->svg, "style=\"font-size:12px\">2</text>"));

    std::string forty_one = "[";
    for (int i = 0; i < 41; ++i) forty_one += std::string(i ? ", " : "") + "50";
    // Neither 41 generations nor a size of 0 gets a figure. Zero has no place on a log axis and no
    // reciprocal for the harmonic mean. The outcome of the solve is not asserted here, just the
    // missing figure.
    for (const std::string& bad : {forty_one + "]", std::string("[100, 0, 100]")}) {
        ModelRequest refused("bio_ne_fluctuating_size", R"({"sizes": )" + bad + "}");
        EXPECT_FALSE(ne_fluctuating_figure(refused.request)) << bad;
    }
}

}  // namespace
}  // namespace orvane::figures
