// Tests of selection recursions and mutation-selection balance.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "genetics_test_util.h"
#include "orvane/procedures/genetics/genetics_procedures.h"

namespace {

using namespace genetics_test;
using namespace orvane;

// Covers three procedures: haploid selection, a recessive lethal and heterozygote advantage.
// Refusal rows also fix the limits: s = -1 is out because the fitness 1 + s would be zero, p0 must
// lie strictly between 0 and 1, while q0 = 1 is accepted for the lethal.
TEST(GeneticsSelection, RecursionsAndEquilibrium) {
    // Shared by both recursions, which accept the same generations: 0 and 100000 pass, while -1,
    // 100001 and the float 3.0 are refused. A whole-valued float is still not a whole number here.
    const std::string t_message = "refused: t must be a whole number of generations, 0 to 100000";
    // In the haploid rows the odds p / (1 - p) grow by 1 + s each generation: p0 = 0.5 and s = 1
    // turn odds 1 into 2, so p = 2/3. The lethal rows follow q0 / (1 + t q0): 0.1 after ten
    // generations is 0.1 / 2 = 0.05. The heterozygote arguments are w_AA, w_Aa, w_aa, and the
    // equilibrium is (w_Aa - w_aa) / (2 w_Aa - w_AA - w_aa), so 0.8, 1, 0.6 give 0.4 / 0.6.
    const Case cases[] = {
        {"haploid example", [] { return bio_haploid_selection(F(0.5), F(1), I(1)); }, "{'p_t': 0.666666666667}"},
        {"haploid ten", [] { return bio_haploid_selection(F(0.1), F(0.1), I(10)); }, "{'p_t': 0.223719171702}"},
        {"haploid neutral", [] { return bio_haploid_selection(F(0.3), F(0), I(50)); }, "{'p_t': 0.3}"},
        {"haploid t = 0", [] { return bio_haploid_selection(F(0.1234567890123456), F(2), I(0)); },
         "{'p_t': 0.123456789012}"},
        {"haploid longest", [] { return bio_haploid_selection(F(0.5), F(-0.001), I(100000)); },
         "{'p_t': 3.53852768834e-44}"},
        {"haploid too long", [] { return bio_haploid_selection(F(0.5), F(1), I(100001)); }, t_message},
        {"haploid t float", [] { return bio_haploid_selection(F(0.5), F(1), F(3.0)); }, t_message},
        {"haploid s = -1", [] { return bio_haploid_selection(F(0.5), F(-1), I(1)); },
         "refused: s must be greater than -1 (fitness 1 + s must be positive)"},
        {"haploid s NaN", [] { return bio_haploid_selection(F(0.5), F(NAN), I(1)); },
         "refused: s must be a finite number"},
        {"haploid p0 = 0", [] { return bio_haploid_selection(F(0), F(1), I(1)); },
         "refused: p0 must be a fraction between 0 and 1"},
        {"haploid p0 = 1", [] { return bio_haploid_selection(F(1), F(1), I(1)); },
         "refused: p0 must be a fraction between 0 and 1"},
        {"haploid p0 inf", [] { return bio_haploid_selection(F(INFINITY), F(1), I(1)); },
         "refused: p0 must be a finite number"},
        {"lethal example", [] { return bio_recessive_lethal(F(0.5), I(1)); }, "{'q_t': 0.333333333333}"},
        {"lethal fixed", [] { return bio_recessive_lethal(F(1), I(1)); }, "{'q_t': 0.5}"},
        {"lethal ten", [] { return bio_recessive_lethal(F(0.1), I(10)); }, "{'q_t': 0.05}"},
        {"lethal longest", [] { return bio_recessive_lethal(F(1), I(100000)); }, "{'q_t': 9.999900001e-06}"},
        {"lethal q0 = 0", [] { return bio_recessive_lethal(F(0), I(1)); },
         "refused: q0 must be a fraction between 0 and 1"},
        {"lethal t < 0", [] { return bio_recessive_lethal(F(0.5), I(-1)); }, t_message},
        {"het example", [] { return bio_heterozygote_advantage(F(0.8), F(1), F(0.6)); }, "{'p_eq': 0.666666666667}"},
        {"het sickle", [] { return bio_heterozygote_advantage(F(0.89), F(1), F(0.2)); }, "{'p_eq': 0.879120879121}"},
        {"het tie", [] { return bio_heterozygote_advantage(F(1), F(1), F(0.5)); },
         "refused: heterozygote advantage needs w_Aa greater than both homozygote fitnesses"},
        {"het directional", [] { return bio_heterozygote_advantage(F(1), F(0.9), F(0.8)); },
         "refused: heterozygote advantage needs w_Aa greater than both homozygote fitnesses"},
        {"het zero", [] { return bio_heterozygote_advantage(F(0.5), F(1), F(0)); },
         "refused: fitness must be a positive number"},
        {"het negative first", [] { return bio_heterozygote_advantage(F(-1), F(0.5), F(2)); },
         "refused: fitness must be a positive number"},
    };
    // One loop serves all three procedures, so the label prefix (haploid, lethal or het) tells
    // which one failed. In "het negative first" both the sign and the advantage are wrong, and the
    // expected text shows that the sign is checked first.
    for (const auto& c : cases) EXPECT_EQ(procedure_outcome(c.call()), c.expected) << c.label;
}

// Checks the balance frequency of a harmful allele, the accepted ranges of mu, s and h, and the
// refusal when no balance lies at low frequency. A NaN mu gets the finite-number message, but a
// NaN s or a text h gets the range message, so the three arguments are not checked alike.
TEST(GeneticsMutationSelection, Table) {
    // Three rows share this refusal. With h = 0 the balance is sqrt(mu / s): mu = s = 0.01 would
    // give 1, and s = 0.02 would give 0.707, both above 0.5. With h = 1 and mu = s = 0.01 the
    // balance equation q^2 - 1.01q + 1 = 0 has no real root.
    const std::string strong = "refused: mutation is too strong relative to selection: no low-frequency balance";
    // With h = 0 the first row is sqrt(0.0001 / 1) = 0.01. With h = 0.5 the balance is 2 mu / (s
    // (1 + mu)), which is 0.0002 / 1.00001, so the digits after 0.0001999 show that the plain
    // estimate mu / (h s) is not enough. With h = 1, mu = 0.001 and s = 0.01 the equation q^2 -
    // 1.001q + 0.1 = 0 has its lower root at 0.11256.
    const Case cases[] = {
        {"example", [] { return bio_mutation_selection_balance(F(0.0001), F(1), F(0)); }, "{'q_eq': 0.01}"},
        {"additive", [] { return bio_mutation_selection_balance(F(0.00001), F(0.1), F(0.5)); },
         "{'q_eq': 0.00019999800002}"},
        {"largest mu", [] { return bio_mutation_selection_balance(F(0.01), F(1), F(0)); }, "{'q_eq': 0.1}"},
        {"ends of s and h", [] { return bio_mutation_selection_balance(F(0.001), F(0.01), F(1)); },
         "{'q_eq': 0.112556382963}"},
        {"too strong", [] { return bio_mutation_selection_balance(F(0.01), F(0.01), F(0)); }, strong},
        {"too strong 2", [] { return bio_mutation_selection_balance(F(0.01), F(0.02), F(0)); }, strong},
        {"too strong 3", [] { return bio_mutation_selection_balance(F(0.01), F(0.01), F(1)); }, strong},
        {"mu = 0", [] { return bio_mutation_selection_balance(F(0), F(1), F(0)); }, "refused: mu must lie in (0, 0.01]"},
        {"mu large", [] { return bio_mutation_selection_balance(F(0.02), F(1), F(0)); },
         "refused: mu must lie in (0, 0.01]"},
        {"mu NaN", [] { return bio_mutation_selection_balance(F(NAN), F(1), F(0)); },
         "refused: mu must be a finite number"},
        {"s NaN", [] { return bio_mutation_selection_balance(F(0.001), F(NAN), F(0)); },
         "refused: s must lie in [0.01, 1]"},
        {"s small", [] { return bio_mutation_selection_balance(F(0.001), F(0.009), F(0)); },
         "refused: s must lie in [0.01, 1]"},
        {"h large", [] { return bio_mutation_selection_balance(F(0.001), F(1), F(1.5)); },
         "refused: h must lie in [0, 1]"},
        {"h text", [] { return bio_mutation_selection_balance(F(0.001), F(1), S("0")); },
         "refused: h must lie in [0, 1]"},
    };
    // The range limits themselves are accepted, as the rows with mu = 0.01, s = 0.01, s = 1, h = 0
    // and h = 1 show, so the checks must stay inclusive there.
    for (const auto& c : cases) EXPECT_EQ(procedure_outcome(c.call()), c.expected) << c.label;
}

// Roots below what 400 halvings of [0, 0.5] can resolve (2^-401), and roots
// where the rounded change is flat zero (h = 0 with a tiny mu): the answer is
// the root, not the midpoint 2^-402 of the last bracket nor the false root
// 2^-54. Where the literal bisection agrees with the root its own
// answer stands whenever it shows the same 12 digits. Expected values: the
// root of the change in exact rational arithmetic, to 12 digits.
TEST(GeneticsMutationSelection, AnswerIsTheTrueRoot) {
    // The round answers can be checked by hand. With h = 1 and s = 1 the balance equation factors
    // to (q - 1)(q - mu) = 0, so q is mu itself, down to the smallest positive double. With h = 0
    // it is sqrt(mu / s): 1e-20 / 0.01 = 1e-18 gives 1e-09. The additive row is 2 mu / s = 4e-200.
    // The root 1e-110 is near 2^-365, still within reach of the halvings, while 1e-300 is not.
    const Case cases[] = {
        {"h = 1", [] { return bio_mutation_selection_balance(F(1e-300), F(1), F(1)); }, "{'q_eq': 1e-300}"},
        {"recessive", [] { return bio_mutation_selection_balance(F(1e-300), F(1), F(0)); }, "{'q_eq': 1e-150}"},
        {"additive", [] { return bio_mutation_selection_balance(F(1e-200), F(0.5), F(0.5)); }, "{'q_eq': 4e-200}"},
        {"just resolved", [] { return bio_mutation_selection_balance(F(1e-110), F(1), F(1)); }, "{'q_eq': 1e-110}"},
        {"smallest mu", [] { return bio_mutation_selection_balance(F(5e-324), F(1), F(1)); }, "{'q_eq': 5e-324}"},
        {"flat literal change", [] { return bio_mutation_selection_balance(F(1e-20), F(0.01), F(0)); },
         "{'q_eq': 1e-09}"},
        {"literal off in the 12th digit", [] { return bio_mutation_selection_balance(F(1e-8), F(0.01), F(0)); },
         "{'q_eq': 0.001}"},
        {"literal off in the 12th digit, h > 0",
         [] { return bio_mutation_selection_balance(F(0.0001), F(0.05), F(0.25)); }, "{'q_eq': 0.00787517569789}"},
        {"literal off in the 10th digit", [] { return bio_mutation_selection_balance(F(1e-12), F(0.01), F(0)); },
         "{'q_eq': 1e-05}"},
    };
    // Comparing text is what makes a difference in the 12th digit count as a failure; a numeric
    // tolerance would have to be tighter than that to tell the answers apart.
    for (const auto& c : cases) EXPECT_EQ(procedure_outcome(c.call()), c.expected) << c.label;
}

}  // namespace
