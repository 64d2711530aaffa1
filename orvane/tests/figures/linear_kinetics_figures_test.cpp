// The Eadie-Hofstee, Hanes-Woolf, Lineweaver-Burk and Hill plots on the
// solved model.
#include <gtest/gtest.h>

#include <algorithm>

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

// Checks four straight-line plots of kinetic or binding data: their labels, captions, measured
// points and marked intercepts. Worked examples are solved and drawn unchanged; the other tests
// edit a measurement or a fitted value after the solve and then build. Because the edit does not
// refit, the line keeps the remaining solved values, and a test can tell what comes from the
// points from what comes from the fit. In the SVG, qop-d2 marks measurements, qop-m the ringed
// point and qop-d3 a second marked point. These rates follow 10 S/(1 + S).
constexpr std::string_view rates = R"({"S": [1, 2, 4, 8], "v": [5, 6.6666666667, 8, 8.8888888889]})";
// Saturations of S^2/(16 + S^2), so the Hill fit is n = 2 and K = 4: S = 2 gives 4/20 = 0.2, and S
// = 4 gives exactly one half.
constexpr std::string_view saturations = R"({"S": [1, 2, 4, 8], "Y": [0.0588235294118, 0.2, 0.5, 0.8]})";

TEST(LinearKineticsFigures, WorkedExamples) {
    struct Case {
        const char* key;
        std::string_view inputs;
        const char* title;
        std::vector<const char*> svg_parts;
        const char* caption_start;
        std::size_t dots;  // the further marked point, drawn as a dot
    };
    // With Vmax = 10 and Km = 1 the marked intercepts are Vmax/Km = 10 for Eadie-Hofstee, Km/Vmax
    // = 0.1 and -Km = -1 for Hanes-Woolf, and 1/Vmax = 0.1 and -1/Km = -1 for Lineweaver-Burk. The
    // Hill plot marks half saturation alone, so it has a ring but no further dot.
    const Case cases[] = {
        {"bio_eadie_hofstee", rates, "Eadie-Hofstee plot with its fitted line",
         {">Vmax = 10, Km = 1<", ">v/S<", ">Vmax = 10<", ">Vmax/Km = 10<"},
         "Eadie-Hofstee plot of S = [1, 2, 4, 8], v = [5, 6.667, 8, 8.889]: points at (v/S, v) and the line v = Vmax - "
         "Km (v/S) with the model's fit Vmax = 10, Km = 1. Marked: the intercepts Vmax and Vmax/Km (derived).",
         1},
        {"bio_hanes_woolf", rates, "Hanes-Woolf plot with its fitted line",
         {">S/v<", ">Km/Vmax = 0.1<", ">-Km = -1<"},
         "Hanes-Woolf plot of S = [1, 2, 4, 8], v = [5, 6.667, 8, 8.889]: points at (S, S/v) and the line S/v = S/Vmax "
         "+ Km/Vmax with the model's fit Vmax = 10, Km = 1. Marked: the intercepts -Km and Km/Vmax, derived from the "
         "returned values.",
         1},
        {"bio_lineweaver_burk", rates, "Lineweaver-Burk plot with its fitted line",
         {">1/v<", ">1/Vmax = 0.1<", ">-1/Km = -1<"},
         "Lineweaver-Burk (double-reciprocal) plot of S = [1, 2, 4, 8], v = [5, 6.667, 8, 8.889]: points at (1/S, 1/v) "
         "and the line 1/v = (Km/Vmax)(1/S) + 1/Vmax drawn with the model's fit Vmax = 10, Km = 1 (r2 = 1). Marked: "
         "the intercepts 1/Vmax and -1/Km, derived from the returned values.",
         1},
        {"bio_hill_plot", saturations, "Hill plot: cooperativity from the slope",
         {">n = 2, K = 4<", ">log10 S<", ">S = K = 4<"},
         "Hill plot of the fractional saturations Y = [0.05882, 0.2, 0.5, 0.8] at S = [1, 2, 4, 8]: points at (log S, "
         "log(Y/(1 - Y))) and the line of slope n through log K, with the model's fit n = 2, K = 4; a slope above 1 "
         "means cooperative binding. Marked: half saturation at S = K.",
         0},
    };
    for (const Case& c : cases) {
        const std::vector<qo::Figure> figures = test::figures_of(c.key, c.inputs);
        // Each of these keys must give exactly one figure; the assertion also guards the access to
        // figures[0].
        ASSERT_EQ(figures.size(), 1u) << c.key;
        const qo::Figure& figure = figures[0];
        std::string slug = c.key;
        // The expected slug is the model key with hyphens plus the figure kind, so bio_hill_plot
        // gives bio-hill-plot-linear.
        std::ranges::replace(slug, '_', '-');
        EXPECT_EQ(figure.slug, slug + "-linear");
        EXPECT_EQ(figure.title, c.title);
        for (const char* part : c.svg_parts) EXPECT_TRUE(contains(figure.svg, part)) << c.key << ": " << part;
        // Only the start of the caption is fixed, so text after it may change without failing the
        // test.
        EXPECT_TRUE(figure.caption.starts_with(c.caption_start)) << figure.caption;
        EXPECT_EQ(count_of(figure.svg, "<circle class=\"qop-d2\""), 4u) << c.key;
        EXPECT_EQ(count_of(figure.svg, "<circle class=\"qop-m\""), 1u) << c.key;
        EXPECT_EQ(count_of(figure.svg, "<circle class=\"qop-d3\""), c.dots) << c.key;
    }
}

