// Rarefied species richness, and the equivalence of its exact shortcut with
// the plain sum of per-species fractions the runtime would compute.
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "ecology/ecology_test_values.h"
#include "orvane/procedures/ecology/ecology_procedures.h"
#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/compare.h"
#include "qo/py/work_limit.h"
#include "runner/argument_checks.h"

namespace {

using namespace ecology_test;
using namespace orvane;

// Checks the number of species expected in a random subsample of n individuals. A table pins
// results and refusals, and then the procedure is compared with a plain reference that adds one
// exact fraction per species. The comparison covers the printed result and, on the random samples,
// also the work steps charged, so a faster computation must still account for the same work. The
// reference therefore has to keep its sequence of runtime calls.
PyResult rarefy(PyValue counts, PyValue n) { return bio_rarefaction(counts, n, no()); }

TEST(EcologyRarefaction, Cases) {
    // For counts 2, 1, 1 and n = 2 there are comb(4, 2) = 6 subsamples. The pair is missed in 1 of
    // them and each single in 3, so the sum is 5/6 + 1/2 + 1/2 = 1.8333. An n out of range is
    // reported before too large a sample.
    expect_cases({
        {"worked example", [] { return rarefy(floats({2, 1, 1}), integer(2)); },
         "{'expected_species': 1.8333333333333333}"},
        {"second template: the whole sample", [] { return rarefy(floats({10, 5, 1}), integer(16)); },
         "{'expected_species': 3.0}"},
        {"one individual", [] { return rarefy(floats({2, 1, 1}), integer(1)); }, "{'expected_species': 1.0}"},
        {"zeros dropped", [] { return rarefy(floats({5, 0, 1, 1, 3}), integer(7)); },
         "{'expected_species': 3.3916666666666666}"},
        {"same in another order", [] { return rarefy(floats({1, 3, 5, 1}), integer(7)); },
         "{'expected_species': 3.3916666666666666}"},
        {"n zero", [] { return rarefy(floats({2, 1}), integer(0)); },
         "refused: n must be a whole number from 1 to the number of individuals"},
        {"n above N", [] { return rarefy(floats({2, 1}), integer(4)); },
         "refused: n must be a whole number from 1 to the number of individuals"},
        {"n as a float", [] { return rarefy(floats({2, 1}), number(2.0)); },
         "refused: n must be a whole number from 1 to the number of individuals"},
        {"too many individuals", [] { return rarefy(floats({50000, 50001}), integer(3)); },
         "refused: at most 100000 individuals"},
        {"n first", [] { return rarefy(floats({50000, 50001}), integer(0)); },
         "refused: n must be a whole number from 1 to the number of individuals"},
        {"only zeros", [] { return rarefy(floats({0, 0}), integer(1)); },
         "refused: counts: at least one species must have a positive count"},
    });
}

// The body as the runtime would run it: one exact binomial per species.
PyResult rarefy_by_the_book(const PyValue& counts, const PyValue& n) {
    QO_TRY(PyValue kept, check_counts(counts, PyValue::new_str("counts")));
    QO_TRY(PyValue total, qo::builtin_sum(kept));
    QO_TRY(bool low_ok, qo::le(PyValue::from_i64(1), n));
    QO_TRY(bool high_ok, qo::le(n, total));
    // The range of n is tested before the size limit, the same order the table expects of the
    // procedure.
    QO_CHECK(require(low_ok && high_ok, "n must be a whole number from 1 to the number of individuals"));
    QO_TRY(bool too_many, qo::lt(PyValue::from_i64(100000), total));
    QO_CHECK(require(!too_many, "at most 100000 individuals"));
    QO_TRY(PyValue all, qo::math_comb(total, n));
    std::vector<PyValue> terms;
    for (const PyValue& c : kept.list().items) {
        QO_TRY(PyValue rest, qo::sub(total, c));
        // This counts the subsamples without species c. When fewer than n other individuals remain
        // it is 0, and the species contributes exactly 1.
        QO_TRY(PyValue missed, qo::math_comb(rest, n));
        const PyValue parts[] = {missed, all};
        QO_TRY(PyValue share, qo::builtin_fraction(parts));
        QO_TRY(PyValue term, qo::sub(PyValue::from_i64(1), share));
        terms.push_back(term);
    }
    QO_TRY(PyValue e, qo::builtin_sum(PyValue::new_list(terms)));
    // The terms are exact fractions, so rounding happens only here, once; rounding each term could
    // change the last digit.
    return qo::builtin_float(e);
}

TEST(EcologyRarefaction, ShortcutMatchesPerSpeciesFractions) {
    std::mt19937_64 rng(11);
    for (int trial = 0; trial < 45; ++trial) {
        std::vector<double> counts(1 + rng() % 30);
        int64_t total = 0;
        // Trials cycle through largest counts of 3, 40 and 600; trial 4 has remainder 1 and uses
        // 40.
        const uint64_t top = trial % 3 == 0 ? 3 : (trial % 3 == 1 ? 40 : 600);
        for (double& c : counts) {
            c = static_cast<double>(rng() % (top + 1));
            total += static_cast<int64_t>(c);
        }
        // An all-zero sample would be refused, and the modulo by total below would divide by zero.
        if (total == 0) continue;
        const PyValue n = integer(1 + static_cast<int64_t>(rng() % static_cast<uint64_t>(total)));
        const PyValue list = floats(counts);

        // The step counter is cumulative, so each cost is a difference. If it reads 100 here and
        // 140 after the first call, a final reading of 180 leaves 180 - 100 - 40 = 40 for the
        // reference. The list is built earlier to keep its cost out.
        const uint64_t before = qo::work_steps();
        auto fast = rarefy(list, n);
        const uint64_t fast_steps = qo::work_steps() - before;
        auto slow = rarefy_by_the_book(list, n);
        const uint64_t slow_steps = qo::work_steps() - before - fast_steps;
        ASSERT_TRUE(fast && slow) << trial;
        EXPECT_EQ(qo::repr(*fast), "{'expected_species': " + qo::repr(*slow) + "}") << trial;
        EXPECT_EQ(fast_steps, slow_steps) << trial;
    }
}

TEST(EcologyRarefaction, LargestSampleMatchesPerSpeciesFractions) {
    // These counts add up to exactly 100000, the largest sample accepted.
    const PyValue list = floats({50000, 1, 30000, 7, 19990, 2});
    auto fast = rarefy(list, integer(50000));
    auto slow = rarefy_by_the_book(list, integer(50000));
    ASSERT_TRUE(fast && slow);
    EXPECT_EQ(qo::repr(*fast), "{'expected_species': " + qo::repr(*slow) + "}");
}

}  // namespace
