// Tests of the Hardy-Weinberg chi-square and exact tests.
#include <gtest/gtest.h>

#include <string>

#include "genetics_test_util.h"
#include "orvane/procedures/genetics/genetics_procedures.h"

namespace {

using namespace genetics_test;
using namespace orvane;

// In the first row p = (2 * 298 + 489) / 2000 = 0.5425, exp_AA = 1000 * p^2 = 294.30625 and F = 1
// - Ho/He. For 50, 0, 50 the statistic is 25 + 50 + 25 = 100. The p-value uses one degree of
// freedom, so a chi2 of 1 gives 0.3173.
TEST(GeneticsHardyWeinberg, ChiSquareTable) {
    const struct {
        // The counts are held as PyValue so that rows can pass bools and floats: bools count as 0
        // and 1, while a float is refused even when whole. When several counts are bad, the first
        // in argument order is named.
        PyValue n_AA, n_Aa, n_aa;
        const char* expected;
    } cases[] = {
        {I(298), I(489), I(213),
         "{'p': 0.5425, 'q': 0.4575, 'exp_AA': 294.30625, 'exp_Aa': 496.3875, 'exp_aa': 209.30625, "
         "'chi2': 0.221489587647, 'p_value': 0.637907263782, 'Ho': 0.489, 'He': 0.4963875, 'F': 0.0148825262522}"},
        {I(1), I(2), I(1),
         "{'p': 0.5, 'q': 0.5, 'exp_AA': 1.0, 'exp_Aa': 2.0, 'exp_aa': 1.0, 'chi2': 0.0, 'p_value': 1.0, "
         "'Ho': 0.5, 'He': 0.5, 'F': 0.0}"},
        {I(50), I(0), I(50),
         "{'p': 0.5, 'q': 0.5, 'exp_AA': 25.0, 'exp_Aa': 50.0, 'exp_aa': 25.0, 'chi2': 100.0, "
         "'p_value': 1.52397060483e-23, 'Ho': 0.0, 'He': 0.5, 'F': 1.0}"},
        {I(0), I(1), I(0),
         "{'p': 0.5, 'q': 0.5, 'exp_AA': 0.25, 'exp_Aa': 0.5, 'exp_aa': 0.25, 'chi2': 1.0, "
         "'p_value': 0.317310507863, 'Ho': 1.0, 'He': 0.5, 'F': -1.0}"},
        {B(false), B(true), I(0),
         "{'p': 0.5, 'q': 0.5, 'exp_AA': 0.25, 'exp_Aa': 0.5, 'exp_aa': 0.25, 'chi2': 1.0, "
         "'p_value': 0.317310507863, 'Ho': 1.0, 'He': 0.5, 'F': -1.0}"},
        {I(10), I(0), I(0), "refused: both alleles must be present (otherwise the expected counts are zero)"},
        {I(0), I(0), I(7), "refused: both alleles must be present (otherwise the expected counts are zero)"},
        {I(0), I(0), I(0), "refused: at least one individual is needed"},
        {I(-1), I(2), I(-3), "refused: n_AA must be a whole number >= 0"},
        {I(1), F(2.0), I(3), "refused: n_Aa must be a whole number >= 0"},
        {I(1), I(2), I(-3), "refused: n_aa must be a whole number >= 0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(procedure_outcome(bio_hardy_weinberg_test(c.n_AA, c.n_Aa, c.n_aa)), c.expected)
            << qo::repr(c.n_AA) << " " << qo::repr(c.n_Aa) << " " << qo::repr(c.n_aa);
}

TEST(GeneticsHardyWeinberg, HugeCountsStayExact) {
    // 10^24 does not fit in 64 bits, so the value is built from text as a big integer.
    const PyValue big = PyValue::from_int(mpz_class("1000000000000000000000000"));
    // Doubling the same integer for the heterozygotes makes the counts exactly 1:2:1, equal to
    // their expectation, so chi2 must be exactly 0.0 and the p-value 1.0.
    EXPECT_EQ(procedure_outcome(bio_hardy_weinberg_test(big, PyValue::from_int(2 * mpz_class(big.bigint())), big)),
              "{'p': 0.5, 'q': 0.5, 'exp_AA': 1e+24, 'exp_Aa': 2e+24, 'exp_aa': 1e+24, 'chi2': 0.0, "
              "'p_value': 1.0, 'Ho': 0.5, 'He': 0.5, 'F': 0.0}");
}

// Expected values: the double nearest each exact probability, from an
// independent evaluation of the multinomial formula for every count.
TEST(GeneticsHardyWeinberg, ExactTestTable) {
    // The allele counts are held fixed, and p_value sums every table no more probable than the
    // observed one. For 2, 0, 2 there are C(8,4) = 70 arrangements, and 0, 2 or 4 heterozygotes
    // take 6, 48 and 16 of them. The observed 6/70 = 0.0857 is the smallest, so both results
    // agree; 1, 2, 1 has the largest, 48/70, so its p_value is 1.0. The total is limited to 1000:
    // 500 + 1 + 500 is refused. An empty sample gets this size message, not the one about alleles.
    const struct {
        PyValue n_AA, n_Aa, n_aa;
        const char* expected;
    } cases[] = {
        {I(2), I(0), I(2), "{'p_value': 0.08571428571428572, 'p_observed': 0.08571428571428572}"},
        {I(1), I(2), I(1), "{'p_value': 1.0, 'p_observed': 0.6857142857142857}"},
        {I(1), I(2), I(3), "{'p_value': 1.0, 'p_observed': 0.48484848484848486}"},
        {I(3), I(0), I(2), "{'p_value': 0.047619047619047616, 'p_observed': 0.047619047619047616}"},
        {I(0), I(1), I(0), "{'p_value': 1.0, 'p_observed': 1.0}"},
        {I(500), I(0), I(500), "{'p_value': 1.3196690976572097e-301, 'p_observed': 1.3196690976572097e-301}"},
        {I(250), I(500), I(250), "{'p_value': 1.0, 'p_observed': 0.05043112115646028}"},
        {I(100), I(300), I(600), "{'p_value': 8.331489696538048e-10, 'p_observed': 4.014511094257729e-10}"},
        {I(0), I(999), I(1), "{'p_value': 2.7505088167881813e-297, 'p_observed': 2.618409940112695e-297}"},
        {I(1), I(998), I(1), "{'p_value': 1.3725779943484428e-294, 'p_observed': 1.3065891759103807e-294}"},
        {I(1), I(0), I(0), "refused: both alleles must be present"},
        {I(0), I(0), I(5), "refused: both alleles must be present"},
        {I(0), I(0), I(0), "refused: between 1 and 1000 individuals"},
        {I(500), I(1), I(500), "refused: between 1 and 1000 individuals"},
        {I(0), I(-2), I(-1), "refused: n_Aa must be a whole number >= 0"},
        {I(0), I(2), F(1.0), "refused: n_aa must be a whole number >= 0"},
    };
    // All three counts are printed on failure, since a row has no label of its own.
    for (const auto& c : cases)
        EXPECT_EQ(procedure_outcome(bio_hardy_weinberg_exact_test(c.n_AA, c.n_Aa, c.n_aa)), c.expected)
            << qo::repr(c.n_AA) << " " << qo::repr(c.n_Aa) << " " << qo::repr(c.n_aa);
}

}  // namespace
