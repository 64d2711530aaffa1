// Tests of drift, effective sizes, the coalescent and Fst.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "genetics_test_util.h"
#include "orvane/procedures/genetics/genetics_procedures.h"

namespace {

using namespace genetics_test;
using namespace orvane;

// Rows work out by hand. With N = 10 and i = 10, p = 10/20, so H0 = 2 * 0.5 * 0.5 = 0.5, and one
// generation keeps 1 - 1/20 = 0.95 of it. For 10 males and 90 females Ne = 4 * 10 * 90 / 100 = 36.
// Sizes 1 and 3 have the harmonic mean 2 / (1 + 1/3) = 1.5 and retain 1/2 * 5/6 = 0.41667.
TEST(GeneticsDrift, HeterozygosityAndEffectiveSizes) {
    // The row with N = 0 and i = 0 breaks both rules and expects this message, so N must be
    // checked before i. A float is refused here even when it is whole, as with 10.0.
    const std::string n_message = "refused: N must be a whole number of diploid individuals (1 to 100000)";
    // The upper bound follows N: for N = 1 there are two gene copies, so i = 1 is the only
    // accepted value and i = 2 is refused.
    const std::string i_message = "refused: i must be a whole number of copies between 1 and 2N - 1";
    const std::string sex_message =
        "refused: N_m and N_f must be whole numbers of breeding males and females (at least 1)";
    // Unlike N above, sizes may be whole floats, so 1000.0 and 1000 give the same answer.
    // Fractions, zero, negatives and bools all share this message; the list length has its own
    // refusal.
    const std::string sizes_message = "refused: sizes must be a whole number of at least 1";
    // Each row holds its call as a lambda, so nothing runs until the loop below reaches it. The
    // extreme rows matter most: 100000 generations at N = 1 halve the value each time and must end
    // at 0.0, and two counts of INT64_MAX have a sum beyond 64 bits yet must give Ne = 2^64 after
    // rounding. The sex ratio results are printed in full precision, while the drift and
    // fluctuating ones show at most 12 significant digits.
    const Case cases[] = {
        {"drift example", [] { return bio_drift_heterozygosity(I(10), I(10), I(1)); },
         "{'H0': 0.5, 'H_t': 0.475, 'retained': 0.95}"},
        {"drift t = 0", [] { return bio_drift_heterozygosity(I(7), I(3), I(0)); },
         "{'H0': 0.336734693878, 'H_t': 0.336734693878, 'retained': 1.0}"},
        {"drift uneven", [] { return bio_drift_heterozygosity(I(7), I(3), I(13)); },
         "{'H0': 0.336734693878, 'H_t': 0.128495222387, 'retained': 0.381591872544}"},
        {"drift N = 1 forever", [] { return bio_drift_heterozygosity(I(1), I(1), I(100000)); },
         "{'H0': 0.5, 'H_t': 0.0, 'retained': 0.0}"},
        {"drift largest N", [] { return bio_drift_heterozygosity(I(100000), I(100000), I(2)); },
         "{'H0': 0.5, 'H_t': 0.499995000012, 'retained': 0.999990000025}"},
        {"drift N = 1, i = 2", [] { return bio_drift_heterozygosity(I(1), I(2), I(1)); }, i_message},
        {"drift i = 0", [] { return bio_drift_heterozygosity(I(5), I(0), I(1)); }, i_message},
        {"drift N too large", [] { return bio_drift_heterozygosity(I(100001), I(1), I(1)); }, n_message},
        {"drift N = 0 and i = 0", [] { return bio_drift_heterozygosity(I(0), I(0), I(1)); }, n_message},
        {"drift N float", [] { return bio_drift_heterozygosity(F(10), I(1), I(1)); }, n_message},
        {"drift t too large", [] { return bio_drift_heterozygosity(I(10), I(1), I(100001)); },
         "refused: t must be a whole number of generations"},
        {"sex example", [] { return bio_ne_sex_ratio(I(10), I(90)); }, "{'Ne': 36.0, 'Ne_over_N': 0.36}"},
        {"sex equal", [] { return bio_ne_sex_ratio(I(50), I(50)); }, "{'Ne': 100.0, 'Ne_over_N': 1.0}"},
        {"sex full precision", [] { return bio_ne_sex_ratio(I(1), I(2)); },
         "{'Ne': 2.6666666666666665, 'Ne_over_N': 0.8888888888888888}"},
        {"sex huge", [] { return bio_ne_sex_ratio(I(INT64_MAX), I(INT64_MAX)); },
         "{'Ne': 1.8446744073709552e+19, 'Ne_over_N': 1.0}"},
        {"sex no males", [] { return bio_ne_sex_ratio(I(0), I(5)); }, sex_message},
        {"sex float", [] { return bio_ne_sex_ratio(I(3), F(5)); }, sex_message},
        {"fluctuating example", [] { return bio_ne_fluctuating_size(floats({1000, 10, 1000})); },
         "{'Ne': 29.4117647059, 'retained': 0.9490502375}"},
        {"fluctuating constant", [] { return bio_ne_fluctuating_size(floats({5, 5, 5})); },
         "{'Ne': 5.0, 'retained': 0.729}"},
        {"fluctuating one", [] { return bio_ne_fluctuating_size(floats({1, 3})); },
         "{'Ne': 1.5, 'retained': 0.416666666667}"},
        {"fluctuating ints", [] { return bio_ne_fluctuating_size(PyValue::new_list({I(1000), I(10), I(1000)})); },
         "{'Ne': 29.4117647059, 'retained': 0.9490502375}"},
        {"fluctuating single", [] { return bio_ne_fluctuating_size(floats({1000})); },
         "refused: give the sizes of at least 2 generations"},
        {"fluctuating empty", [] { return bio_ne_fluctuating_size(floats({})); },
         "refused: give the sizes of at least 2 generations"},
        {"fluctuating zero", [] { return bio_ne_fluctuating_size(floats({10, 0})); }, sizes_message},
        {"fluctuating negative", [] { return bio_ne_fluctuating_size(floats({-5, 10})); }, sizes_message},
        {"fluctuating fraction", [] { return bio_ne_fluctuating_size(floats({10, 10.5, -1})); }, sizes_message},
        {"fluctuating bool", [] { return bio_ne_fluctuating_size(PyValue::new_list({B(true), I(3)})); },
         sizes_message},
    };
    // The label identifies the failing row, since the lambda itself cannot be printed.
    for (const auto& c : cases) EXPECT_EQ(procedure_outcome(c.call()), c.expected) << c.label;
}

// Two hundred distinct sizes near the largest double: the exact harmonic
// mean of 1024-bit integers is formed without a denominator growing step by
// step, and the answer is the double nearest it.
TEST(GeneticsDrift, FluctuatingSizeWithHugeSizes) {
    std::vector<PyValue> sizes;
    // Multiples of 1/256 are exact in a double and the scale is 2^1000, so each value is a whole
    // number and passes the size check. They run from 2^1000 up to 2^1000 * (1 + 199/256).
    for (int j = 0; j < 200; ++j) sizes.push_back(F(std::ldexp(1.0 + j / 256.0, 1000)));
    const auto r = bio_ne_fluctuating_size(PyValue::new_list(std::move(sizes)));
    ASSERT_TRUE(r.has_value());
    // Entries are read by position, so this relies on Ne coming first and retained second, the
    // order the table above also expects.
    const double Ne = r->dict().entries[0].second.as_float();
    // A harmonic mean lies strictly between the smallest and largest of unequal values. The
    // smallest size is 2^1000 and the largest is below 2^1001, which gives these two bounds.
    EXPECT_GT(Ne, std::ldexp(1.0, 1000));
    EXPECT_LT(Ne, std::ldexp(2.0, 1000));
    // Each generation loses only 1/(2N), about 2^-1001 here, so even 200 factors round to exactly
    // 1.0.
    EXPECT_EQ(qo::repr(r->dict().entries[1].second), "1.0");
}

// The expected times follow t_mrca = 4 Ne (1 - 1/n) and total_length = 4 Ne (1 + 1/2 + ... +
// 1/(n-1)). For n = 3 and Ne = 1 that is 4 * 2/3 = 2.66667 and 4 * 1.5 = 6. The row "n wins" has
// two bad arguments and requires n to be reported first; an infinite Ne is refused like zero.
TEST(GeneticsCoalescent, Table) {
    const std::string n_message = "refused: n must be a whole number of sampled gene copies (2 to 100000)";
    const Case cases[] = {
        {"example", [] { return bio_coalescent_times(I(2), F(1000)); }, "{'t_mrca': 2000.0, 'total_length': 4000.0}"},
        {"three copies", [] { return bio_coalescent_times(I(3), F(1)); },
         "{'t_mrca': 2.66666666667, 'total_length': 6.0}"},
        {"half", [] { return bio_coalescent_times(I(5), F(0.5)); }, "{'t_mrca': 1.6, 'total_length': 4.16666666667}"},
        {"largest n", [] { return bio_coalescent_times(I(100000), F(1)); },
         "{'t_mrca': 3.99996, 'total_length': 48.3605445195}"},
        {"n = 1", [] { return bio_coalescent_times(I(1), F(1)); }, n_message},
        {"n too large", [] { return bio_coalescent_times(I(100001), F(1)); }, n_message},
        {"n wins", [] { return bio_coalescent_times(I(0), F(-1)); }, n_message},
        {"Ne = 0", [] { return bio_coalescent_times(I(2), F(0)); }, "refused: Ne must be a positive number"},
        {"Ne infinite", [] { return bio_coalescent_times(I(2), F(INFINITY)); }, "refused: Ne must be a positive number"},
    };
    for (const auto& c : cases) EXPECT_EQ(procedure_outcome(c.call()), c.expected) << c.label;
}

// For 0.2 and 0.8 the mean is 0.5, so HT = 0.5, both groups have 2 * 0.2 * 0.8 = 0.32, and FST =
// (0.5 - 0.32) / 0.5 = 0.36. Single frequencies of exactly 0 and 1 are accepted.
TEST(GeneticsFst, Table) {
    const std::string fraction_message = "refused: p must be a fraction between 0 and 1";
    // With a mean of 0 or 1, HT is zero and FST would divide by it, so these inputs are refused
    // although each frequency is in range.
    const std::string polymorphic = "refused: the allele must be polymorphic overall (0 < mean p < 1)";
    // Two rows fix that the list is checked from left to right: -0.1 before NaN gives the range
    // message, NaN before -1 the finite-number message.
    const Case cases[] = {
        {"example", [] { return bio_fst(floats({0.2, 0.8})); }, "{'HS': 0.32, 'HT': 0.5, 'FST': 0.36}"},
        {"no structure", [] { return bio_fst(floats({0.5, 0.5, 0.5})); }, "{'HS': 0.5, 'HT': 0.5, 'FST': 0.0}"},
        {"fixed apart", [] { return bio_fst(floats({0, 1})); }, "{'HS': 0.0, 'HT': 0.5, 'FST': 1.0}"},
        {"all absent", [] { return bio_fst(floats({0, 0})); }, polymorphic},
        {"all fixed", [] { return bio_fst(floats({1, 1})); }, polymorphic},
        {"above 1", [] { return bio_fst(floats({0.5, 1.2})); }, fraction_message},
        {"first wrong wins", [] { return bio_fst(floats({-0.1, NAN})); }, fraction_message},
        {"NaN", [] { return bio_fst(floats({0.5, NAN, -1})); }, "refused: p must be a finite number"},
        {"one", [] { return bio_fst(floats({0.5})); }, "refused: give the allele frequency in at least 2 subpopulations"},
        {"none", [] { return bio_fst(floats({})); }, "refused: give the allele frequency in at least 2 subpopulations"},
    };
    for (const auto& c : cases) EXPECT_EQ(procedure_outcome(c.call()), c.expected) << c.label;
}

// The values follow rho = (1 - r^-i) / (1 - r^-N), with the limit i/N at r = 1. For N = 10 and i =
// 1, r = 2 gives 0.5 / (1 - 1/1024) = 0.500489, and r = 0.5 gives 1/1023.
TEST(GeneticsMoran, Table) {
    const std::string n_message = "refused: N must be a whole number of individuals (2 to 100000)";
    const std::string i_message = "refused: i must be a whole number of mutants between 1 and N - 1";
    // The formula is delicate at its ends. Just above r = 1 both differences are around 1e-16 to
    // 1e-15 and must still divide to 0.1. With r = 1e-300 and N = 100000 the power r^-N is far
    // beyond a double, yet the answer must be 0.0, not NaN. N = 1 with i = 1 breaks both range
    // rules, and N is reported.
    const Case cases[] = {
        {"example", [] { return bio_moran_fixation(I(10), I(1), F(1)); }, "{'rho': 0.1}"},
        {"advantage", [] { return bio_moran_fixation(I(10), I(1), F(2)); }, "{'rho': 0.500488758553}"},
        {"disadvantage", [] { return bio_moran_fixation(I(10), I(1), F(0.5)); }, "{'rho': 0.000977517106549}"},
        {"next above 1", [] { return bio_moran_fixation(I(10), I(1), F(1.0000000000000002)); }, "{'rho': 0.1}"},
        {"huge r", [] { return bio_moran_fixation(I(10), I(3), F(1e300)); }, "{'rho': 1.0}"},
        {"tiny r", [] { return bio_moran_fixation(I(100000), I(1), F(1e-300)); }, "{'rho': 0.0}"},
        {"largest N", [] { return bio_moran_fixation(I(100000), I(50000), F(1.001)); }, "{'rho': 1.0}"},
        {"weak", [] { return bio_moran_fixation(I(100), I(5), F(0.9)); }, "{'rho': 1.84210526489e-05}"},
        {"i = N", [] { return bio_moran_fixation(I(10), I(10), F(2)); }, i_message},
        {"i = 0", [] { return bio_moran_fixation(I(10), I(0), F(2)); }, i_message},
        {"N = 1", [] { return bio_moran_fixation(I(1), I(1), F(2)); }, n_message},
        {"N too large", [] { return bio_moran_fixation(I(100001), I(1), F(2)); }, n_message},
        {"r = 0", [] { return bio_moran_fixation(I(10), I(1), F(0)); }, "refused: r must be a positive number"},
        {"r infinite", [] { return bio_moran_fixation(I(10), I(1), F(INFINITY)); },
         "refused: r must be a positive number"},
    };
    for (const auto& c : cases) EXPECT_EQ(procedure_outcome(c.call()), c.expected) << c.label;
}

}  // namespace
