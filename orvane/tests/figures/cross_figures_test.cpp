// The cross figures on the solved model: offspring genotype bars, the
// Punnett square of the asked genotype and the phenotype square.
#include <gtest/gtest.h>

#include "figures/figure_test_support.h"
#include "figures/inheritance_builders.h"

namespace orvane::figures {
namespace {

using test::contains;
using test::count_of;
using test::ModelRequest;

// Checks the offspring bars and Punnett squares against the probability or ratio that the model
// returns for a cross. This helper writes the JSON for two parents and adds the offspring only
// when one is given, since the genotype model asks about one and the phenotype cases do not. The
// bars come from further runs of the model, so they depend on the solves left in the request. The
// squares are compared with the returned value, and a disagreement means no figure. Several tests
// therefore overwrite a solved value or the solve count between construction and the builder call.
std::string cross_inputs(std::string_view p1, std::string_view p2, std::string_view offspring = {}) {
    std::string json = R"({"parent1": ")" + std::string(p1) + R"(", "parent2": ")" + std::string(p2) + "\"";
    if (!offspring.empty()) json += R"(, "offspring": ")" + std::string(offspring) + "\"";
    return json + "}";
}

TEST(CrossFigures, GenotypeBarsAndTheSquareOfTheAskedGenotype) {
    struct GenotypeCase {
        const char* p1;
        const char* p2;
        const char* asked;
        std::vector<std::string> bars;  // labels in order
        // Counts the bars other than the asked genotype. It is 0 also when the asked genotype
        // cannot occur, as with aa from AA x AA, because then no bar is set apart and none takes
        // the plain style.
        std::size_t plain_bars;         // "qop-b4"
        std::string square_caption;     // empty: no square
    };
    // The asked genotype is matched whatever the order of its letters, so aA shades the two Aa
    // cells of Aa x Aa. For AaBb x AaBb each gene gives the heterozygote in half of the cases, and
    // 1/2 x 1/2 of 16 cells is 4.
    const GenotypeCase cases[] = {
        {"Aa", "Aa", "aA", {">AA<", ">Aa<", ">aa<"}, 2, "are shaded (2 of 4). The model returns probability = 0.5 (1/2)."},
        {"AA", "AA", "aa", {">AA<"}, 0, "are shaded (0 of 4). The model returns probability = 0"},
        {"AA", "aa", "Aa", {">Aa<"}, 0, "are shaded (4 of 4)."},
        {"AaBb", "AaBb", "AaBb", {">AABB<", ">AaBb<", ">aabb<"}, 8, "are shaded (4 of 16)."},
    };
    for (const GenotypeCase& c : cases) {
        ModelRequest model("bio_cross_genotype_probability", cross_inputs(c.p1, c.p2, c.asked));
        std::optional<qo::Figure> bars = cross_genotype_figure(model.request);
        ASSERT_TRUE(bars) << c.p1 << " x " << c.p2;
        EXPECT_EQ(bars->slug, "bio-cross-genotype-probability-bars");
        // One solve goes to each distinct offspring genotype. Aa x Aa has two plain bars and the
        // asked one, 2 + 1 = 3; AaBb x AaBb has 8 + 1 = 9, although bars lists just three of its
        // labels. Without plain bars the listed labels are the full set, so their number is used.
        // The check has to come before the square is built from the same request.
        EXPECT_EQ(model.request.solves_used, c.plain_bars + (c.plain_bars == 0 ? c.bars.size() : 1)) << c.p1;
        // The search for a label resumes where the previous one was found, so labels in the wrong
        // order fail as well as missing ones.
        std::size_t at = 0;
        for (const std::string& label : c.bars) {
            at = bars->svg.find(label, at);
            EXPECT_NE(at, std::string::npos) << c.p1 << ": " << label;
        }
        EXPECT_EQ(count_of(bars->svg, "class=\"qop-b4\""), c.plain_bars) << c.p1;
        EXPECT_TRUE(contains(bars->svg, ">sum = 1<")) << c.p1;
        std::optional<qo::Figure> square = cross_punnett_figure(model.request);
        ASSERT_TRUE(square) << c.p1 << " x " << c.p2;
        EXPECT_EQ(square->slug, "bio-cross-genotype-probability-punnett");
        EXPECT_TRUE(contains(square->caption, c.square_caption)) << square->caption;
    }
    ModelRequest worked("bio_cross_genotype_probability", cross_inputs("Aa", "Aa", "Aa"));
    std::optional<qo::Figure> bars = cross_genotype_figure(worked.request);
    ASSERT_TRUE(bars);
    EXPECT_EQ(bars->title, "Offspring genotype probabilities of Aa x Aa");
    EXPECT_TRUE(contains(bars->caption, "each bar a run of the model: AA 0.25, Aa 0.5, aa 0.25; together they sum "
                                        "to 1. Highlighted: the asked genotype, Aa."))
        << bars->caption;
}