// A value that has no place on the transformed axes costs its own point, not the figure. A rate of
// 0 has no 1/v or S/v, S = 0 has no v/S or log S, and Y = 0 or Y = 1 has no finite log(Y/(1 - Y)).
// The caption still lists the full data, so a reader can see that a point is missing from the
// plot.
TEST(LinearKineticsFigures, MeasurementsOutsideAPlotAreLeftOutButListed) {
    struct Case {
        const char* name;
        const char* key;
        const char* input;
        const char* value;
        std::size_t points;
        const char* listed;
    };
    const Case cases[] = {
        {"Lineweaver-Burk v = 0", "bio_lineweaver_burk", "v", "[5, 0, 8, 8.8888888889]", 3, "v = [5, 0, 8, 8.889]"},
        {"Eadie-Hofstee S = 0", "bio_eadie_hofstee", "S", "[0, 2, 4, 8]", 3, "S = [0, 2, 4, 8]"},
        {"Hanes-Woolf v = 0", "bio_hanes_woolf", "v", "[0, 0, 8, 8.8888888889]", 2, "v = [0, 0, 8, 8.889]"},
        {"Hill Y = 0 and Y = 1", "bio_hill_plot", "Y", "[0, 0.2, 0.5, 1]", 2, "Y = [0, 0.2, 0.5, 1]"},
        {"Hill S = 0", "bio_hill_plot", "S", "[0, 2, 4, 8]", 3, "at S = [0, 2, 4, 8]"},
        {"every point dropped", "bio_lineweaver_burk", "v", "[0, 0, 0, 0]", 0, "v = [0, 0, 0, 0]"},
    };
    for (const Case& c : cases) {
        // The key is wrapped in a string_view because comparing two const char pointers with ==
        // would compare addresses, not text.
        ModelRequest model(c.key, std::string_view(c.key) == "bio_hill_plot" ? saturations : rates);
        set_input(model, c.input, c.value);
        // Building by the request's key, instead of calling one builder, also checks that the
        // edited data still leave the model with one figure.
        const std::vector<qo::Figure> figures = build_figures(model.request);
        ASSERT_EQ(figures.size(), 1u) << c.name;
        EXPECT_EQ(count_of(figures[0].svg, "<circle class=\"qop-d2\""), c.points) << c.name;
        EXPECT_TRUE(contains(figures[0].caption, c.listed)) << c.name << ": " << figures[0].caption;
        // The line and its ringed intercept are drawn whatever the points.
        EXPECT_EQ(count_of(figures[0].svg, "<circle class=\"qop-m\""), 1u) << c.name;
    }
}

TEST(LinearKineticsFigures, MissingR2LeavesOnlyItsNoteOut) {
    ModelRequest model("bio_lineweaver_burk", rates);
    // r2 appears only in the caption note, not in the line, so losing it must remove the whole
    // bracket (r2 = 1) and leave the sentence intact. The search for nan catches a missing number
    // that was formatted into the SVG anyway.
    set_output(model, "r2", "null");
    const std::optional<qo::Figure> figure = lineweaver_burk_figure(model.request);
    ASSERT_TRUE(figure);
    EXPECT_TRUE(contains(figure->caption, "with the model's fit Vmax = 10, Km = 1. Marked:")) << figure->caption;
    EXPECT_FALSE(contains(figure->caption, "r2")) << figure->caption;
    EXPECT_FALSE(contains(figure->svg, "nan"));
}

TEST(LinearKineticsFigures, FittedValuesAtTheEdges) {
    struct Case {
        const char* name;
        const char* key;
        const char* output;
        const char* value;
        bool drawn;
        const char* present;
        std::size_t dots;
    };
    // One fitted value is replaced while the others stay as solved. Km = 0 has no -1/Km, so that
    // mark goes but 1/Vmax = 0.1 remains. A negative Km is still drawable: 10/-1 puts the
    // Eadie-Hofstee intercept at -10. The Hill line passes through log K, so K must be above 0.
    const Case cases[] = {
        {"Lineweaver-Burk Km 0: no second mark", "bio_lineweaver_burk", "Km", "0", true, ">1/Vmax = 0.1<", 0},
        {"Hanes-Woolf Km 2", "bio_hanes_woolf", "Km", "2", true, ">-Km = -2<", 1},
        {"Eadie-Hofstee negative Km", "bio_eadie_hofstee", "Km", "-1", true, ">Vmax/Km = -10<", 1},
        {"Hill K 0", "bio_hill_plot", "K", "0", false, "", 0},
        {"Hill K negative", "bio_hill_plot", "K", "-4", false, "", 0},
        {"missing Vmax", "bio_eadie_hofstee", "Vmax", "null", false, "", 0},
    };
    for (const Case& c : cases) {
        ModelRequest model(c.key, std::string_view(c.key) == "bio_hill_plot" ? saturations : rates);
        set_output(model, c.output, c.value);
        const std::vector<qo::Figure> figures = build_figures(model.request);
        ASSERT_EQ(figures.size(), c.drawn ? 1u : 0u) << c.name;
        // For a refused figure the empty list has been confirmed, and reading figures[0] would be
        // out of range.
        if (!c.drawn) continue;
        EXPECT_TRUE(contains(figures[0].svg, c.present)) << c.name;
        EXPECT_EQ(count_of(figures[0].svg, "<circle class=\"qop-d3\""), c.dots) << c.name;
    }
}

}  // namespace
}  // namespace orvane::figures
