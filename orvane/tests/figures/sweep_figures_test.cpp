// The drift, FST and heterozygote-advantage sweep heat maps on the solved model.
#include <gtest/gtest.h>

#include "figures/figure_test_support.h"
#include "figures/popgen_builders.h"

namespace orvane::figures {
namespace {

using test::contains;
using test::count_of;
using test::ModelRequest;

using Builder = std::optional<qo::Figure> (*)(qo::FigureRequest&);

// Builds heat maps that solve the model over a grid around the given inputs, and checks their
// size, the ring around the given cell and the quoted values. Each SweepCase pairs a model key
// with its builder, and one loop solves, builds and counts. The number of runs must equal the
// number of value cells, because each cell costs one run. Later tests limit the runs or remove
// solved values before building, to see when a partial map is kept and when there is none.
struct SweepCase {
    const char* name;
    const char* key;
    Builder build;
    std::string inputs;
    std::uint32_t solves;
    // Cells outlined as the given inputs. With three subpopulations the given p does not fit a
    // grid over two values, so 0 is expected and only the text quotes the result.
    std::size_t rings;
    std::vector<std::string> present;
};

// A row or column header of the table.
std::string header(const std::string& text) { return "\">" + text + "</text>"; }

TEST(SweepFigures, GridsAroundTheGivenValues) {
    // Drift has 6 sizes by 6 times, 36 cells; N = 30 is not a base size, so it adds a row and
    // makes 42. The quoted values can be worked out: 1 - 1/20 = 0.95 for drift; FST = (0.5 - 0.32)
    // / 0.5 = 0.36; and p_eq = 0.4 / (0.2 + 0.4) = 0.6667. In the last row 0.8000000000001 counts
    // as the base value 0.8, so the grid stays at 36 and is still ringed.
    const SweepCase cases[] = {
        {"drift worked example", "bio_drift_heterozygosity", &drift_sweep_figure, R"({"N": 10, "i": 10, "t": 1})", 36,
         1,
         {header("N 5"), header("N 250"), header("t 1"), header("t 200"), "N = 10, t = 1: retained 0.95",
          "population sizes 5, 10, 25, 50, 100, 250 (rows) after 1, 10, 25, 50, 100, 200 generations",
          "Ringed: the inputs given, N = 10, t = 1, retained = 0.95."}},
        {"drift N = 30", "bio_drift_heterozygosity", &drift_sweep_figure, R"({"N": 30, "i": 30, "t": 1})", 42, 1,
         {header("N 30"), "population sizes 5, 10, 25, 30, 50, 100, 250 (rows)"}},
        {"fst worked example", "bio_fst", &fst_sweep_figure, R"({"p": [0.2, 0.8]})", 36, 1,
         {header("0.2"), header("0.8"), "given p = [0.2, 0.8]: FST = 0.36", "The given p = [0.2, 0.8] gives HS = "}},
        {"fst three subpopulations", "bio_fst", &fst_sweep_figure, R"({"p": [0.2, 0.5, 0.8]})", 25, 0,
         {"given p = [0.2, 0.5, 0.8]: FST = "}},
        {"overdominance worked example", "bio_heterozygote_advantage", &overdominance_sweep_figure,
         R"({"w_AA": 0.8, "w_Aa": 1, "w_aa": 0.6})", 36, 1,
         {header("0.5"), header("0.95"), "w_AA = 0.8, w_aa = 0.6: p_eq = 0.6667", "(w_Aa = 1)"}},
        {"given value within 1e-9 of a base value", "bio_heterozygote_advantage", &overdominance_sweep_figure,
         R"({"w_AA": 0.8000000000001, "w_Aa": 1, "w_aa": 0.6})", 36, 1, {}},
    };
    for (const SweepCase& c : cases) {
        ModelRequest model(c.key, c.inputs);
        std::optional<qo::Figure> figure = c.build(model.request);
        ASSERT_TRUE(figure) << c.name;
        EXPECT_EQ(figure->kind, "heatmap") << c.name;
        EXPECT_EQ(model.request.solves_used, c.solves) << c.name;
        // The value cells are counted by their text class, which ties the drawing to the runs: a
        // cell left blank, or drawn without a run, would break the equality.
        EXPECT_EQ(count_of(figure->svg, "class=\"qop-ht\""), c.solves) << c.name;
        EXPECT_EQ(count_of(figure->svg, "<rect class=\"qop-c2\""), c.rings) << c.name;
        for (const std::string& part : c.present)
            EXPECT_TRUE(contains(figure->svg, part) || contains(figure->caption, part)) << c.name << ": " << part;
    }
}

TEST(SweepFigures, TitlesAndSlugs) {
    ModelRequest drift("bio_drift_heterozygosity", R"({"N": 10, "i": 10, "t": 1})");
    ModelRequest fst("bio_fst", R"({"p": [0.2, 0.8]})");
    ModelRequest over("bio_heterozygote_advantage", R"({"w_AA": 0.8, "w_Aa": 1, "w_aa": 0.6})");
    const std::vector<qo::Figure> figures = {*drift_sweep_figure(drift.request), *fst_sweep_figure(fst.request),
                                             *overdominance_sweep_figure(over.request)};
    // The order here follows the order of the builders in the vector above, as do the title checks
    // by index.
    EXPECT_EQ(test::slugs_of(figures),
              (std::vector<std::string>{"bio-drift-heterozygosity-heatmap", "bio-fst-heatmap",
                                        "bio-heterozygote-advantage-heatmap"}));
    EXPECT_EQ(figures[0].title, "Heterozygosity retained under drift");
    EXPECT_EQ(figures[1].title, "Fixation index FST between two subpopulations");
    EXPECT_EQ(figures[2].title, "Equilibrium allele frequency under heterozygote advantage");
}

TEST(SweepFigures, CellsBeyondTheLimitStayBlank) {
    ModelRequest spent("bio_fst", R"({"p": [0.2, 0.8]})");
    // One run is left. It is spent, as the counter reaching the limit shows, yet no heat map comes
    // back.
    spent.request.solves_used = spent.request.solve_limit - 1;
    EXPECT_FALSE(fst_sweep_figure(spent.request));
    EXPECT_EQ(spent.request.solves_used, spent.request.solve_limit);

    ModelRequest short_of("bio_drift_heterozygosity", R"({"N": 10, "i": 10, "t": 1})");
    // Five runs are left of the 36 this grid wants. The figure is still drawn with five filled
    // cells, so reaching the limit does not by itself discard a map.
    short_of.request.solves_used = short_of.request.solve_limit - 5;
    std::optional<qo::Figure> figure = drift_sweep_figure(short_of.request);
    ASSERT_TRUE(figure);
    EXPECT_EQ(count_of(figure->svg, "class=\"qop-ht\""), 5u);
}

TEST(SweepFigures, MissingOutputGivesNoFigureAndNoRun) {
    ModelRequest model("bio_fst", R"({"p": [0.2, 0.8]})");
    // The output is removed after solving, so the builder meets a solved request that lacks HT. It
    // must notice this before the sweep, which is why the counter has to stay at 0.
    std::erase_if(model.solved.values, [](const qo::OutputValue& v) { return v.symbol == "HT"; });
    EXPECT_FALSE(fst_sweep_figure(model.request));
    EXPECT_EQ(model.request.solves_used, 0u);

    ModelRequest fitness("bio_heterozygote_advantage", R"({"w_AA": 0.8, "w_Aa": 1, "w_aa": 0.6})");
    // Here the missing value is an input in SI form, w_Aa, and not an output as above.
    std::erase_if(fitness.solved.si, [](const qo::SiValue& v) { return v.symbol == "w_Aa"; });
    EXPECT_FALSE(overdominance_sweep_figure(fitness.request));
}

}  // namespace
}  // namespace orvane::figures