TEST(CrossFigures, GenotypeFiguresDeclineWithoutAgreementOrSolves) {
    ModelRequest different("bio_cross_genotype_probability", cross_inputs("AaBb", "Aa", "Aa"));
    // The two parents carry different numbers of genes. The builders are asked only if the model
    // accepts such a cross; if it refuses, there is no solved result to draw.
    if (different.solved.outcome == qo::Outcome::Solved) {
        EXPECT_FALSE(cross_genotype_figure(different.request));
        EXPECT_FALSE(cross_punnett_figure(different.request));
    }
    // A square that disagrees with the model's probability is not drawn.
    ModelRequest model("bio_cross_genotype_probability", cross_inputs("Aa", "Aa", "Aa"));
    // The square of Aa x Aa has 2 of 4 cells shaded, which is 0.5. Replacing the returned 0.5 by
    // 0.4999 shows that even a small difference is enough to decline.
    for (qo::OutputValue& value : model.solved.values)
        if (value.symbol == "probability") value.value = qo::json::parse_json("0.4999").value();
    EXPECT_FALSE(cross_punnett_figure(model.request));
    // Solves used up: no bar, no figure; two left: two bars.
    ModelRequest spent("bio_cross_genotype_probability", cross_inputs("Aa", "Aa", "Aa"));
    spent.request.solves_used = spent.request.solve_limit;
    EXPECT_FALSE(cross_genotype_figure(spent.request));
    ModelRequest partly("bio_cross_genotype_probability", cross_inputs("Aa", "Aa", "Aa"));
    // The bars are solved in the order AA, Aa, aa. Two solves reach the first two, and the sum
    // shown is that of the bars present: 0.25 + 0.5 = 0.75.
    partly.request.solves_used = partly.request.solve_limit - 2;
    std::optional<qo::Figure> two = cross_genotype_figure(partly.request);
    ASSERT_TRUE(two);
    EXPECT_FALSE(contains(two->svg, ">aa<"));
    EXPECT_TRUE(contains(two->svg, ">sum = 0.75<"));
}

TEST(CrossFigures, PhenotypeSquareByClass) {
    struct PhenotypeCase {
        const char* p1;
        const char* p2;
        std::vector<std::string> legend;  // in order
        const char* ratio;
    };
    // The legend gives cell counts while the ratio is reduced: Aa x aa has 2 and 2 of its 4 cells,
    // shown as 1:1. Two genes fill 16 cells as 9 + 3 + 3 + 1, and three genes fill 64 as 27 + 3 x
    // 9 + 3 x 3 + 1 in eight classes. Each legend list goes from the most dominant class to the
    // fully recessive one.
    const PhenotypeCase cases[] = {
        {"AaBb", "AaBb",
         {"<rect class=\"qop-b\" x=\"16.0\"", ">A_ B_ (9)<", "class=\"qop-b2\"", ">A_ bb (3)<", "class=\"qop-b3\"",
          ">aa B_ (3)<", "class=\"qop-b4\"", ">aa bb (1)<"},
         "9:3:3:1"},
        {"Aa", "aa", {">A_ (2)<", ">aa (2)<"}, "1:1"},
        {"AaBbCc", "AaBbCc", {">A_ B_ C_ (27)<",
                              // eight entries do not fit 520 px: the fifth starts a second row
                              "x=\"16.0\" y=\"444.0\" width=\"12\"", "class=\"qop-s4\"", ">aa bb cc (1)<"}, "27:9:9:9:3:3:3:1"},
    };
    for (const PhenotypeCase& c : cases) {
        ModelRequest model("bio_cross_phenotype_ratio", cross_inputs(c.p1, c.p2));
        std::optional<qo::Figure> figure = cross_phenotype_figure(model.request);
        ASSERT_TRUE(figure) << c.p1;
        EXPECT_EQ(figure->slug, "bio-cross-phenotype-ratio-punnett");
        EXPECT_EQ(figure->title, std::string("Punnett square of ") + c.p1 + " x " + c.p2 + ": phenotype classes");
        // The cells of the square use the same classes as the legend boxes. Starting at the first
        // box on the left margin that follows a text keeps the ordered search below inside the
        // legend.
        std::size_t at = figure->svg.find("</text><rect class=\"qop-b\" x=\"16.0\"");
        ASSERT_NE(at, std::string::npos) << c.p1;
        for (const std::string& part : c.legend) {
            at = figure->svg.find(part, at);
            EXPECT_NE(at, std::string::npos) << c.p1 << ": " << part;
        }
        EXPECT_TRUE(contains(figure->svg, std::string(">phenotype ratio ") + c.ratio + "<")) << c.p1;
        EXPECT_TRUE(contains(figure->caption, std::string("The model returns ratio = ") + c.ratio)) << c.p1;
    }
    // A ratio the square does not give: no figure.
    ModelRequest model("bio_cross_phenotype_ratio", cross_inputs("AaBb", "AaBb"));
    // The square of AaBb x AaBb counts 9, 3, 3 and 1. A returned 9:3:4 joins the last two classes,
    // which the square cannot show, so the builder declines.
    for (qo::OutputValue& value : model.solved.values)
        if (value.symbol == "ratio") value.value = qo::json::Value::string("9:3:4");
    EXPECT_FALSE(cross_phenotype_figure(model.request));
    ModelRequest different("bio_cross_phenotype_ratio", cross_inputs("AaBb", "Aa"));
    if (different.solved.outcome == qo::Outcome::Solved) {
        EXPECT_FALSE(cross_phenotype_figure(different.request));
    }
}

}  // namespace
}  // namespace orvane::figures
