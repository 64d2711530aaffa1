// The kit gallery for trees, Punnett squares, the aligned sample, letter
// colourings and arrows: each fixture wrapped as a builder wraps it and run
// through the figure check (QO_FIGKIT_GALLERY=<folder> keeps the SVGs).
#include <gtest/gtest.h>

#include "orvane/figkit/aligned_sample.h"
#include "figkit/arrow.h"
#include "figkit/letter_classes.h"
#include "figkit/letter_grid.h"
#include "orvane/figkit/punnett.h"
#include "orvane/figkit/tree_drawing.h"
#include "gallery_check.h"
#include "kit_request.h"

namespace orvane::figkit {
namespace {

using test::gallery_drawing;
using test::gallery_figure;

// Draws trees, Punnett squares, aligned samples, coloured letter grids and arrows from fixed
// inputs and passes each result through the gallery check. Pieces that return a bare SVG body go
// through gallery_drawing with a height, while the aligned sample builds its own figure from a
// request and goes through gallery_figure. The fixtures are dereferenced without a test, so each
// text must stay readable by its parser. The expectations concern whether a figure is well formed
// and visible, not its exact markup.
const char* const six_taxa = "((Homo:0.21,(Pan:0.1,Gorilla:0.12)Hominini:0.05):0.3,(Mus:0.4,Rattus:0.35):0.2,"
                             "Escherichia_coli:0.9);";

TEST(KitGallery, Trees) {
    const FigureTree tree = *read_figure_tree(six_taxa);
    // Height follows the leaf count: six leaves leave five gaps of 26, so the tree box is 130 high
    // and the figure 46 + 130 + 40 = 216.
    const double leaves = static_cast<double>(tree.leaves().size());
    EXPECT_TRUE(gallery_drawing("tree-upgma", [&] {
        return draw_tree(tree, {50, 46, 380, (leaves - 1) * 26}, true, false, plain_edges).svg;
    }, 46 + (leaves - 1) * 26 + 40));
    EXPECT_TRUE(gallery_drawing("tree-neighbour-joining", [&] {
        return draw_tree(tree, {50, 46, 380, (leaves - 1) * 26}, true, true, inner_edges_second(tree)).svg;
    }, 46 + (leaves - 1) * 26 + 40));
    // The listed numbers are node indexes in the reader's order, where 2 is Homo, 3 Hominini and 4
    // Pan. Adding or moving a taxon in the text shifts them.
    EXPECT_TRUE(gallery_drawing("tree-faith-pd", [&] {
        return draw_tree(tree, {40, 44, 380, leaves * 22}, true, true, listed_edges_thick({2, 3, 4})).svg;
    }, 44 + leaves * 22 + 40));
    const FigureTree fitch = *read_figure_tree("((A,B),(C,(D,E)))");
    EXPECT_TRUE(gallery_drawing("tree-parsimony", [&] {
        return draw_tree(fitch, {30, 46, 180, 4 * 26}, false, false, plain_edges).svg;
    }, 46 + 4 * 26 + 40));
    const FigureTree other = *read_figure_tree("((A,C),(B,(D,E)))");
    EXPECT_TRUE(gallery_drawing("tree-comparison", [&] {
        std::vector<std::size_t> shared;
        // Collects nodes 1 and 6, for the splits {C, D, E} and {D, E}. They index this tree only,
        // so the second drawing gets a list of its own, here empty. The boxes span x 20 to 210 and
        // 280 to 470, both inside the 520 width.
        for (const Split& split : tree_splits(fitch)) shared.push_back(split.node);
        return draw_tree(fitch, {20, 64, 190, 4 * 24}, false, false, split_edges_style(fitch, shared)).svg +
               draw_tree(other, {280, 64, 190, 4 * 24}, false, false, split_edges_style(other, {})).svg;
    }, 64 + 4 * 24 + 40));
}

TEST(KitGallery, PunnettSquares) {
    const auto one = *read_figure_genotype("Aa");
    const auto two = *read_figure_genotype("AaBb");
    const auto three = *read_figure_genotype("AaBbCc");
    // Crosses a genotype with itself. Each heterozygous gene doubles the gametes, so the three
    // fixtures give squares of 2, 4 and 8 cells a side.
    const auto square = [](const FigureGenotype& g, const CellClassRule& rule) {
        const PunnettGrid grid = *punnett_grid(g, g);
        return punnett_square(grid.rows, grid.columns, grid.cells, rule);
    };
    const PunnettSquare single = square(one, matching_cell_class("Aa"));
    EXPECT_TRUE(gallery_drawing("punnett-one-gene", [&] { return single.svg; }, single.height));
    // The counts are the 9:3:3:1 ratio and add up to the 16 cells of the two-gene square.
    std::vector<PhenotypeCount> counts{{"A_ B_", 9}, {"A_ bb", 3}, {"aa B_", 3}, {"aa bb", 1}};
    const PunnettSquare dihybrid =
        square(two, phenotype_cell_class(counts, {"qop-b", "qop-b2", "qop-b3", "qop-b4", "qop-s", "qop-s2",
                                                  "qop-s3", "qop-s4"}));
    EXPECT_TRUE(gallery_drawing("punnett-two-genes", [&] { return dihybrid.svg; }, dihybrid.height));
    const PunnettSquare trihybrid = square(three, matching_cell_class("AaBbCc"));
    EXPECT_TRUE(gallery_drawing("punnett-three-genes", [&] { return trihybrid.svg; }, trihybrid.height));
}

TEST(KitGallery, AlignedSample) {
    const SampleRow rows[] = {{"returned:", "pi = 0.1333, k = 2.667"}};
    test::KitRequest held(orvane::pack(), "bio_nucleotide_diversity",
                          {test::text_input("seqs", "ACGTTGCAAT ACGTTGCGAT ACGATGCAAT A-GTTGCAAT")});
    EXPECT_TRUE(gallery_figure("aligned-sample", [&] {
        return aligned_sample_figure(held.request(), "Segregating sites of the sample", rows,
                                     "Nucleotide diversity averages the pairwise differences.");
    }));
    // Both sequences have 40 letters and differ only in the last column. Its < must be escaped, or
    // the SVG would not be well-formed XML.
    test::KitRequest wide(orvane::pack(), "bio_nucleotide_diversity",
                          {test::text_input("seqs", std::string(40, 'A') + " " + std::string(39, 'A') + "<")});
    EXPECT_TRUE(gallery_figure("aligned-sample-40", [&] {
        return aligned_sample_figure(wide.request(), "Forty columns", {}, "");
    }));
}

TEST(KitGallery, LetterColouringsAndArrows) {
    const std::u32string dna = letters_of("ATGAAACGCATTAGCACCACCATTACCACCACCATCACCATTACCACAGGTAACGGTGCGGGCTGA");
    const std::u32string rna = letters_of("AUGGCCUUUAGCUAA");
    // The DNA has 66 letters, 22 codons from ATG to TGA, so the reading frame 0 to 66 covers it
    // whole.
    EXPECT_TRUE(gallery_drawing("letter-classes", [&] {
        std::string svg = letter_grid(dna, 30, 30, orf_class(0, 66)).svg;
        svg += letter_grid(dna, 30, 150, codon_class).svg;
        svg += letter_grid(rna, 30, 270, base_pair_class).svg;
        return svg;
    }, 320));
    EXPECT_TRUE(gallery_drawing("flux-arrows", [] {
        std::string svg;
        draw_arrow(svg, 80, 170, 240, 170, "qop-c");
        draw_arrow(svg, 260, 170, 420, 60, "qop-c2");
        draw_arrow(svg, 260, 170, 420, 280, "qop-k");
        // Both ends coincide, so the arrow has no direction to normalise; a division by its zero
        // length would write a non-finite number and fail the check.
        draw_arrow(svg, 440, 200, 440, 200, "qop-k");
        return svg;
    }, 340));
}

}  // namespace
}  // namespace orvane::figkit
