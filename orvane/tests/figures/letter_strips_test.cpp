// The GC and aromatic letter strips on the solved model.
#include <gtest/gtest.h>

#include "figures/figure_test_support.h"
#include "figures/sequence_builders.h"

namespace orvane::figures {
namespace {

using test::contains;
using test::count_of;
using test::ModelRequest;

using Builder = std::optional<qo::Figure> (*)(qo::FigureRequest&);

// Runs the three letter-strip builders through one table and checks which letters are shaded, how
// rows are numbered and when a sequence is too long to draw. A row names its builder directly
// because two builders serve bio_aromaticity and have different length limits. The loop solves the
// model on seq, calls build and, where a figure is expected, searches the SVG and caption for
// parts and counts the qop-b boxes. For a refused sequence neither parts nor shaded is read.
struct StripCase {
    const char* name;
    Builder build;
    const char* key;
    std::string seq;
    bool drawn;
    std::vector<std::string> parts;  // in the svg or the caption
    std::size_t shaded = 0;          // boxes of class qop-b, legend swatches included
};

TEST(LetterStrips, DrawTheCountedLetters) {
    // The counts show what adds to qop-b. In atgcgc the four G and C give 4, so the GC strip has
    // no swatch in that class. In MFWYAKF the two F and the F swatch of the legend give 3, while W
    // and Y use other classes; MAK leaves the swatch alone, which gives 1. The peptide figure
    // shades F, W and Y alike.
    const StripCase cases[] = {
        {"gc", &gc_strip_figure, "bio_gc_content", "atgcgc", true,
         {"G and C shaded. The model counts 4 G or C bases and returns the GC fraction 0.6667.",
          "gc_count = 4, gc_fraction = 0.6667", "height=\"90\""},
         4},
        {"gc at its limit", &gc_strip_figure, "bio_gc_content", std::string(300, 'G'), true, {">271<"}, 300},
        {"gc too long", &gc_strip_figure, "bio_gc_content", std::string(301, 'G'), false, {}},
        {"peptide", &aromatic_peptide_figure, "bio_aromaticity", "mfwyak", true,
         {"The sequence MFWYAK with its aromatic residues F, W and Y shaded; the model returns aromatic_count = 3 "
          "and aromaticity = 0.5."},
         3},
        {"peptide too long", &aromatic_peptide_figure, "bio_aromaticity", std::string(41, 'A'), false, {}},
        {"strip", &aromatic_strip_figure, "bio_aromaticity", "MFWYAKF",
         true,
         {"F phenylalanine", ">F:<", "2 of 7 residues (0.2857)", "1 of 7 residues (0.1429)",
          "The 7-residue sequence written 7 residues per row"},
         3},
        {"strip without aromatics", &aromatic_strip_figure, "bio_aromaticity", "MAK", true,
         {"0 of 3 residues (0)", "aromatic_count = 0, aromaticity = 0"}, 1},
        {"strip in rows of 20", &aromatic_strip_figure, "bio_aromaticity", std::string(45, 'A'), true,
         {"written 20 residues per row", ">21<", ">41<"}, 1},
    };
    for (const StripCase& c : cases) {
        // The sequence is pasted into the JSON text without escaping, which works for the plain
        // letters used in the table.
        ModelRequest model(c.key, R"({"seq": ")" + c.seq + "\"}");
        std::optional<qo::Figure> figure = c.build(model.request);
        ASSERT_EQ(figure.has_value(), c.drawn) << c.name;
        // A refused figure matches c.drawn = false at this point, and there is nothing further to
        // look at.
        if (!figure) continue;
        for (const std::string& part : c.parts)
            EXPECT_TRUE(contains(figure->svg, part) || contains(figure->caption, part)) << c.name << ": " << part;
        EXPECT_EQ(count_of(figure->svg, "<rect class=\"qop-b\""), c.shaded) << c.name;
    }
}

// One solved model serves both aromatic builders in turn. With FWY, the three residues occur once
// each, so a shade class counts 2: one box in the strip and one swatch in the legend.
TEST(LetterStrips, TitlesKindsAndOtherShades) {
    ModelRequest model("bio_aromaticity", R"({"seq": "FWY"})");
    std::optional<qo::Figure> strip = aromatic_strip_figure(model.request);
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->slug, "bio-aromaticity-sequence");
    EXPECT_EQ(strip->title, "Aromatic residues along a protein");
    EXPECT_EQ(count_of(strip->svg, "<rect class=\"qop-b2\""), 2u);  // the legend's and W's
    EXPECT_EQ(count_of(strip->svg, "<rect class=\"qop-b3\""), 2u);
    std::optional<qo::Figure> peptide = aromatic_peptide_figure(model.request);
    ASSERT_TRUE(peptide);
    EXPECT_EQ(peptide->kind, "example");
    EXPECT_EQ(peptide->title, "Aromatic residues of a peptide");
}

}  // namespace
}  // namespace orvane::figures
