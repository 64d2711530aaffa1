// Tests of map functions and linkage disequilibrium.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "genetics_test_util.h"
#include "orvane/procedures/genetics/genetics_procedures.h"

namespace {

using namespace genetics_test;
using namespace orvane;

// Checks both map functions by their printed outcome, a result dictionary or a refusal text. The
// row with r = -0.1 and the unknown map "morgan" fixes the order of the checks: the range of r is
// tested before the map name, so a change of order alters the message a caller sees.
TEST(GeneticsMapFunctions, Table) {
    // Haldane rows follow d = -50 ln(1 - 2r), so r = 0.2 gives -50 ln 0.6 = 25.54 cM. Kosambi rows
    // follow 25 ln((1 + 2r) / (1 - 2r)), here 25 ln(1.4 / 0.6) = 21.18. The largest double below
    // 0.5 leaves 1 - 2r = 2^-53, so the distance is still finite: 50 * 53 * ln 2 = 1836.84.
    const Case cases[] = {
        {"haldane 0.2", [] { return bio_map_distance(F(0.2), S("haldane")); }, "{'d_cM': 25.5412811883}"},
        {"kosambi 0.2", [] { return bio_map_distance(F(0.2), S("kosambi")); }, "{'d_cM': 21.1824465097}"},
        {"haldane 0", [] { return bio_map_distance(F(0.0), S("haldane")); }, "{'d_cM': 0.0}"},
        {"kosambi 0", [] { return bio_map_distance(I(0), S("kosambi")); }, "{'d_cM': 0.0}"},
        {"just below 0.5", [] { return bio_map_distance(F(0.49999999999999994), S("haldane")); },
         "{'d_cM': 1836.84002848}"},
        {"r = 0.5", [] { return bio_map_distance(F(0.5), S("haldane")); },
         "refused: the recombination fraction must lie in [0, 0.5)"},
        {"r negative, bad map", [] { return bio_map_distance(F(-0.1), S("morgan")); },
         "refused: the recombination fraction must lie in [0, 0.5)"},
        {"r infinite", [] { return bio_map_distance(F(INFINITY), S("haldane")); }, "refused: r must be a finite number"},
        {"r text", [] { return bio_map_distance(S("0.2"), S("haldane")); }, "refused: r must be a finite number"},
        {"map case", [] { return bio_map_distance(F(0.2), S("Haldane")); }, "refused: map must be haldane or kosambi"},
        {"haldane 50", [] { return bio_recombination_fraction(F(50), S("haldane")); }, "{'r': 0.316060279414}"},
        {"kosambi 50", [] { return bio_recombination_fraction(F(50), S("kosambi")); }, "{'r': 0.380797077978}"},
        {"haldane 0 cM", [] { return bio_recombination_fraction(F(0), S("haldane")); }, "{'r': 0.0}"},
        {"kosambi 0 cM", [] { return bio_recombination_fraction(F(0), S("kosambi")); }, "{'r': 0.0}"},
        {"haldane far", [] { return bio_recombination_fraction(F(1e5), S("haldane")); }, "{'r': 0.5}"},
        {"kosambi far", [] { return bio_recombination_fraction(F(1e5), S("kosambi")); }, "{'r': 0.5}"},
        {"negative cM", [] { return bio_recombination_fraction(F(-1), S("haldane")); },
         "refused: the map distance must be zero or positive"},
        {"NaN cM", [] { return bio_recombination_fraction(F(NAN), S("haldane")); },
         "refused: d_cM must be a finite number"},
        {"bool cM", [] { return bio_recombination_fraction(B(true), S("haldane")); },
         "refused: d_cM must be a finite number"},
        {"bad map", [] { return bio_recombination_fraction(F(10), S("")); }, "refused: map must be haldane or kosambi"},
    };
    // The procedures run here, one row at a time, so the label names the row that failed. The
    // comparison is on text, which makes the rounding to 12 digits and the exact refusal wording
    // part of what is tested.
    for (const auto& c : cases) EXPECT_EQ(procedure_outcome(c.call()), c.expected) << c.label;
}

// Feeds each distance back through the inverse function and expects the starting fraction again,
// for both maps.
TEST(GeneticsMapFunctions, TheTwoDirectionsInvertEachOther) {
    for (const char* map : {"haldane", "kosambi"}) {
        for (double r : {0.01, 0.1, 0.25, 0.4}) {
            const auto d = bio_map_distance(F(r), S(map));
            ASSERT_TRUE(d.has_value());
            // The distance is read by position, so it must stay the first entry of the result. It
            // is passed on as the same PyValue, already rounded to 12 digits.
            const PyValue d_cM = d->dict().entries[0].second;
            const auto back = bio_recombination_fraction(d_cM, S(map));
            ASSERT_TRUE(back.has_value());
            // The tolerance leaves room for two roundings. With Haldane and r = 0.4 the distance
            // is about 80.47 cM, rounded by at most 5e-11; r changes by at most 0.01 per cM, so
            // that adds under 1e-12.
            EXPECT_NEAR(back->dict().entries[0].second.as_float(), r, 1e-11) << map << " " << r;
        }
    }
}

TEST(GeneticsLinkageDisequilibrium, Table) {
    // Counts run AB, Ab, aB, ab. For 15, 5, 25, 55 the allele frequencies are 0.2 and 0.4, so D =
    // 0.15 - 0.08 = 0.07. A positive D is divided by min(0.2 * 0.6, 0.8 * 0.4) = 0.12, giving
    // 0.5833. For 4, 16, 36, 44 D is -0.04 and the divisor becomes min(0.2 * 0.4, 0.8 * 0.6) =
    // 0.08, so D_prime keeps the sign: -0.5.
    const struct {
        PyValue counts[4];
        const char* expected;
    } cases[] = {
        {{I(40), I(10), I(10), I(40)}, "{'D': 0.15, 'D_prime': 0.6, 'r2': 0.36}"},
        {{I(10), I(40), I(40), I(10)}, "{'D': -0.15, 'D_prime': -0.6, 'r2': 0.36}"},
        {{I(25), I(25), I(25), I(25)}, "{'D': 0.0, 'D_prime': 0.0, 'r2': 0.0}"},
        {{I(15), I(5), I(25), I(55)}, "{'D': 0.07, 'D_prime': 0.5833333333333334, 'r2': 0.12760416666666666}"},
        {{I(4), I(16), I(36), I(44)}, "{'D': -0.04, 'D_prime': -0.5, 'r2': 0.041666666666666664}"},
        {{I(1), I(0), I(0), I(1)}, "{'D': 0.25, 'D_prime': 1.0, 'r2': 1.0}"},
        {{I(3), I(1), I(2), I(7)}, "{'D': 0.11242603550295859, 'D_prime': 0.59375, 'r2': 0.25069444444444444}"},
        {{I(10), I(10), I(0), I(0)}, "refused: both loci must be polymorphic"},
        {{I(10), I(0), I(10), I(0)}, "refused: both loci must be polymorphic"},
        {{I(0), I(0), I(0), I(0)}, "refused: at least one haplotype is needed"},
        {{I(1), I(2), I(3), I(-4)}, "refused: haplotype counts must be whole numbers >= 0"},
        {{I(1), F(2.0), I(3), I(4)}, "refused: haplotype counts must be whole numbers >= 0"},
    };
    // These rows have no label, so the expected text stands in for one in the failure message.
    for (const auto& c : cases)
        EXPECT_EQ(procedure_outcome(bio_linkage_disequilibrium(c.counts[0], c.counts[1], c.counts[2], c.counts[3])), c.expected)
            << c.expected;
}

// With N = 10^29 the counts 4N + 1, N, N, 4N - 1 sum to 10N, and D = (15N^2 - 1) / 100N^2, which
// rounds to 0.15. The answer must therefore match the 40, 10, 10, 40 row, although the counts are
// far beyond 64 bits.
TEST(GeneticsLinkageDisequilibrium, HugeCountsStayExact) {
    // Built from decimal text because no integer literal can hold the value.
    const mpz_class big("100000000000000000000000000000");
    const PyValue a = PyValue::from_int(4 * big + 1);
    const PyValue b = PyValue::from_int(big);
    EXPECT_EQ(procedure_outcome(bio_linkage_disequilibrium(a, b, b, PyValue::from_int(4 * big - 1))),
              "{'D': 0.15, 'D_prime': 0.6, 'r2': 0.36}");
}

}  // namespace
