// Shannon, Simpson and Brillouin diversity: worked examples, edge cases and
// refusals, each run twice as the replay does.
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "ecology/ecology_test_values.h"
#include "orvane/procedures/ecology/ecology_procedures.h"
#include "procedures/ecology/multinomial.h"
#include "qo/py/builtins.h"
#include "qo/py/compare.h"
#include "qo/py/containers.h"
#include "qo/py/power.h"

namespace {

using namespace ecology_test;
using namespace orvane;

// Exercises three diversity indices computed from a list of species counts. The wrappers turn
// plain C strings into runtime values and fix the last argument to false, so a case needs only its
// counts and option. Most expectations are whole-outcome texts, which pin the digits, the key
// order and the refusal messages together. Two tests go below that level: one inspects the sign of
// a zero, and one compares the multinomial coefficient with a quotient of exact factorials.
PyResult shannon(PyValue counts, const char* base) { return bio_shannon_diversity(counts, text(base), no()); }
PyResult simpson(PyValue counts, const char* estimator) {
    return bio_simpson_diversity(counts, text(estimator), no());
}
PyResult brillouin(PyValue counts) { return bio_brillouin_diversity(counts, no()); }

TEST(EcologyDiversity, Shannon) {
    // For 50, 30 and 20 the shares are 0.5, 0.3 and 0.2, so H in base 2 is 0.5 + 0.521 + 0.464 =
    // 1.485. Evenness divides that by log2(3) = 1.585 to give 0.937, and the effective number is 2
    // to the power H, 2.80. Both stay the same in base 10 because the base cancels out. One
    // species would make evenness 0/0, and the expected answer there is 1.0.
    expect_cases({
        {"worked example", [] { return shannon(floats({10, 10, 10, 10}), "e"); },
         "{'H': 1.38629436112, 'evenness': 1.0, 'effective_number': 4.0}"},
        {"second template", [] { return shannon(floats({50, 30, 20}), "2"); },
         "{'H': 1.48547529723, 'evenness': 0.937230563216, 'effective_number': 2.80009407285}"},
        {"base 10 scales H only", [] { return shannon(floats({50, 30, 20}), "10"); },
         "{'H': 0.447172622283, 'evenness': 0.937230563216, 'effective_number': 2.80009407285}"},
        {"zero counts dropped", [] { return shannon(floats({10, 0, 10}), "e"); },
         "{'H': 0.69314718056, 'evenness': 1.0, 'effective_number': 2.0}"},
        {"one species", [] { return shannon(floats({7}), "e"); },
         "{'H': 0.0, 'evenness': 1.0, 'effective_number': 1.0}"},
        {"not a list", [] { return shannon(number(3), "e"); }, "refused: counts must be a list of counts"},
        {"empty", [] { return shannon(floats({}), "e"); }, "refused: counts must be a list of counts"},
        {"fractional count", [] { return shannon(floats({2.5, 1}), "e"); },
         "refused: counts must be a whole number of at least 0"},
        {"negative count", [] { return shannon(floats({-1, 3}), "e"); },
         "refused: counts must be a whole number of at least 0"},
        {"only zeros", [] { return shannon(floats({0, 0}), "e"); },
         "refused: counts: at least one species must have a positive count"},
        {"unknown base", [] { return shannon(floats({1, 2}), "3"); }, "refused: base must be e, 2 or 10"},
        {"base as a number", [] { return bio_shannon_diversity(floats({1, 2}), number(2), no()); },
         "refused: base must be e, 2 or 10"},
    });
}

// A single species gives H = 0, never -0.0 (the negation of a zero sum).
TEST(EcologyDiversity, ShannonOfOneSpeciesIsPositiveZero) {
    for (const char* base : {"e", "2", "10"}) {
        auto r = shannon(floats({12}), base);
        ASSERT_TRUE(r);
        auto h = qo::get_item(*r, text("H"));
        ASSERT_TRUE(h);
        EXPECT_EQ(h->as_float(), 0.0);
        // The comparison above also passes for -0.0, since the two zeros compare equal; only the
        // sign bit tells them apart.
        EXPECT_FALSE(std::signbit(h->as_float())) << base;
    }
}

TEST(EcologyDiversity, Simpson) {
    // The infinite form sums squared shares: four species of 10 give 4 * 0.25 * 0.25 = 0.25. The
    // finite form sums n(n - 1) over N(N - 1): counts 3, 2, 1 give (6 + 2 + 0)/30 = 0.267, with
    // inverse 3.75. Singletons make that numerator 0 and a single individual makes the denominator
    // 0, hence the two separate refusals. When counts and estimator are both wrong, the counts are
    // reported.
    expect_cases({
        {"worked example", [] { return simpson(floats({10, 10, 10, 10}), "infinite"); },
         "{'D': 0.25, 'simpson': 0.75, 'inverse': 4.0}"},
        {"second template", [] { return simpson(floats({3, 2, 1}), "finite"); },
         "{'D': 0.26666666666666666, 'simpson': 0.7333333333333333, 'inverse': 3.75}"},
        {"one species", [] { return simpson(floats({3}), "infinite"); },
         "{'D': 1.0, 'simpson': 0.0, 'inverse': 1.0}"},
        {"singletons, infinite: full digits", [] { return simpson(floats({1, 1, 1}), "infinite"); },
         "{'D': 0.3333333333333333, 'simpson': 0.6666666666666666, 'inverse': 3.0}"},
        {"singletons, finite", [] { return simpson(floats({1, 1, 1}), "finite"); },
         "refused: every species is a singleton: the finite-sample dominance is 0 and its inverse undefined"},
        {"one individual, finite", [] { return simpson(floats({1, 0}), "finite"); },
         "refused: the finite-sample estimator needs at least 2 individuals"},
        {"unknown estimator", [] { return simpson(floats({1, 2}), "sample"); },
         "refused: estimator must be infinite or finite"},
        {"counts first", [] { return simpson(floats({1.5}), "sample"); },
         "refused: counts must be a whole number of at least 0"},
    });
}

TEST(EcologyDiversity, Brillouin) {
    // The index is the log of the multinomial coefficient divided by N: for 5, 3, 2 it is
    // ln(10!/(5! 3! 2!))/10 = ln(2520)/10 = 0.7832. The limit of 200000 individuals is inclusive,
    // and a single species gives 0.0 there because its coefficient is 1.
    expect_cases({
        {"worked example", [] { return brillouin(floats({5, 3, 2})); }, "{'H_B': 0.783201418051}"},
        {"second template", [] { return brillouin(floats({1, 1})); }, "{'H_B': 0.34657359028}"},
        {"one species", [] { return brillouin(floats({9})); }, "{'H_B': 0.0}"},
        {"thousands", [] { return brillouin(floats({1000, 2000, 3000, 5})); }, "{'H_B': 1.01555243934}"},
        {"largest total", [] { return brillouin(floats({100000, 100000})); }, "{'H_B': 0.693115536415}"},
        {"many species", [] {
             std::vector<double> counts;
             // Twenty rounds of the counts 1 to 10 make 200 species and 20 * 55 = 1100
             // individuals.
             for (int rep = 0; rep < 20; ++rep)
                 for (int k = 1; k <= 10; ++k) counts.push_back(k);
             return brillouin(floats(counts));
         },
         "{'H_B': 4.84225308786}"},
        {"total at the limit", [] { return brillouin(floats({200000})); }, "{'H_B': 0.0}"},
        {"total above the limit", [] { return brillouin(floats({100000, 100001})); },
         "refused: at most 200000 individuals"},
        {"only zeros", [] { return brillouin(floats({0})); },
         "refused: counts: at least one species must have a positive count"},
    });
}

// The multinomial coefficient equals N! divided by each n_i! in turn, the
// runtime's exact factorials and floor divisions.
TEST(EcologyDiversity, MultinomialMatchesFactorialQuotient) {
    // The fixed seed repeats the same sequence on every run, so a reported trial number can be
    // reproduced.
    std::mt19937_64 rng(7);
    for (int trial = 0; trial < 40; ++trial) {
        std::vector<uint64_t> counts(1 + rng() % 12);
        // The first 20 trials draw counts from 1 to 6 and the rest from 1 to 900, which covers
        // both small and very large coefficients.
        const uint64_t top = trial < 20 ? 6 : 900;
        int64_t total = 0;
        for (uint64_t& c : counts) {
            c = 1 + rng() % top;
            total += static_cast<int64_t>(c);
        }
        auto w = qo::math_factorial(PyValue::from_i64(total));
        ASSERT_TRUE(w);
        PyValue expected = *w;
        for (uint64_t c : counts) {
            auto f = qo::math_factorial(PyValue::from_i64(static_cast<int64_t>(c)));
            ASSERT_TRUE(f);
            // Floor division loses nothing here: after each step the quotient is still the
            // coefficient times the factorials not yet divided out. Counts 2 and 1 go 3! = 6, then
            // 6/2! = 3, then 3/1! = 3.
            auto q = qo::floordiv(expected, *f);
            ASSERT_TRUE(q);
            expected = *q;
        }
        const PyValue got = PyValue::from_int(ecology::multinomial_coefficient(counts));
        EXPECT_TRUE(qo::eq(got, expected)) << "trial " << trial;
    }
}

}  // namespace
