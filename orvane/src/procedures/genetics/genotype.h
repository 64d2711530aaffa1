// Mendelian genotypes written as letter pairs, one pair per locus ("AaBb"):
// the reader, the same-loci check of a cross, and the canonical order of
// the two alleles of a locus (the upper-case, dominant allele first).
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "qo/py/value.h"

namespace orvane::genetics {

// One locus: its two one-letter alleles in canonical order.
struct Locus {
    char first;
    char second;
    friend bool operator==(const Locus&, const Locus&) = default;
};

using Genotype = std::vector<Locus>;

// The most loci a genotype may list.
inline constexpr size_t max_loci = 6;

// The alleles x and y as a locus: sorted by (is lower case, letter), so a
// dominant allele comes first and two alleles of one case keep their order.
Locus canonical_locus(char x, char y);

// The upper-case letter naming the locus.
char locus_letter(const Locus& locus);

// The genotype text read into its loci, in the text's order, or the reader's
// Value error naming the input `name` ("parent1", "parent2", "offspring").
qo::Result<Genotype> parse_genotype(const qo::PyValue& text, std::string_view name);

// None when every genotype lists the loci of the first, in the same order.
qo::PyResult check_same_loci(std::span<const Genotype* const> genotypes);

}  // namespace orvane::genetics
