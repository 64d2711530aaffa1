// The haploid-selection and recessive-lethal trajectories on the solved model.
#include <gtest/gtest.h>

#include "figures/figure_test_support.h"
#include "figures/popgen_builders.h"

namespace orvane::figures {
namespace {

using test::contains;
using test::count_of;
using test::ModelRequest;

using Builder = std::optional<qo::Figure> (*)(qo::FigureRequest&);

// Draws allele-frequency curves over generations, one per starting value or selection coefficient,
// and checks how many runs they cost, how they are styled and what the caption says.
// TrajectoryCase holds the inputs and expectations, and curve_classes reads the curve styles back
// from the SVG so that they can be compared as an ordered list. Points after the start cost one
// run each, and solves_used and solve_limit decide how many can be had. The remaining tests
// tighten that limit or delete solved values before building.
struct TrajectoryCase {
    const char* name;
    const char* key;
    Builder build;
    std::string inputs;
    std::uint32_t solves;
    std::vector<std::string> curve_classes;  // in drawing order
    std::vector<std::string> present;
};

// Finds each path that directly follows a tag ending in -k)"> and takes the text up to the closing
// quote of its class. Matches come in document order, which is the drawing order, so repeated
// classes stay in the list. A path opened in any other way is not collected.
std::vector<std::string> curve_classes(const std::string& svg) {
    std::vector<std::string> classes;
    const std::string mark = "-k)\"><path class=\"";
    for (std::size_t at = svg.find(mark); at != std::string::npos; at = svg.find(mark, at + 1)) {
        const std::size_t from = at + mark.size();
        classes.push_back(svg.substr(from, svg.find('"', from) - from));
    }
    return classes;
}

TEST(TrajectoryFigures, CurvesAroundTheGivenValue) {
    // Haploid curves have 40 points each, so 4 curves cost 160 runs, and s = 0.3, which is not a
    // base coefficient, adds a fifth for 200. Lethal curves have 60 points: 3 curves cost 180, and
    // q0 = 0.2 needs only 2 and costs 120. The given curve has class qop-c wherever it falls in
    // the order. A longer t stretches the axis but not the number of points. The marked values are
    // 1 / 1.5 = 0.6667 and 0.5 / 1.5 = 0.3333.
    const TrajectoryCase cases[] = {
        {"haploid worked example", "bio_haploid_selection", &haploid_selection_figure,
         R"({"p0": 0.5, "s": 1, "t": 1})", 160, {"qop-c2", "qop-c3", "qop-c", "qop-c2"},
         {"s = 1 (given)", "s = 0.25", "selection coefficients 0.25, 0.5, 1, 2 (the given s = 1 among them)",
          "at 40 times up to 40 generations", "Marked: the inputs given, t = 1, p = 0.6667.", "t = 1, p = 0.6667"}},
        {"haploid s = 0.3", "bio_haploid_selection", &haploid_selection_figure, R"({"p0": 0.5, "s": 0.3, "t": 1})",
         200, {"qop-c2", "qop-c", "qop-c4", "qop-c2", "qop-c3"}, {"s = 0.3 (given)", "0.25, 0.3, 0.5, 1, 2"}},
        {"haploid t = 100", "bio_haploid_selection", &haploid_selection_figure,
         R"({"p0": 0.1, "s": 0.5, "t": 100})", 160, {"qop-c2", "qop-c", "qop-c4", "qop-c2"},
         {"up to 100 generations"}},
        {"haploid t = 0", "bio_haploid_selection", &haploid_selection_figure, R"({"p0": 0.5, "s": 1, "t": 0})", 160,
         {"qop-c2", "qop-c3", "qop-c", "qop-c2"}, {"up to 40 generations", "<circle class=\"qop-m\" cx=\"84.0\""}},
        {"lethal worked example", "bio_recessive_lethal", &recessive_lethal_figure, R"({"q0": 0.5, "t": 1})", 180,
         {"qop-c", "qop-c2", "qop-c3"},
         {"q0 = 0.5 (given)", "q0 = 0.2", "q0 = 0.05", "from q0 = 0.5, 0.2, 0.05:", "for t = 1 to 60",
          "Marked: the inputs given, q0 = 0.5, t = 1, q_t = 0.3333."}},
        {"lethal q0 = 0.2", "bio_recessive_lethal", &recessive_lethal_figure, R"({"q0": 0.2, "t": 1})", 120,
         {"qop-c", "qop-c2"}, {"q0 = 0.2 (given)", "from q0 = 0.2, 0.05:"}},
        {"lethal t = 120", "bio_recessive_lethal", &recessive_lethal_figure, R"({"q0": 0.5, "t": 120})", 180,
         {"qop-c", "qop-c2", "qop-c3"}, {"for t = 1 to 120"}},
    };
    for (const TrajectoryCase& c : cases) {
        ModelRequest model(c.key, c.inputs);
        std::optional<qo::Figure> figure = c.build(model.request);
        ASSERT_TRUE(figure) << c.name;
        EXPECT_EQ(figure->kind, "trajectory") << c.name;
        EXPECT_EQ(model.request.solves_used, c.solves) << c.name;
        EXPECT_EQ(curve_classes(figure->svg), c.curve_classes) << c.name;
        for (const std::string& part : c.present)
            EXPECT_TRUE(contains(figure->svg, part) || contains(figure->caption, part)) << c.name << ": " << part;
    }
}

// Every point after the start is one run: with t = 100 the counts go
// 3, 5, 8, 10, ... (2.5 k rounded half away from zero).
TEST(TrajectoryFigures, GenerationCountsRoundHalfAway) {
    ModelRequest model("bio_haploid_selection", R"({"p0": 0.5, "s": 1, "t": 100})");
    // Three runs are enough for the first three points after the start. At 4.16 pixels per
    // generation, 3, 5 and 8 fall at 96.5, 104.8 and 117.3; rounding 2.5 down to 2 would give 92.3
    // instead.
    model.request.solve_limit = 3;
    std::optional<qo::Figure> figure = haploid_selection_figure(model.request);
    ASSERT_TRUE(figure);
    // x pixel of generation g on 84..500 over 0..100.
    for (const char* x : {"M84.0,", "L96.5,", "L104.8,", "L117.3,"}) EXPECT_TRUE(contains(figure->svg, x)) << x;
}

TEST(TrajectoryFigures, RunsBeyondTheLimitOnlyDropPoints) {
    ModelRequest model("bio_recessive_lethal", R"({"q0": 0.5, "t": 1})");
    // Thirty runs are left where the full figure takes 180. They are all used, and the three
    // curves must still appear in their usual order.
    model.request.solves_used = model.request.solve_limit - 30;
    std::optional<qo::Figure> figure = recessive_lethal_figure(model.request);
    ASSERT_TRUE(figure);
    EXPECT_EQ(model.request.solves_used, model.request.solve_limit);
    EXPECT_EQ(curve_classes(figure->svg), (std::vector<std::string>{"qop-c", "qop-c2", "qop-c3"}));

    ModelRequest spent("bio_haploid_selection", R"({"p0": 0.5, "s": 1, "t": 1})");
    // With no run left at all the figure is still returned, unlike the heat maps, since the
    // starting points need no run.
    spent.request.solves_used = spent.request.solve_limit;
    EXPECT_TRUE(haploid_selection_figure(spent.request));
}

TEST(TrajectoryFigures, MissingStartOrAnswerGivesNoFigure) {
    ModelRequest model("bio_haploid_selection", R"({"p0": 0.5, "s": 1, "t": 1})");
    // Removes the solved selection coefficient, without which there is no given curve to draw.
    std::erase_if(model.solved.si, [](const qo::SiValue& v) { return v.symbol == "s"; });
    EXPECT_FALSE(haploid_selection_figure(model.request));
    ModelRequest lethal("bio_recessive_lethal", R"({"q0": 0.5, "t": 1})");
    // The answer is cleared both from the list of values and from the single value, so neither can
    // supply the marked point. The builder must give up before its first run.
    lethal.solved.values.clear();
    lethal.solved.value.reset();
    EXPECT_FALSE(recessive_lethal_figure(lethal.request));
    EXPECT_EQ(lethal.request.solves_used, 0u);
}

}  // namespace
}  // namespace orvane::figures
