// The Arrhenius species-area fit.
#include <gtest/gtest.h>

#include "ecology/ecology_test_values.h"
#include "orvane/procedures/ecology/ecology_procedures.h"

namespace {

using namespace ecology_test;
using namespace orvane;

// Both lists go to the procedure in the same order, areas first, and the third argument stays at
// no().
PyResult fit(PyValue A, PyValue S) { return bio_species_area(A, S, no()); }

// The fit is a straight line through log S against log A, so z is the slope and c the S at A = 1.
// In the worked example S doubles per tenfold A: z = log10 2 = 0.30103 and c = 10.
TEST(EcologySpeciesArea, Cases) {
    // Two pairs lie on one line, hence r2 = 1: z = ln 2 / ln 4 = 0.5, c = 5 / sqrt 2 = 3.5355. In
    // the last case z is near 997 and ln c near 688000, far beyond the 709 or so that a double's
    // exp can hold.
    expect_cases({
        {"worked example", [] { return fit(floats({1, 10, 100, 1000}), floats({10, 20, 40, 80})); },
         "{'c': 10.0, 'z': 0.301029995664, 'r2': 1.0}"},
        {"second template", [] { return fit(floats({2, 8}), floats({5, 10})); },
         "{'c': 3.53553390593, 'z': 0.5, 'r2': 1.0}"},
        {"scattered, fractional", [] { return fit(floats({5, 1, 0.5, 20}), floats({3, 2, 0.5, 9})); },
         "{'c': 1.16965935232, 'z': 0.682252288413, 'r2': 0.893866850527}"},
        {"same pairs, other order", [] { return fit(floats({20, 0.5, 5, 1}), floats({9, 0.5, 3, 2})); },
         "{'c': 1.16965935232, 'z': 0.682252288413, 'r2': 0.893866850527}"},
        {"one area", [] { return fit(floats({5, 5}), floats({2, 3})); },
         "refused: the x values must not all be equal"},
        {"one pair", [] { return fit(floats({5}), floats({2})); }, "refused: A and S must be lists of equal length"},
        {"different lengths", [] { return fit(floats({5, 6}), floats({2, 3, 4})); },
         "refused: A and S must be lists of equal length"},
        {"zero area", [] { return fit(floats({0, 6}), floats({2, 3})); },
         "refused: areas and species counts must be a positive number"},
        {"zero count", [] { return fit(floats({1, 6}), floats({2, 0})); },
         "refused: areas and species counts must be a positive number"},
        {"constant too large", [] { return fit(floats({1e-300, 2e-300}), floats({1, 1e300})); },
         "refused: the fitted constant c is too large to represent"},
    });
}

}  // namespace
