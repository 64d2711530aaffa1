// Chao1 and ACE richness estimators.
#include <gtest/gtest.h>

#include "ecology/ecology_test_values.h"
#include "orvane/procedures/ecology/ecology_procedures.h"

namespace {

using namespace ecology_test;
using namespace orvane;

// Estimates the true number of species from the rare ones in a sample. Chao1 uses the species seen
// once and twice, in a form chosen by name, while ACE splits the species into rare and abundant at
// a threshold. The cases concentrate on inputs where a divisor would vanish: some have a defined
// fallback and others are refused.
PyResult chao1(PyValue counts, const char* form) { return bio_chao1(counts, text(form), no()); }
PyResult ace(PyValue counts, PyValue threshold) { return bio_ace(counts, threshold, no()); }

TEST(EcologyRichnessEstimators, Chao1) {
    // With 7 species, 3 singletons and 2 doubletons, classic gives 7 + 9/(2 * 2) = 9.25 and
    // bias_corrected gives 7 + 3 * 2/(2 * 3) = 8. Without doubletons classic would divide by zero,
    // so it uses the corrected form: 3 + 2 * 1/2 = 4.
    expect_cases({
        {"worked example", [] { return chao1(floats({1, 1, 1, 2, 2, 5, 10}), "classic"); },
         "{'chao1': 9.25, 's_obs': 7, 'singletons': 3, 'doubletons': 2}"},
        {"second template", [] { return chao1(floats({1, 1, 1, 2, 2, 5, 10}), "bias_corrected"); },
         "{'chao1': 8.0, 's_obs': 7, 'singletons': 3, 'doubletons': 2}"},
        {"classic without doubletons falls back", [] { return chao1(floats({1, 1, 5, 0}), "classic"); },
         "{'chao1': 4.0, 's_obs': 3, 'singletons': 2, 'doubletons': 0}"},
        {"classic without singletons", [] { return chao1(floats({2, 2, 5}), "classic"); },
         "{'chao1': 3.0, 's_obs': 3, 'singletons': 0, 'doubletons': 2}"},
        {"one singleton", [] { return chao1(floats({1, 3}), "bias_corrected"); },
         "{'chao1': 2.0, 's_obs': 2, 'singletons': 1, 'doubletons': 0}"},
        {"unknown form", [] { return chao1(floats({1, 3}), "corrected"); },
         "refused: form must be bias_corrected or classic"},
        {"fractional count", [] { return chao1(floats({1, 2.5}), "classic"); },
         "refused: counts must be a whole number of at least 0"},
    });
}

TEST(EcologyRichnessEstimators, Ace) {
    // For 1, 2, 3, 20 one species is abundant and three are rare, with 6 individuals of which 1 is
    // a singleton. Coverage is 5/6, the variation term comes out negative and is cut to 0, and the
    // result is 1 + 3/(5/6) = 4.6. If the rare species are all singletons, coverage is 0 and
    // cannot be divided by.
    expect_cases({
        {"worked example", [] { return ace(floats({1, 1, 2, 3, 5, 8, 20, 50}), integer(10)); },
         "{'ace': 9.719298245614034}"},
        {"second template: no rare species", [] { return ace(floats({12, 15, 20}), integer(10)); },
         "{'ace': 3.0}"},
        {"no singletons: coverage 1, negative g", [] { return ace(floats({2, 3, 4}), integer(10)); },
         "{'ace': 3.0}"},
        {"some abundant", [] { return ace(floats({1, 2, 3, 20}), integer(10)); }, "{'ace': 4.6}"},
        {"heterogeneous", [] { return ace(floats({1, 7, 9, 9, 9}), integer(10)); },
         "{'ace': 5.266385100753104}"},
        {"only singletons rare", [] { return ace(floats({1, 1, 20}), integer(10)); },
         "refused: the only rare species are singletons, so ACE is undefined (use the bias-corrected Chao1)"},
        {"threshold 0", [] { return ace(floats({1, 2}), integer(0)); },
         "refused: rare_threshold must be a whole number >= 1"},
        {"threshold as a float", [] { return ace(floats({1, 2}), number(10.0)); },
         "refused: rare_threshold must be a whole number >= 1"},
        {"counts first", [] { return ace(floats({0}), number(10.5)); },
         "refused: counts: at least one species must have a positive count"},
    });
}

}  // namespace
