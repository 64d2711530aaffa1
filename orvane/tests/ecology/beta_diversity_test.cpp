// Bray-Curtis, Jaccard and Sorensen dissimilarities of two samples.
#include <cmath>

#include <gtest/gtest.h>

#include "ecology/ecology_test_values.h"
#include "orvane/procedures/ecology/ecology_procedures.h"

namespace {

using namespace ecology_test;
using namespace orvane;

// Compares two samples, given as equally long lists of abundances, and expects three
// dissimilarities in one dict. Bray-Curtis works on the abundances themselves, while Jaccard and
// Sorensen use only which species are present. The wrapper fixes the last argument to false, and
// each case pairs a call with the text of its outcome: the repr of the dict, or "refused: " and a
// message.
PyResult beta(PyValue x, PyValue y) { return bio_beta_diversity(x, y, no()); }

TEST(EcologyBetaDiversity, Cases) {
    // In the worked example the differences 4 + 7 + 2 + 3 = 16 over a total of 36 give 0.444. Two
    // of four species are shared, so Jaccard is 1 - 2/4, and Sorensen is 1 - 2*2/(3 + 3). The case
    // with faults in both samples pins the order of checks: x is reported before y.
    expect_cases({
        {"worked example", [] { return beta(floats({6, 7, 4, 0}), floats({10, 0, 6, 3})); },
         "{'bray_curtis': 0.4444444444444444, 'jaccard': 0.5, 'sorensen': 0.3333333333333333}"},
        {"identical samples", [] { return beta(floats({1, 2}), floats({1, 2})); },
         "{'bray_curtis': 0.0, 'jaccard': 0.0, 'sorensen': 0.0}"},
        {"nothing shared", [] { return beta(floats({1, 0}), floats({0, 2})); },
         "{'bray_curtis': 1.0, 'jaccard': 1.0, 'sorensen': 1.0}"},
        {"absent from both changes nothing", [] { return beta(floats({1, 2, 0}), floats({5, 1, 0})); },
         "{'bray_curtis': 0.5555555555555556, 'jaccard': 0.0, 'sorensen': 0.0}"},
        {"fractional abundances", [] { return beta(floats({2.5, 1}), floats({1, 0})); },
         "{'bray_curtis': 0.5555555555555556, 'jaccard': 0.5, 'sorensen': 0.3333333333333333}"},
        {"different lengths", [] { return beta(floats({1, 2}), floats({1, -2, 3})); },
         "refused: x and y must list the same species in the same order"},
        {"empty", [] { return beta(floats({}), floats({})); },
         "refused: x and y must list the same species in the same order"},
        {"a tuple", [] { return beta(PyValue::new_tuple({number(1)}), floats({1})); },
         "refused: x and y must list the same species in the same order"},
        {"negative", [] { return beta(floats({1, -1}), floats({1, 1})); },
         "refused: abundances must be zero or positive"},
        {"not finite, in y", [] { return beta(floats({1, 1}), floats({1, NAN})); },
         "refused: abundance must be a finite number"},
        {"x's fault first", [] { return beta(floats({-1, 1}), floats({1, INFINITY})); },
         "refused: abundances must be zero or positive"},
        {"a boolean", [] { return beta(PyValue::new_list({PyValue::from_bool(true)}), floats({1})); },
         "refused: abundance must be a finite number"},
        {"empty sample", [] { return beta(floats({0, 0}), floats({1, 1})); },
         "refused: each sample needs at least one species"},
    });
}

}  // namespace
