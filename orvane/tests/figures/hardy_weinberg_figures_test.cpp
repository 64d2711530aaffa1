// The Hardy-Weinberg bars, De Finetti triangle, exact-test figure and
// haplotype table on the solved model.
#include <gtest/gtest.h>

#include "figures/figure_test_support.h"
#include "figures/input_override.h"
#include "figures/popgen_builders.h"

namespace orvane::figures {
namespace {

using test::contains;
using test::count_of;
using test::ModelRequest;

// Checks the genotype figures and the two-locus table: observed against expected bars, the
// triangle with its curve, the exact test over possible heterozygote counts, and the haplotype
// counts. The cases solve an input through ModelRequest and then call one builder, or take both
// figures from the provider. Several change the inputs or remove outputs after the solve, because
// the builders read the request's current data and the model would refuse some of those counts
// itself. The triangle and the exact test spend further runs, so their cases also check
// solves_used and narrow solve_limit.
constexpr const char* worked = R"({"n_AA": 298, "n_Aa": 489, "n_aa": 213})";

TEST(HardyWeinbergFigures, WorkedExampleGivesBarsAndTriangle) {
    std::vector<qo::Figure> figures = test::figures_of("bio_hardy_weinberg_test", worked);
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(test::slugs_of(figures), (std::vector<std::string>{"bio-hardy-weinberg-test-bars",
                                                                 "bio-hardy-weinberg-test-triangle"}));
    const qo::Figure& bars = figures[0];
    EXPECT_EQ(bars.title, "Hardy-Weinberg: observed against expected genotypes");
    EXPECT_TRUE(contains(bars.caption, "Observed genotype counts AA = 298, Aa = 489, aa = 213 beside")) << bars.caption;
    // The 1000 individuals carry 2 x 298 + 489 = 1085 copies of A among 2000, so p = 0.5425. The
    // expected counts are 1000 p², 2000 pq and 1000 q².
    EXPECT_TRUE(contains(bars.caption, "allele frequencies p = 0.5425, q = 0.4575: 294.3, 496.4, 209.3.")) << bars.caption;
    for (const char* part : {">observed<", ">expected<", "class=\"qop-b2\"", ">chi2 = "})
        EXPECT_TRUE(contains(bars.svg, part)) << part;

    const qo::Figure& triangle = figures[1];
    EXPECT_EQ(triangle.kind, "triangle");
    EXPECT_TRUE(contains(triangle.svg, "height=\"410\""));
    // The triangle is equilateral with side 340, so its height is 340 x 0.866 = 294.4 and the top
    // corner lies at 360 - 294.4 = 65.6. The Aa label stands 8 above it.
    for (const char* part : {"d=\"M90.0,360.0 L430.0,360.0 L260.0,65.6 Z\"", ">observed (298, 489, 213)<",
                             ">expected under Hardy-Weinberg<", ">curve: Hardy-Weinberg<",
                             "x=\"260.0\" y=\"57.6\" text-anchor=\"middle\">Aa<"})
        EXPECT_TRUE(contains(triangle.svg, part)) << part;
    EXPECT_TRUE(contains(triangle.caption, "Marked: the given counts AA = 298, Aa = 489, aa = 213 (observed "
                                           "frequencies) beside their expected point (294.3, 496.4, 209.3)."))
        << triangle.caption;
}

TEST(HardyWeinbergFigures, CurveJoinsOnePointPerSolvedRun) {
    ModelRequest model("bio_hardy_weinberg_test", worked);
    std::optional<qo::Figure> triangle = de_finetti_figure(model.request);
    ASSERT_TRUE(triangle);
    // The curve takes 51 runs across the allele frequencies, from none of allele A to nothing
    // else.
    EXPECT_EQ(model.request.solves_used, 51u);
    // The runs without one of the alleles are refused by the model.
    const std::size_t at = triangle->svg.find("<path class=\"qop-c\" d=\"");
    ASSERT_NE(at, std::string::npos);
    // The search text is 23 characters long, so looking from at + 23 finds the quote that closes
    // the path data and not one inside the tag.
    const std::string path = triangle->svg.substr(at, triangle->svg.find('"', at + 23) - at);
    // The path opens with one M and adds an L per further point, so the two counts together give
    // its points. The tag's own text contains neither capital letter.
    const std::size_t points = count_of(path, "M") + count_of(path, "L");
    EXPECT_TRUE(contains(triangle->caption, "populations of 1000 at " + std::to_string(points) + " allele frequencies"));
    // Of the 51 runs, the two at the ends lack an allele and are refused, which leaves 49 points.
    EXPECT_GE(points, 49u);
}

TEST(HardyWeinbergFigures, TriangleRefusals) {
    ModelRequest empty("bio_hardy_weinberg_test", worked);
    // The counts are zeroed after the solve. With no individuals there are no frequencies to
    // place, and the builder must stop before it spends a run.
    for (const char* name : {"n_AA", "n_Aa", "n_aa"}) test::override_input(empty, name, "0");
    EXPECT_FALSE(de_finetti_figure(empty.request));
    EXPECT_EQ(empty.request.solves_used, 0u);

    ModelRequest two_runs("bio_hardy_weinberg_test", worked);
    // Three runs with the first one refused leave two points, too few for a curve. A limit of 4
    // leaves three points, and then the figure is drawn even though the limit cuts the curve
    // short.
    two_runs.request.solve_limit = 3;  // the first run (no A at all) is refused by the model
    EXPECT_FALSE(de_finetti_figure(two_runs.request));
    EXPECT_EQ(two_runs.request.solves_used, 3u);
    // The failed attempt used up the counter, so it is reset before the same request is tried with
    // the higher limit.
    two_runs.request.solves_used = 0;
    two_runs.request.solve_limit = 4;
    EXPECT_TRUE(de_finetti_figure(two_runs.request));
}

TEST(HardyWeinbergFigures, AllAaSitsOnItsCorner) {
    ModelRequest model("bio_hardy_weinberg_test", worked);
    // Both other counts are set to zero after the solve, since the model refuses a population
    // without one of the alleles. The marked point must then fall on the lower left corner, (90,
    // 360).
    test::override_input(model, "n_Aa", "0");
    test::override_input(model, "n_aa", "0");
    std::optional<qo::Figure> triangle = de_finetti_figure(model.request);
    ASSERT_TRUE(triangle);
    EXPECT_TRUE(contains(triangle->svg, "<circle class=\"qop-m\" cx=\"90.0\" cy=\"360.0\" r=\"6\"/>"));
}

TEST(HardyWeinbergFigures, BarsNeedEveryOutput) {
    for (const char* output : {"exp_Aa", "chi2", "F"}) {
        ModelRequest model("bio_hardy_weinberg_test", worked);
        // Removing one output from the solved values must cost the whole figure, so that no bar or
        // label is drawn from a value that is absent.
        std::erase_if(model.solved.values, [&](const qo::OutputValue& v) { return v.symbol == output; });
        EXPECT_FALSE(hardy_weinberg_figure(model.request)) << output;
    }
}

// One case of the exact test. When highlighted and others are both 0, the bars are not counted.
struct ExactCase {
    const char* name;
    std::string inputs;
    std::uint32_t limit;
    bool drawn;
    std::uint32_t solves;
    std::size_t highlighted, others;
    std::vector<std::string> present;
};

TEST(HardyWeinbergFigures, ExactTestEveryHeterozygoteCount) {
    // Heterozygote counts share the parity of the copies of A and cannot exceed the copies of the
    // rarer allele. Counts 2, 0, 2 hold four copies of each, so Aa can be 0, 2 or 4: three runs,
    // with 2 the likeliest at 48/70 = 0.6857. Counts 1, 0, 5 allow 0 and 2, hence two bars. With
    // 60 and 60 homozygotes there are 61 possibilities and no run is made, while 59 and 60 give 60
    // and are drawn. In the last case the limit ends before Aa = 4, so nothing is highlighted.
    const ExactCase cases[] = {
        {"worked example", R"({"n_AA": 2, "n_Aa": 0, "n_aa": 2})", 400, true, 3, 1, 2,
         {"given Aa = 0: p-value 0.08571", "Exact Hardy-Weinberg test for 4 individuals carrying 4 copies of allele A",
          "Marked: the most probable count, 2, 0.6857.", "The given counts (AA 2, Aa 0, aa 2) give p-value 0.08571",
          "two-sided p-value", "probability (bars)", "width=\"36.0\""}},
        {"odd copies of A", R"({"n_AA": 1, "n_Aa": 1, "n_aa": 2})", 400, true, 2, 1, 1,
         {"4 individuals carrying 3 copies"}},
        {"a single possible count", R"({"n_AA": 1, "n_Aa": 0, "n_aa": 5})", 400, true, 2, 1, 1, {}},
        {"61 possible counts", R"({"n_AA": 60, "n_Aa": 0, "n_aa": 60})", 400, false, 0, 0, 0, {}},
        {"60 possible counts", R"({"n_AA": 59, "n_Aa": 0, "n_aa": 60})", 400, true, 60, 0, 0, {}},
        {"given count's run refused", R"({"n_AA": 0, "n_Aa": 4, "n_aa": 0})", 2, true, 2, 0, 2, {}},
    };
    for (const ExactCase& c : cases) {
        ModelRequest model("bio_hardy_weinberg_exact_test", c.inputs);
        model.request.solve_limit = c.limit;
        std::optional<qo::Figure> figure = hw_exact_figure(model.request);
        ASSERT_EQ(figure.has_value(), c.drawn) << c.name;
        // The counter is checked before undrawn cases are skipped, which shows that the refusal at
        // 61 counts costs no run.
        EXPECT_EQ(model.request.solves_used, c.solves) << c.name;
        if (!figure) continue;
        EXPECT_EQ(figure->slug, "bio-hardy-weinberg-exact-test-bars");
        if (c.highlighted + c.others) {
            EXPECT_EQ(count_of(figure->svg, "<rect class=\"qop-b\""), c.highlighted) << c.name;
            EXPECT_EQ(count_of(figure->svg, "<rect class=\"qop-b4\""), c.others) << c.name;
        }
        for (const std::string& part : c.present)
            EXPECT_TRUE(contains(figure->svg, part) || contains(figure->caption, part)) << c.name << ": " << part << "\n" << figure->caption;
    }
}

TEST(HardyWeinbergFigures, ExactTestWithoutASecondAllele) {
    ModelRequest model("bio_hardy_weinberg_exact_test", R"({"n_AA": 2, "n_Aa": 0, "n_aa": 2})");
    // Five aa individuals carry no copy of A, so there is no range of heterozygote counts to draw.
    // The counts are changed after the solve to reach this check in the builder.
    test::override_input(model, "n_AA", "0");
    test::override_input(model, "n_aa", "5");
    EXPECT_FALSE(hw_exact_figure(model.request));
    EXPECT_EQ(model.request.solves_used, 0u);
    // Both counts are the largest signed 64-bit value, so 2 x AA + Aa would overflow. The builder
    // must turn them down before any run.
    test::override_input(model, "n_AA", "9223372036854775807");
    test::override_input(model, "n_Aa", "9223372036854775807");
    EXPECT_FALSE(hw_exact_figure(model.request));
    EXPECT_EQ(model.request.solves_used, 0u);
}

TEST(HaplotypeTableFigure, CountsInATwoByTwoTable) {
    struct TableCase {
        std::string inputs;
        std::vector<std::string> cells;
        std::string caption;
    };
    const TableCase cases[] = {
        {R"({"n_AB": 40, "n_Ab": 10, "n_aB": 10, "n_ab": 40})", {">40<", ">10<", ">10<", ">40<"},
         "AB = 40, Ab = 10, aB = 10, ab = 40."},
        {R"({"n_AB": 30, "n_Ab": 0, "n_aB": 12, "n_ab": 25})", {">30<", ">0<", ">12<", ">25<"},
         "AB = 30, Ab = 0, aB = 12, ab = 25."},
    };
    for (const TableCase& c : cases) {
        ModelRequest model("bio_linkage_disequilibrium", c.inputs);
        std::optional<qo::Figure> figure = haplotype_table_figure(model.request);
        ASSERT_TRUE(figure) << c.inputs;
        EXPECT_EQ(figure->slug, "bio-linkage-disequilibrium-table");
        EXPECT_EQ(figure->title, "Haplotype counts of two loci");
        EXPECT_EQ(count_of(figure->svg, "class=\"qop-ht\""), 4u);
        std::size_t at = 0;
        for (const std::string& cell : c.cells) {
            // Each search starts at the next table cell after the previous hit. This checks the
            // order of the counts as well, which matters because 40 and 10 both occur twice in the
            // first case.
            at = figure->svg.find(cell, figure->svg.find("class=\"qop-ht\"", at));
            EXPECT_NE(at, std::string::npos) << c.inputs << " " << cell;
        }
        EXPECT_TRUE(contains(figure->caption, c.caption)) << figure->caption;
        EXPECT_TRUE(contains(figure->svg, ">D = ")) << c.inputs;
    }
    ModelRequest model("bio_linkage_disequilibrium", R"({"n_AB": 40, "n_Ab": 10, "n_aB": 10, "n_ab": 40})");
    // As with the bars, one absent output, here D_prime, means no table at all.
    std::erase_if(model.solved.values, [](const qo::OutputValue& v) { return v.symbol == "D_prime"; });
    EXPECT_FALSE(haplotype_table_figure(model.request));
}

}  // namespace
}  // namespace orvane::figures
