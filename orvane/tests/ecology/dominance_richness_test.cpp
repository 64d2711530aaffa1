// Berger-Parker and McIntosh, Margalef and Menhinick, and Good's coverage.
#include <gtest/gtest.h>

#include "ecology/ecology_test_values.h"
#include "orvane/procedures/ecology/ecology_procedures.h"

namespace {

using namespace ecology_test;
using namespace orvane;

// Covers dominance, richness and coverage measures that share the same input, a list of species
// counts. Each test is a table of calls and expected outcome texts, with refusals written in the
// same form as results. The smallest accepted sample differs: dominance and richness need two
// individuals, while coverage also answers for one.
TEST(EcologyDominanceRichness, Dominance) {
    // For 50, 30, 20 the largest share is 0.5. McIntosh takes U = sqrt(2500 + 900 + 400) = 61.64
    // and returns (100 - U)/(100 - 10) = 0.426. With one individual N - sqrt(N) is 0, so the
    // sample is refused.
    expect_cases({
        {"worked example", [] { return bio_dominance_indices(floats({50, 30, 20}), no()); },
         "{'berger_parker': 0.5, 'mcintosh': 0.426176221892}"},
        {"second template", [] { return bio_dominance_indices(floats({25, 25, 25, 25}), no()); },
         "{'berger_parker': 0.25, 'mcintosh': 0.555555555556}"},
        {"one species", [] { return bio_dominance_indices(floats({7, 0}), no()); },
         "{'berger_parker': 1.0, 'mcintosh': 0.0}"},
        {"ties for the largest", [] { return bio_dominance_indices(floats({3, 5, 5}), no()); },
         "{'berger_parker': 0.384615384615, 'mcintosh': 0.566169916734}"},
        {"one individual", [] { return bio_dominance_indices(floats({1, 0}), no()); },
         "refused: at least 2 individuals are needed"},
        {"not a list", [] { return bio_dominance_indices(text("50 30"), no()); },
         "refused: counts must be a list of counts"},
    });
}

TEST(EcologyDominanceRichness, Richness) {
    // Four species among 100 individuals give Margalef (4 - 1)/ln(100) = 0.651 and Menhinick
    // 4/sqrt(100) = 0.4. A species with a zero count does not add to the species number.
    expect_cases({
        {"worked example", [] { return bio_richness_indices(floats({10, 20, 30, 40}), no()); },
         "{'margalef': 0.651441722855, 'menhinick': 0.4}"},
        {"second template", [] { return bio_richness_indices(floats({1, 1, 1, 1}), no()); },
         "{'margalef': 2.16404256133, 'menhinick': 2.0}"},
        {"one species", [] { return bio_richness_indices(floats({7, 0}), no()); },
         "{'margalef': 0.0, 'menhinick': 0.377964473009}"},
        {"one individual", [] { return bio_richness_indices(floats({0, 1}), no()); },
         "refused: at least 2 individuals are needed (ln N must be positive)"},
        {"only zeros", [] { return bio_richness_indices(floats({0, 0}), no()); },
         "refused: counts: at least one species must have a positive count"},
    });
}

TEST(EcologyDominanceRichness, GoodsCoverage) {
    // Coverage is 1 minus the share of individuals that are singletons: 1, 1, 2, 6 gives 1 - 2/10
    // = 0.8. A boolean is refused even though Python treats it as an integer.
    expect_cases({
        {"worked example", [] { return bio_goods_coverage(floats({1, 1, 2, 6})); }, "{'coverage': 0.8}"},
        {"second template", [] { return bio_goods_coverage(floats({5, 5})); }, "{'coverage': 1.0}"},
        {"one individual", [] { return bio_goods_coverage(floats({1})); }, "{'coverage': 0.0}"},
        {"all singletons", [] { return bio_goods_coverage(floats({1, 1, 1})); }, "{'coverage': 0.0}"},
        {"full digits", [] { return bio_goods_coverage(floats({1, 2})); }, "{'coverage': 0.6666666666666666}"},
        {"a boolean count", [] { return bio_goods_coverage(PyValue::new_list({PyValue::from_bool(true)})); },
         "refused: counts must be a whole number of at least 0"},
    });
}

}  // namespace
