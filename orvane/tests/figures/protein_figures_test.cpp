// The titration curve, protein bars and extinction heat map on the solved model.
#include <gtest/gtest.h>

#include "figures/figure_test_support.h"
#include "figures/protein_builders.h"

namespace orvane::figures {
namespace {

using test::contains;
using test::count_of;
using test::ModelRequest;

std::string seq_inputs(const std::string& seq) { return R"({"seq": ")" + seq + "\"}"; }

TEST(ProteinFigures, TitrationCurvesOfThePeptideAndItsReferences) {
    struct TitrationCase {
        const char* name;
        std::string seq;
        std::uint32_t used_before;
        bool drawn;
        // Texts in present may be in the drawing or the caption, while those in absent are looked
        // for in the drawing alone.
        std::vector<std::string> present, absent;
    };
    // The lower-case ddeek equals a reference, so that reference's own curve is dropped while
    // KKRHA keeps its class qop-c3. The fourteen-letter peptide is cut to nine letters in one
    // place and seven in another, but is also written out in full. With one solve left there is no
    // curve to draw.
    const TitrationCase cases[] = {
        {"worked example", "INGAR", 0, true,
         {"class=\"qop-c\"", "class=\"qop-c2\"", "class=\"qop-c3\"", "INGAR pI = ", ", DDEEK pI = ", ", KKRHA pI = "},
         {}},
        {"acidic reference given", "ddeek", 0, true, {"DDEEK pI = ", ", KKRHA pI = ", "class=\"qop-c3\""},
         {"class=\"qop-c2\""}},
        {"long peptide", "ACDEFGHIKLMNPQ", 0, true, {"ACDEFGHIK...: pI = ", "ACDEFGH...", "ACDEFGHIKLMNPQ pI = "}, {}},
        {"one solve left", "INGAR", 399, false, {}, {}},
        {"too long", std::string(2001, 'A'), 0, false, {}, {}},
    };
    for (const TitrationCase& c : cases) {
        ModelRequest model("bio_isoelectric_point", seq_inputs(c.seq));
        // Raising the count after solving imitates a request whose budget has already been spent
        // elsewhere.
        model.request.solves_used = c.used_before;
        std::optional<qo::Figure> figure = titration_figure(model.request);
        ASSERT_EQ(figure.has_value(), c.drawn) << c.name;
        if (!figure) continue;
        EXPECT_EQ(figure->slug, "bio-isoelectric-point-titration");
        for (const std::string& part : c.present)
            EXPECT_TRUE(contains(figure->svg, part) || contains(figure->caption, part)) << c.name << ": " << part;
        for (const std::string& part : c.absent) EXPECT_FALSE(contains(figure->svg, part)) << c.name << ": " << part;
    }
}

TEST(ProteinFigures, TitrationReferenceWithoutItsPointStandsBare) {
    // 57 runs for the peptide, 57 for DDEEK, whose pI run is then refused.
    ModelRequest model("bio_isoelectric_point", seq_inputs("INGAR"));
    model.request.solve_limit = 114;
    std::optional<qo::Figure> figure = titration_figure(model.request);
    ASSERT_TRUE(figure);
    // The blank value is followed directly by the marked points, so the second reference, KKRHA,
    // which has no runs left, is not listed at all.
    EXPECT_TRUE(contains(figure->caption, ", DDEEK pI = . Marked:")) << figure->caption;
}

TEST(ProteinFigures, MassOfEveryChainSorted) {
    ModelRequest model("bio_protein_mass", seq_inputs("MAAAK"));
    std::optional<qo::Figure> figure = protein_mass_figure(model.request);
    ASSERT_TRUE(figure);
    // Twenty runs match one chain for each of the twenty standard amino acids, whatever sequence
    // was given. Glycine and tryptophan have the lightest and heaviest residues, hence the two
    // marked ends.
    EXPECT_EQ(model.request.solves_used, 20u);
    EXPECT_EQ(figure->slug, "bio-protein-mass-bars");
    EXPECT_TRUE(contains(figure->caption, "Marked: the lightest, G10 (")) << figure->caption;
    EXPECT_TRUE(contains(figure->caption, "and the heaviest, W10 (")) << figure->caption;
    EXPECT_EQ(count_of(figure->svg, ">G10<") + count_of(figure->svg, ">W10<"), 2u);
}

TEST(ProteinFigures, CompositionHighlightsTheMostCommonResidue) {
    ModelRequest model("bio_amino_acid_composition", seq_inputs("MAAAK"));
    std::optional<qo::Figure> figure = composition_figure(model.request);
    ASSERT_TRUE(figure);
    EXPECT_TRUE(contains(figure->caption, "Highlighted: the most common residue, A.")) << figure->caption;
    EXPECT_TRUE(contains(figure->svg, "most common: A"));
    // A is 3 of 5 residues in MAAAK, or 60 percent. A single value that is not a number is enough
    // to withhold the figure, even though the most common residue could still be read.
    for (qo::OutputValue& value : model.solved.values)
        if (value.symbol == "percent") value.value = qo::json::parse_json(R"({"A": 60, "K": "twenty"})").value();
    EXPECT_FALSE(composition_figure(model.request));
}

TEST(ProteinFigures, PropensitiesBesideTheReferences) {
    struct PropensityCase {
        std::string seq;
        std::uint32_t solves;
        std::size_t vivytfwe_labels;  // the reference's own category label
    };
    // vivytfwe equals a reference apart from its case, which saves one run, 3 instead of 4, and
    // removes that reference's separate label.
    const PropensityCase cases[] = {{"EMALKNPGSD", 4, 1}, {"vivytfwe", 3, 0}, {"AAAAAAAAAAAA", 4, 1}};
    for (const PropensityCase& c : cases) {
        ModelRequest model("bio_secondary_structure_fraction", seq_inputs(c.seq));
        std::optional<qo::Figure> figure = propensity_figure(model.request);
        ASSERT_TRUE(figure) << c.seq;
        EXPECT_EQ(model.request.solves_used, c.solves) << c.seq;
        EXPECT_EQ(count_of(figure->svg, ">VIVYTFWE<"), c.vivytfwe_labels) << c.seq;
        EXPECT_TRUE(contains(figure->caption, "for the given peptide (helix ")) << figure->caption;
    }
    ModelRequest refused("bio_secondary_structure_fraction", seq_inputs("EMALKNPGSD"));
    // Three runs are one short of the four this peptide needs. Here a single refused run drops the
    // whole figure, unlike the pedigree bars, which lose one bar at a time.
    refused.request.solves_used = refused.request.solve_limit - 3;
    EXPECT_FALSE(propensity_figure(refused.request));
}

// The table has 4 * 5 = 20 cells, 0 to 3 W by 0 to 4 Y, with one run for each. At 5500 per W and
// 1490 per Y, WWYC gives 2 * 5500 + 1490 = 12490 and the far corner 3 * 5500 + 4 * 1490 = 22460.
TEST(ProteinFigures, ExtinctionTableOfTestPeptides) {
    ModelRequest model("bio_protein_extinction", seq_inputs("WWYC"));
    std::optional<qo::Figure> figure = extinction_figure(model.request);
    ASSERT_TRUE(figure);
    EXPECT_EQ(model.request.solves_used, 20u);
    EXPECT_EQ(figure->kind, "heatmap");
    EXPECT_TRUE(contains(figure->svg, ">3 W<") && contains(figure->svg, ">4 Y<"));
    EXPECT_TRUE(contains(figure->caption, "eps_reduced = 12490")) << figure->caption;  // 2 W and 1 Y
    ModelRequest other("bio_protein_extinction", seq_inputs("MAW"));
    std::optional<qo::Figure> other_figure = extinction_figure(other.request);
    ASSERT_TRUE(other_figure);
    // Both tables hold the corner value once although the sequences differ, since the grid does
    // not depend on the given peptide.
    EXPECT_EQ(count_of(figure->svg, ">22460<"), 1u);  // 3 W and 4 Y
    EXPECT_EQ(count_of(other_figure->svg, ">22460<"), 1u);
    ModelRequest spent("bio_protein_extinction", seq_inputs("WWYC"));
    spent.request.solves_used = spent.request.solve_limit;
    EXPECT_FALSE(extinction_figure(spent.request));
    ModelRequest partly("bio_protein_extinction", seq_inputs("WWYC"));
    partly.request.solves_used = partly.request.solve_limit - 5;
    std::optional<qo::Figure> partial = extinction_figure(partly.request);
    ASSERT_TRUE(partial);
    // Five runs left fill five cells, so this class counts the cells that were solved; the table
    // is still drawn with the other fifteen lacking a value.
    EXPECT_EQ(count_of(partial->svg, "class=\"qop-hp\""), 5u);
}

}  // namespace
}  // namespace orvane::figures
