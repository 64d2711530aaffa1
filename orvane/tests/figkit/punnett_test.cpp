// Figure genotypes, gametes, crosses, Punnett square drawing and the cell
// colourings of the cross figures.
#include "orvane/figkit/punnett.h"

#include <gtest/gtest.h>

#include "qo/text/utf8.h"

namespace orvane::figkit {
namespace {

// Tests follow a cross from text to picture: read_figure_genotype parses a parent, gametes lists
// what it can pass on, punnett_grid combines two parents, and punnett_square draws the result as
// SVG. Refusals arrive as empty optionals, so only inputs known to parse are dereferenced
// directly. Cell colours come from chooser functions that map a cell's genotype to a CSS class.
// The helpers here turn genotypes and gametes into plain strings and count SVG fragments, so the
// expectations can be written as text.
std::string written(const FigureGenotype& genotype) { return genotype_text(genotype.loci); }

// A gamete is a run of code points, so each one is encoded to UTF-8 before it is compared with
// ordinary string literals.
std::vector<std::string> gamete_texts(const std::vector<Gamete>& list) {
    std::vector<std::string> texts;
    for (const Gamete& g : list) {
        std::string text;
        for (char32_t c : g) qo::utf8::append(text, c);
        texts.push_back(text);
    }
    return texts;
}

std::size_t occurrences(const std::string& text, const std::string& piece) {
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
    return count;
}

TEST(Genotypes, ReadsOneToThreeLoci) {
    struct Case {
        const char* text;
        const char* genotype;  // nullptr: refused
    };
    // A locus is two letters that differ at most in case, so "AB", a lone "a" and the leftover x
    // are refused, as is a fourth locus. Separators are skipped, and "aA" comes back with its
    // capital first.
    const Case cases[] = {
        {"Aa Bb", "AaBb"},  {"Aa/Bb", "AaBb"},   {"Aa, Bb", "AaBb"}, {"Aa-Bb-Cc", "AaBbCc"},
        {"aA", "Aa"},       {"\u00e4\u00e4", "\u00e4\u00e4"},     {"Aa x", nullptr},
        {"a", nullptr},     {"AaBbCcDd", nullptr}, {"AB", nullptr},   {"\u00c4a", nullptr},
        {"123 !", nullptr}, {"", nullptr},
    };
    for (const auto& c : cases) {
        const auto genotype = read_figure_genotype(c.text);
        if (c.genotype == nullptr) {
            EXPECT_FALSE(genotype) << c.text;
        } else {
            // The fatal assertion has to come before the dereference on the next line, because a
            // refused genotype holds no value.
            ASSERT_TRUE(genotype) << c.text;
            EXPECT_EQ(written(*genotype), c.genotype) << c.text;
        }
    }
}

TEST(Genotypes, GametesAndTexts) {
    const auto three = gametes(*read_figure_genotype("AaBbCc"));
    // Three loci with two alleles each give 2 * 2 * 2 = 8 gametes; front() and back() below need a
    // list that is not empty.
    ASSERT_EQ(three.size(), 8u);
    EXPECT_EQ(gamete_texts(three).front(), "ABC");
    EXPECT_EQ(gamete_texts(three).back(), "abc");
    // The first locus changes slowest, and this order later becomes the order of the rows and
    // columns in the square.
    EXPECT_EQ(gamete_texts(gametes(*read_figure_genotype("AaBb"))),
              (std::vector<std::string>{"AB", "Ab", "aB", "ab"}));
    // Equal alleles are not merged: a homozygote still gives two gametes, so the grid keeps its
    // full size and cell counts stay in proportion.
    EXPECT_EQ(gamete_texts(gametes(*read_figure_genotype("aa"))), (std::vector<std::string>{"a", "a"}));
    // Only the alleles within a locus are reordered, capital first; the loci keep the order they
    // were given in.
    EXPECT_EQ(genotype_text({{U'a', U'A'}, {U'B', U'b'}}), "AaBb");
    EXPECT_EQ(genotype_text({{U'a', U'a'}}), "aa");
}

TEST(Genotypes, CrossesMatchLocusByLocus) {
    const auto grid = punnett_grid(*read_figure_genotype("Aa"), *read_figure_genotype("Aa"));
    ASSERT_TRUE(grid);
    EXPECT_EQ(gamete_texts(grid->rows), (std::vector<std::string>{"A", "a"}));
    EXPECT_EQ(gamete_texts(grid->columns), (std::vector<std::string>{"A", "a"}));
    // Row a with column A reads "Aa", not "aA", so both heterozygous cells have the same text and
    // the count below finds 2.
    EXPECT_EQ(grid->cells, (std::vector<std::vector<std::string>>{{"AA", "Aa"}, {"Aa", "aa"}}));
    EXPECT_EQ(count_equal_cells(grid->cells, "Aa"), 2u);
    EXPECT_EQ(count_equal_cells(grid->cells, "AAA"), 0u);
    // Parents must carry the same genes: a different letter or a different number of loci gives no
    // grid, while the case of the letters plays no part.
    EXPECT_FALSE(punnett_grid(*read_figure_genotype("Aa"), *read_figure_genotype("Bb")));
    EXPECT_FALSE(punnett_grid(*read_figure_genotype("Aa"), *read_figure_genotype("AaBb")));
    EXPECT_TRUE(punnett_grid(*read_figure_genotype("aaBB"), *read_figure_genotype("AabB")));
}

TEST(PunnettSquare, OneGeneLayout) {
    const auto grid = *punnett_grid(*read_figure_genotype("Aa"), *read_figure_genotype("Aa"));
    const auto square = punnett_square(grid.rows, grid.columns, grid.cells, matching_cell_class("Aa"));
    // The header row and two cell rows are 64 px each, and 44 px is added: 3 * 64 + 44 = 236.
    EXPECT_EQ(square.height, 236.0);
    // Column headers come first, then each row's header followed by its cells. An uncoloured cell
    // is two stacked rectangles, whereas the matching "Aa" cell goes straight to its qop-b
    // rectangle. Cells are 62 px wide on a 64 px pitch, hence 228 and then 292.
    const std::string expected_start =
        "<text class=\"qop-bt\" x=\"260.0\" y=\"72.4\" text-anchor=\"middle\">A</text>"
        "<text class=\"qop-bt\" x=\"324.0\" y=\"72.4\" text-anchor=\"middle\">a</text>"
        "<text class=\"qop-bt\" x=\"196.0\" y=\"136.4\" text-anchor=\"middle\">A</text>"
        "<rect class=\"qop-ka\" x=\"228.0\" y=\"98.0\" width=\"62.0\" height=\"62.0\"/>"
        "<rect class=\"qop-f\" x=\"228.0\" y=\"98.0\" width=\"62.0\" height=\"62.0\"/>"
        "<text class=\"qop-lt\" x=\"259.0\" y=\"135.1\" text-anchor=\"middle\" style=\"font-size:14px\">AA</text>"
        "<rect class=\"qop-b\" x=\"292.0\" y=\"98.0\"";
    EXPECT_EQ(square.svg.substr(0, expected_start.size()), expected_start);
    EXPECT_EQ(occurrences(square.svg, "class=\"qop-b\""), 2u);
}

TEST(PunnettSquare, SizesOfLargerCrossesAndEscapedCells) {
    struct Case {
        const char* parent;
        const char* first_header_x;
        const char* font;
        double height;
    };
    // With the header, four gametes need 5 * 64 = 320 px. Eight would need 576, so the pitch
    // shrinks to 380 / 9 = 42.2 and the height becomes 380 + 44 = 424.
    const Case cases[] = {
        {"AaBb", "x=\"196.0\"", "style=\"font-size:14px\">AABB", 364.0},
        // Six letters would overflow a 42 px cell at 12 px: they shrink to 9.
        {"AaBbCc", "x=\"133.3\"", "style=\"font-size:9px\">AABBCC", 424.0},
    };
    for (const auto& c : cases) {
        const auto genotype = *read_figure_genotype(c.parent);
        const auto grid = *punnett_grid(genotype, genotype);
        const auto square = punnett_square(grid.rows, grid.columns, grid.cells, {});
        EXPECT_NEAR(square.height, c.height, 1e-9) << c.parent;
        EXPECT_NE(square.svg.find(c.first_header_x), std::string::npos) << c.parent;
        EXPECT_NE(square.svg.find(c.font), std::string::npos) << c.parent;
        // With an empty chooser no cell is coloured, so each cell has its own qop-ka rectangle and
        // their number is the size of the grid.
        EXPECT_EQ(occurrences(square.svg, "<rect class=\"qop-ka\""), grid.rows.size() * grid.columns.size());
    }
    const auto odd = punnett_square({{U'A'}}, {{U'B'}}, {{"<&>"}}, {});
    EXPECT_NE(odd.svg.find(">&lt;&amp;&gt;</text>"), std::string::npos);
}

TEST(Phenotypes, TextsClassesAndOrdering) {
    EXPECT_EQ(phenotype_text("AaBb"), "A_ B_");
    EXPECT_EQ(phenotype_text("aaBb"), "aa B_");
    EXPECT_EQ(phenotype_text("AAbb"), "A_ bb");
    EXPECT_EQ(phenotype_text("aabb"), "aa bb");
    EXPECT_EQ(phenotype_text("Aa"), "A_");
    // A last letter without a partner is still read as a locus of its own.
    EXPECT_EQ(phenotype_text("AaB"), "A_ B_");

    // The expected order fits both falling counts (9, 3, 3, 1) and the byte order of the names,
    // where capitals come before small letters.
    std::vector<PhenotypeCount> records{{"aa bb", 1}, {"A_ bb", 3}, {"A_ B_", 9}, {"aa B_", 3}};
    sort_counted_names(records);
    EXPECT_EQ(records[0].phenotype, "A_ B_");
    EXPECT_EQ(records[1].phenotype, "A_ bb");
    EXPECT_EQ(records[2].phenotype, "aa B_");
    EXPECT_EQ(records[3].phenotype, "aa bb");

    const std::vector<std::string> table{"qop-b", "qop-b2", "qop-b3", "qop-b4", "qop-s", "qop-s2", "qop-s3", "qop-s4"};
    // A phenotype's place in the sorted records picks its class from the table, so sorting has to
    // happen first. "Aabb" becomes "A_ bb", record 1, and gets the second class.
    const auto rule = phenotype_cell_class(records, table);
    EXPECT_EQ(rule("AABB"), "qop-b");
    EXPECT_EQ(rule("Aabb"), "qop-b2");
    EXPECT_EQ(rule("aabb"), "qop-b4");
    EXPECT_EQ(rule("CcDd"), "qop-b");  // not among the records

    const auto match = matching_cell_class("Aa");
    EXPECT_EQ(match("Aa"), "qop-b");
    // The chooser compares exact text and does not reorder alleles, so it relies on cells already
    // being written capital first.
    EXPECT_EQ(match("aA"), "");
    EXPECT_EQ(indices_of({"x", "y", "x"}, "x"), (std::vector<std::size_t>{0, 2}));
    EXPECT_TRUE(indices_of({"x"}, "z").empty());
}

}  // namespace
}  // namespace orvane::figkit
