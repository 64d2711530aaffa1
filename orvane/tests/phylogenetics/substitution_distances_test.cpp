// Tests of the Jukes-Cantor and Kimura distances.
#include <gtest/gtest.h>

#include <string>

#include "phylo_test_support.h"
#include "orvane/procedures/phylogenetics/phylogenetics_procedures.h"
#include "procedures/phylogenetics/purines.h"

namespace orvane {
namespace {

using test::procedure_outcome;
using test::str;

// Checks two DNA distance procedures on pairs of aligned sequences. The table tests pass both
// sequences as qo values, so a number can stand where a sequence belongs, and compare the result
// or refusal as one text through procedure_outcome. Two further tests look past the answer: one
// expects the purine set to be built once on a thread and then shared, the other expects an exact
// number of work steps.
struct PairCase {
    qo::PyValue seq1;
    qo::PyValue seq2;
    const char* expected;
};

TEST(PhyloSubstitution, JukesCantor) {
    // With 2 of 10 sites different, p is 0.2 and d = -0.75 x ln(1 - 4 x 0.2 / 3) = 0.2326. The
    // refusal rows also fix the order of checks: seq1 is reported before seq2, and 100001 letters
    // N fail on length, not on alphabet.
    const PairCase cases[] = {
        {str("AAAAAAAAAA"), str("AAAAAAAACC"), "{'p': 0.2, 'd': 0.232616196228}"},
        {str("ACGT"), str("ACGT"), "{'p': 0.0, 'd': 0.0}"},
        {str("ACGT"), str("ACTA"), "{'p': 0.5, 'd': 0.823959216501}"},
        {str("acgtacgtac"), str("ACGTACGTAA"), "{'p': 0.1, 'd': 0.107325632731}"},
        {str("ACGT"), str("TTTT"),
         "refused: p >= 0.75: the sequences are saturated and the Jukes-Cantor distance is undefined"},
        {str("ACGT"), str("ACG"), "refused: the two aligned sequences must have the same length (no gaps)"},
        {str(""), str("ACGT"), "refused: seq1 must be a sequence of letters"},
        {qo::PyValue::from_i64(5), str("ACGT"), "refused: seq1 must be a sequence of letters"},
        {str("AC GT"), str("ACGT"), "refused: seq1 must be a DNA sequence of A, C, G and T only"},
        {str("AC-T"), str("ACGT"), "refused: seq1 must be a DNA sequence of A, C, G and T only"},
        {str("ACNT"), str("AC-T"), "refused: seq1 must be a DNA sequence of A, C, G and T only"},
        {str("ACGT"), str("ACGU"), "refused: seq2 must be a DNA sequence of A, C, G and T only"},
        {str(std::string(100001, 'N')), str("A"), "refused: seq1: at most 100000 letters"},
    };
    for (const auto& c : cases) EXPECT_EQ(procedure_outcome(bio_jukes_cantor_distance(c.seq1, c.seq2)), c.expected) << c.expected;
}

TEST(PhyloSubstitution, Kimura) {
    // The first row has two A-G transitions and one A-C transversion in 10 sites, so P = 0.2, Q =
    // 0.1 and d = -0.5 ln(0.5) - 0.25 ln(0.8) = 0.4024. CCAA makes 1 - 2Q zero and GGAA makes 1 -
    // 2P - Q zero, where the logarithm has no value.
    const PairCase cases[] = {
        {str("AAAAAAAAAA"), str("AAAAAAAGGC"), "{'d': 0.402359478109}"},
        {str("ACGTACGTAC"), str("GCGTACGTAC"), "{'d': 0.111571775657}"},
        {str("aaaaaaaaaa"), str("aaaaaaaggc"), "{'d': 0.402359478109}"},
        {str("ACGT"), str("ACGT"), "{'d': 0.0}"},                     // -0.0 from the formula, normalised
        {str("ACGTACGT"), str("GTGTACGA"), "{'d': 0.562335144619}"},  // A-G, C-T transitions, T-A transversion
        {str("AAAA"), str("CCAA"), "refused: too many differences: the Kimura distance is undefined"},
        {str("AAAA"), str("GGAA"), "refused: too many differences: the Kimura distance is undefined"},
        {str("AAAA"), str("AAA"), "refused: the two aligned sequences must have the same length (no gaps)"},
        {str("AXAA"), str("AAA"), "refused: seq1 must be a DNA sequence of A, C, G and T only"},
    };
    for (const auto& c : cases) EXPECT_EQ(procedure_outcome(bio_kimura_distance(c.seq1, c.seq2)), c.expected) << c.expected;
}

TEST(PhyloSubstitution, PurinesAreAConstantSetBuiltOncePerThread) {
    auto first = purines();
    auto second = purines();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(qo::repr(*first), "{'A', 'G'}");
    // Equal contents would not be enough here: both calls must hand out the very same object.
    EXPECT_EQ(first->object(), second->object());
    EXPECT_EQ(purines.builds_on_this_thread(), 1);
}

// One step per counted site, then the formula's operations.
TEST(PhyloSubstitution, WorkStepsFollowTheSites) {
    const uint64_t jc = test::steps_of([] { (void)bio_jukes_cantor_distance(str("AAAAAAAAAA"), str("AAAAAAAACC")); });
    EXPECT_EQ(jc, 2u + 1u + 1u + 3u);  // two sites, p, p < 0.75, -4.0 p / 3.0 and -0.75 x log
    const uint64_t k80 = test::steps_of([] { (void)bio_kimura_distance(str("AAAAAAAAAA"), str("AAAAAAAGGC")); });
    EXPECT_EQ(k80, 2u + 1u + 2u + 4u + 3u + 3u);
}

}  // namespace
}  // namespace orvane
