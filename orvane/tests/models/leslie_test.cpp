// Leslie projection and growth rate.
#include <cmath>

#include <gtest/gtest.h>

#include "ecology/ecology_test_values.h"
#include "orvane/procedures/models/models_procedures.h"

namespace {

using namespace ecology_test;
using namespace orvane;

// The step count stays a runtime value so that the rows can pass both integer(2) and number(2).
// The second is refused although it is a whole number.
PyResult project(PyValue F, PyValue S, PyValue n0, PyValue t) { return bio_leslie_projection(F, S, n0, t, no()); }
PyResult growth(PyValue F, PyValue S) { return bio_leslie_growth_rate(F, S, no()); }

TEST(ModelsLeslie, Projection) {
    // One step of the first row gives births 1.5*50 + 1*20 = 95 and survivors 0.5*100 = 50 and
    // 0.8*50 = 40. The second row goes {10, 0}, {0, 5}, {10, 0}. In the 500-step row the two
    // classes swap at each step, so an even count returns the start exactly. The last row has bad
    // rates, a short n0 and a negative t together, and the rates must be reported first.
    expect_cases({
        {"worked example", [] { return project(floats({0, 1.5, 1}), floats({0.5, 0.8}), floats({100, 50, 20}), integer(1)); },
         "{'n_t': [95.0, 50.0, 40.0], 'total': 185.0}"},
        {"second template", [] { return project(floats({0, 2}), floats({0.5}), floats({10, 0}), integer(2)); },
         "{'n_t': [10.0, 0.0], 'total': 10.0}"},
        {"no steps", [] { return project(floats({0, 2}), floats({0.5}), floats({3, 4}), integer(0)); },
         "{'n_t': [3.0, 4.0], 'total': 7.0}"},
        {"nobody", [] { return project(floats({0, 2}), floats({0.5}), floats({0, 0}), integer(7)); },
         "{'n_t': [0.0, 0.0], 'total': 0.0}"},
        {"500 steps", [] { return project(floats({0, 1}), floats({1.0}), floats({1, 2}), integer(500)); },
         "{'n_t': [1.0, 2.0], 'total': 3.0}"},
        {"501 steps", [] { return project(floats({0, 1}), floats({1.0}), floats({1, 2}), integer(501)); },
         "refused: t must be a whole number of time steps (0 to 500)"},
        {"steps as a float", [] { return project(floats({0, 1}), floats({1.0}), floats({1, 2}), number(2)); },
         "refused: t must be a whole number of time steps (0 to 500)"},
        {"n0 too short", [] { return project(floats({0, 1}), floats({1.0}), floats({1}), integer(2)); },
         "refused: n0 needs one number per age class"},
        {"n0 negative", [] { return project(floats({0, 1}), floats({1.0}), floats({1, -2}), integer(2)); },
         "refused: population numbers must be zero or positive"},
        {"n0 infinite", [] { return project(floats({0, 1}), floats({1.0}), floats({INFINITY, 2}), integer(2)); },
         "refused: n0 must be a finite number"},
        {"rates first", [] { return project(floats({0, 0}), floats({1.0}), floats({1}), integer(-1)); },
         "refused: at least one age class must reproduce"},
    });
}

TEST(ModelsLeslie, RateChecks) {
    // One text covers all the shape failures: a survival list of the wrong length, fewer than two
    // age classes, and a value that is not a list.
    const char* shape = "refused: F needs one fecundity per age class (at least 2) and S one survival fewer";
    // Survival is checked on the half-open range (0, 1]: 0 and 1.5 are refused, while 1 passes and
    // lets the last row reach the reproduction check. In the row with F = {-1, 2} and S = {2} both
    // lists are out of range, and the fecundity message must win.
    expect_cases({
        {"S as long as F", [] { return growth(floats({0, 2}), floats({0.5, 0.5})); }, shape},
        {"one class", [] { return growth(floats({2}), floats({})); }, shape},
        {"F not a list", [] { return growth(number(2), floats({0.5})); }, shape},
        {"F before S", [] { return growth(floats({-1, 2}), floats({2})); },
         "refused: fecundities must be zero or positive"},
        {"F not finite", [] { return growth(floats({NAN, 2}), floats({0.5})); }, "refused: F must be a finite number"},
        {"S not finite", [] { return growth(floats({0, 2}), floats({INFINITY})); }, "refused: S must be a finite number"},
        {"S zero", [] { return growth(floats({0, 2}), floats({0})); },
         "refused: survival probabilities must lie in (0, 1]"},
        {"S above 1", [] { return growth(floats({0, 2}), floats({1.5})); },
         "refused: survival probabilities must lie in (0, 1]"},
        {"nobody reproduces", [] { return growth(floats({0, 0}), floats({1})); },
         "refused: at least one age class must reproduce"},
    });
}

TEST(ModelsLeslie, GrowthRate) {
    // R0 sums fecundity times survival up to that class, so the second row gives 1.5*0.5 +
    // 1*0.5*0.8 = 1.15. With two classes and F_0 = 0, lambda1 squared equals R0: the declining row
    // has 0.5*0.5 = 0.25, hence lambda1 = 0.5 and r = ln 0.5. With reproduction in the third class
    // alone, lambda1 is the cube root of 1.5. The stable shares add up to 1, as in 2/3 and 1/3 for
    // the first row.
    expect_cases({
        {"worked example: R0 exactly 1", [] { return growth(floats({0, 2}), floats({0.5})); },
         "{'lambda1': 1.0, 'r': 0.0, 'R0': 1.0, 'stable': [0.666666666667, 0.333333333333]}"},
        {"second template", [] { return growth(floats({0, 1.5, 1}), floats({0.5, 0.8})); },
         "{'lambda1': 1.06151735158, 'r': 0.059699348309, 'R0': 1.15, 'stable': [0.547643499894, "
         "0.257953155019, 0.194403345087]}"},
        {"declining", [] { return growth(floats({0, 0.5}), floats({0.5})); },
         "{'lambda1': 0.5, 'r': -0.69314718056, 'R0': 0.25, 'stable': [0.5, 0.5]}"},
        {"only the last class reproduces", [] { return growth(floats({0, 0, 3}), floats({0.5, 1.0})); },
         "{'lambda1': 1.14471424255, 'r': 0.135155036036, 'R0': 1.5, 'stable': [0.549945607298, "
         "0.240210869601, 0.209843523101]}"},
        // F_2 l_2 underflows to 0: g is -1 until an exponential passes the
        // double range and g is not a number, and the bracket has no sign change.
        {"rates beyond the double range", [] { return growth(floats({0, 0, 1}), floats({1e-300, 1e-300})); },
         "refused: no root in the interval"},
    });
}

}  // namespace
