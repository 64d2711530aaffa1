// Tests of the genotype reader and the cross procedures.
#include <gtest/gtest.h>

#include <string>

#include "genetics_test_util.h"
#include "orvane/procedures/genetics/genetics_procedures.h"
#include "procedures/genetics/genotype.h"

namespace {

using namespace genetics_test;
using namespace orvane;

// Flattens a parse result to one comparable text. Each locus becomes its two letters plus a blank,
// so accepted input ends in a trailing space ("Aa Bb "), and a refusal becomes "refused: " plus
// the reader's message. The name argument is what the messages quote as the faulty parameter.
std::string read(const PyValue& text, std::string_view name = "parent1") {
    auto g = genetics::parse_genotype(text, name);
    if (!g) return "refused: " + g.error().message;
    std::string out;
    for (const auto& locus : *g) out += std::string{locus.first, locus.second, ' '};
    return out;
}

// The accepted rows fix the normal form: the capital moves first inside a pair (aAbB reads as Aa
// Bb), while the loci keep their written order (BBaa stays BB aa). The refused rows also fix the
// order of the checks: letter pairs first, then one gene per pair, then distinct letters, and the
// limit of 6 loci last. So eight loci containing Bc are refused for Bc, and 200 letters a for the
// repeated letter, not for their number.
TEST(GeneticsGenotype, ReaderTable) {
    const struct {
        PyValue text;
        std::string expected;
    } cases[] = {
        {S("AaBb"), "Aa Bb "},
        {S("aAbB"), "Aa Bb "},
        {S("BBaa"), "BB aa "},
        {S("AaBbCcDdEeFf"), "Aa Bb Cc Dd Ee Ff "},
        {S("A"), "refused: parent1 must be letter pairs, one pair per locus (e.g. AaBb)"},
        {S("AaB"), "refused: parent1 must be letter pairs, one pair per locus (e.g. AaBb)"},
        {S("Aa Bb"), "refused: parent1 must be letter pairs, one pair per locus (e.g. AaBb)"},
        {S("Aa1b"), "refused: parent1 must be letter pairs, one pair per locus (e.g. AaBb)"},
        {S("Aaéé"), "refused: parent1 must be letter pairs, one pair per locus (e.g. AaBb)"},
        {S(""), "refused: parent1 must be letter pairs, one pair per locus (e.g. AaBb)"},
        {I(3), "refused: parent1 must be letter pairs, one pair per locus (e.g. AaBb)"},
        {S("Ab"), "refused: parent1: 'Ab' is not one locus (both letters must name the same gene)"},
        {S("AAaB"), "refused: parent1: 'aB' is not one locus (both letters must name the same gene)"},
        {S("AaaA"), "refused: parent1: each locus must use a different letter"},
        {S("AaBbCcDdEeFfGg"), "refused: parent1: at most 6 loci"},
        {S("AaBcCcDdEeFfGgHh"), "refused: parent1: 'Bc' is not one locus (both letters must name the same gene)"},
        {S(std::string(200, 'a')), "refused: parent1: each locus must use a different letter"},
    };
    // The repr of the input is printed because the rows include a number and an empty string,
    // which plain text would not tell apart clearly.
    for (const auto& c : cases) EXPECT_EQ(read(c.text), c.expected) << qo::repr(c.text);
}

TEST(GeneticsGenotype, SameLociChecksOrderAndNumber) {
    // Parses each text and hands pointers to the check. The parse result is dereferenced
    // unchecked, so every text given here must be a valid genotype.
    auto same = [](std::initializer_list<const char*> texts) {
        std::vector<genetics::Genotype> gs;
        for (const char* t : texts) gs.push_back(*genetics::parse_genotype(S(t), "x"));
        std::vector<const genetics::Genotype*> ptrs;
        // The pointers are taken in a second loop, once gs has stopped growing; a later push_back
        // could reallocate the vector and leave earlier pointers dangling.
        for (const auto& g : gs) ptrs.push_back(&g);
        return procedure_outcome(genetics::check_same_loci(ptrs));
    };
    const std::string refused = "refused: every genotype must list the same loci in the same order";
    // Only the gene letters and their order count, so AaBb and aaBB agree although their alleles
    // differ. Success carries no value and prints as None.
    EXPECT_EQ(same({"AaBb", "aaBB"}), "None");
    EXPECT_EQ(same({"AaBb", "BbAa"}), refused);
    EXPECT_EQ(same({"AaBb", "Aa"}), refused);
    // The first two agree and only the third differs, so a check that stopped after one comparison
    // would fail here.
    EXPECT_EQ(same({"AaBb", "AABB", "AaCc"}), refused);
}

// The loci are independent, so the expected value is a product over them: AaBbCc x aaBbCC giving
// aabbCc is 1/2 * 1/4 * 1/2 = 1/16. The fraction keeps its denominator even for certain and
// impossible offspring (1/1 and 0/1). In the last row both parent2 and offspring are malformed,
// and parent2 is the one reported.
TEST(GeneticsCrosses, GenotypeProbability) {
    const struct {
        const char *p1, *p2, *child, *expected;
    } cases[] = {
        {"Aa", "Aa", "Aa", "{'probability': 0.5, 'fraction': '1/2'}"},
        {"Aa", "Aa", "aA", "{'probability': 0.5, 'fraction': '1/2'}"},
        {"Aa", "Aa", "AA", "{'probability': 0.25, 'fraction': '1/4'}"},
        {"AaBb", "AaBb", "AaBB", "{'probability': 0.125, 'fraction': '1/8'}"},
        {"AaBbCc", "aaBbCC", "aabbCc", "{'probability': 0.0625, 'fraction': '1/16'}"},
        {"AA", "aa", "Aa", "{'probability': 1.0, 'fraction': '1/1'}"},
        {"AA", "AA", "aa", "{'probability': 0.0, 'fraction': '0/1'}"},
        {"AaBbCcDdEeFf", "AaBbCcDdEeFf", "AaBbCcDdEeFf", "{'probability': 0.015625, 'fraction': '1/64'}"},
        {"AaBb", "Aa", "Aa", "refused: every genotype must list the same loci in the same order"},
        {"AaBb", "AaBb", "BbAa", "refused: every genotype must list the same loci in the same order"},
        {"AaBb", "AaBb", "Aab", "refused: offspring must be letter pairs, one pair per locus (e.g. AaBb)"},
        {"AaBb", "Ab", "Aab", "refused: parent2: 'Ab' is not one locus (both letters must name the same gene)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(procedure_outcome(bio_cross_genotype_probability(S(c.p1), S(c.p2), S(c.child))), c.expected)
            << c.p1 << " x " << c.p2 << " -> " << c.child;
}

// Counts multiply over the loci: AaBb x Aabb has 3 * 2 = 6 genotypes, and 3:1 combined with 1:1
// gives 3:3:1:1. The ratio runs from the largest class down, which the three-locus row shows, and
// classes that cannot occur are left out, so AABb x aaBb prints 3:1 and not two extra zeros.
TEST(GeneticsCrosses, PhenotypeRatio) {
    const struct {
        const char *p1, *p2, *expected;
    } cases[] = {
        {"AaBb", "AaBb",
         "{'p_all_dominant': 0.5625, 'p_all_recessive': 0.0625, 'n_genotypes': 9, 'n_phenotypes': 4, "
         "'ratio': '9:3:3:1'}"},
        {"Aa", "aa",
         "{'p_all_dominant': 0.5, 'p_all_recessive': 0.5, 'n_genotypes': 2, 'n_phenotypes': 2, 'ratio': '1:1'}"},
        {"AaBbCc", "AaBbCc",
         "{'p_all_dominant': 0.421875, 'p_all_recessive': 0.015625, 'n_genotypes': 27, 'n_phenotypes': 8, "
         "'ratio': '27:9:9:9:3:3:3:1'}"},
        {"AA", "aa",
         "{'p_all_dominant': 1.0, 'p_all_recessive': 0.0, 'n_genotypes': 1, 'n_phenotypes': 1, 'ratio': '1'}"},
        {"aa", "aa",
         "{'p_all_dominant': 0.0, 'p_all_recessive': 1.0, 'n_genotypes': 1, 'n_phenotypes': 1, 'ratio': '1'}"},
        {"AaBb", "Aabb",
         "{'p_all_dominant': 0.375, 'p_all_recessive': 0.125, 'n_genotypes': 6, 'n_phenotypes': 4, "
         "'ratio': '3:3:1:1'}"},
        {"AABb", "aaBb",
         "{'p_all_dominant': 0.75, 'p_all_recessive': 0.0, 'n_genotypes': 3, 'n_phenotypes': 2, 'ratio': '3:1'}"},
        {"AaBb", "BbAa", "refused: every genotype must list the same loci in the same order"},
        {"Aa", "Aa Bb", "refused: parent2 must be letter pairs, one pair per locus (e.g. AaBb)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(procedure_outcome(bio_cross_phenotype_ratio(S(c.p1), S(c.p2), B(true))), c.expected)
            << c.p1 << " x " << c.p2;
}

TEST(GeneticsCrosses, SixHeterozygousLociGiveSixtyFourPhenotypes) {
    // Each locus gives 3 genotypes and 2 phenotypes, hence 3^6 = 729 and 2^6 = 64.
    const auto r = bio_cross_phenotype_ratio(S("AaBbCcDdEeFf"), S("AaBbCcDdEeFf"), B(true));
    ASSERT_TRUE(r.has_value());
    const std::string text = procedure_outcome(r);
    EXPECT_NE(text.find("'n_genotypes': 729, 'n_phenotypes': 64"), std::string::npos) << text;
    // Exactly six classes are recessive at one locus, each with weight 3^5 = 243, before the
    // classes of weight 81 begin. Matching this prefix avoids spelling out all 64 terms.
    EXPECT_NE(text.find("'ratio': '729:243:243:243:243:243:243:81:"), std::string::npos) << text;
}

TEST(GeneticsCrosses, LongGenotypeTextIsReadToItsEnd) {
    // 50,000 pairs: the bad last pair is reported, not the size or the letters.
    std::string text;
    // Repeating Aa also breaks the distinct-letter rule and the limit of 6 loci, so the expected
    // message appears only if the pair check covers the whole text before either of those.
    for (int i = 0; i < 49999; ++i) text += "Aa";
    text += "Bc";
    EXPECT_EQ(procedure_outcome(bio_cross_genotype_probability(S(text), S("Aa"), S("Aa"))),
              "refused: parent1: 'Bc' is not one locus (both letters must name the same gene)");
}

}  // namespace
