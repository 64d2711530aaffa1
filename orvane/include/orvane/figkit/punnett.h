// The figure side's genotypes of one to three genes, their gametes, the grid
// of a cross and its drawing as a Punnett square, with the cell colourings
// of the genotype and phenotype figures.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::figkit {

using Locus = std::pair<char32_t, char32_t>;  // alleles in the order written
using Gamete = std::vector<char32_t>;         // one allele per locus

struct FigureGenotype {
    std::vector<Locus> loci;  // 1 to 3
};

struct PunnettGrid {
    std::vector<Gamete> rows;     // first parent
    std::vector<Gamete> columns;  // second parent
    std::vector<std::vector<std::string>> cells;
};

struct PhenotypeCount {
    std::string phenotype;
    std::size_t count = 0;
};

// A cell text -> its fill class; "" keeps "qop-ka".
using CellClassRule = std::function<std::string(std::string_view)>;

struct PunnettSquare {
    std::string svg;
    double height = 0;
};

std::optional<FigureGenotype> read_figure_genotype(std::string_view text);
std::vector<Gamete> gametes(const FigureGenotype& genotype);
// Per locus the upper-case allele first when the other is lower case.
std::string genotype_text(const std::vector<Locus>& pairs);
std::optional<PunnettGrid> punnett_grid(const FigureGenotype& first, const FigureGenotype& second);
PunnettSquare punnett_square(const std::vector<Gamete>& rows, const std::vector<Gamete>& columns,
                             const std::vector<std::vector<std::string>>& cells, const CellClassRule& rule);

CellClassRule matching_cell_class(std::string genotype);
CellClassRule phenotype_cell_class(std::vector<PhenotypeCount> records, std::vector<std::string> table);
// "AaBb" -> "A_ B_", "aabb" -> "aa bb".
std::string phenotype_text(std::string_view genotype);
std::size_t count_equal_cells(const std::vector<std::vector<std::string>>& grid, std::string_view text);
std::vector<std::size_t> indices_of(const std::vector<std::string>& list, std::string_view text);
// Larger count first, equal counts by phenotype text.
void sort_counted_names(std::vector<PhenotypeCount>& records);

}  // namespace orvane::figkit
