// Petersen and Schumacher-Eschmeyer population estimates.
#include <cmath>

#include <gtest/gtest.h>

#include "ecology/ecology_test_values.h"
#include "orvane/procedures/ecology/ecology_procedures.h"

namespace {

using namespace ecology_test;
using namespace orvane;

// Estimates a population size from capture counts in two ways. Petersen takes three whole numbers
// from one marking and one recapture, while Schumacher-Eschmeyer takes three lists with one entry
// per sampling occasion. The wrappers keep the argument order of the procedures, and the two
// differ: M, C, R here and C, R, M for the lists. Petersen accepts only integers, whereas the list
// form accepts floats that hold whole numbers.
PyResult petersen(PyValue M, PyValue C, PyValue R) { return bio_petersen_estimate(M, C, R, no()); }
PyResult schumacher(PyValue C, PyValue R, PyValue M) { return bio_schumacher_eschmeyer(C, R, M, no()); }

TEST(EcologyMarkRecapture, Petersen) {
    // The estimate is M * C / R rounded down: 100 * 80 / 12 = 666.67 becomes 666. In the large
    // case the product is 2 * 10^25, beyond a 64-bit integer, and every digit of the quotient must
    // still be right. A float is refused even when its value is whole.
    expect_cases({
        {"worked example", [] { return petersen(integer(100), integer(80), integer(12)); }, "{'N_mle': 666}"},
        {"whole quotient", [] { return petersen(integer(50), integer(40), integer(10)); }, "{'N_mle': 200}"},
        {"all recaptured", [] { return petersen(integer(30), integer(30), integer(30)); }, "{'N_mle': 30}"},
        {"beyond 64 bits", [] { return petersen(integer(4000000000000), integer(5000000000000), integer(3)); },
         "{'N_mle': 6666666666666666666666666}"},
        {"refused question", [] { return petersen(integer(10), integer(5), integer(6)); },
         "refused: R cannot exceed M or C"},
        {"M as a float", [] { return petersen(number(100), integer(80), integer(12)); },
         "refused: M must be a whole number >= 1"},
        {"C zero", [] { return petersen(integer(100), integer(0), integer(12)); },
         "refused: C must be a whole number >= 1"},
        {"R as a float", [] { return petersen(integer(100), integer(80), number(12)); },
         "refused: R must be a whole number >= 1"},
    });
}

TEST(EcologyMarkRecapture, SchumacherEschmeyer) {
    // The estimate divides the sum of C * M^2 by the sum of R * M. In the worked example that is
    // (10 * 100 + 10 * 324)/(20 + 54) = 4240/74 = 57.297. Entries are checked occasion by
    // occasion, not list by list: a negative M on the first occasion is reported before a zero
    // catch on the second. Infinity and NaN count as not whole, so they get the ordinary refusals.
    expect_cases({
        {"worked example", [] { return schumacher(floats({10, 10, 10}), floats({0, 2, 3}), floats({0, 10, 18})); },
         "{'N': 57.2972972972973}"},
        {"second template: whole", [] { return schumacher(floats({50, 40}), floats({0, 10}), floats({0, 50})); },
         "{'N': 200.0}"},
        {"never recaptured", [] { return schumacher(floats({5, 5}), floats({0, 0}), floats({0, 3})); },
         "refused: no marked animal was ever recaptured: the population cannot be estimated"},
        {"recaptures only with none at large", [] {
             // An animal was recaptured, but while none was marked, so the divisor is 1 * 0 + 0 *
             // 3 = 0 and the estimate is refused just as with no recaptures.
             return schumacher(floats({5, 5}), floats({1, 0}), floats({0, 3}));
         },
         "refused: no marked animal was ever recaptured: the population cannot be estimated"},
        {"one occasion", [] { return schumacher(floats({5}), floats({1}), floats({2})); },
         "refused: C, R and M need one value per sampling occasion (at least 2)"},
        {"unequal lengths", [] { return schumacher(floats({5, 5}), floats({1, 1}), floats({2})); },
         "refused: C, R and M need one value per sampling occasion (at least 2)"},
        {"catch below 1", [] { return schumacher(floats({0, 5}), floats({0, 1}), floats({0, 2})); },
         "refused: catches must be whole numbers >= 1"},
        {"recaptures above the catch", [] { return schumacher(floats({5, 5}), floats({0, 6}), floats({0, 2})); },
         "refused: recaptures must be whole numbers from 0 to the catch"},
        {"fractional recaptures", [] { return schumacher(floats({5, 5}), floats({0, 2.5}), floats({0, 2})); },
         "refused: recaptures must be whole numbers from 0 to the catch"},
        {"negative at large", [] { return schumacher(floats({5, 5}), floats({0, 1}), floats({0, -1})); },
         "refused: marked animals at large must be whole numbers >= 0"},
        {"earlier occasion first", [] { return schumacher(floats({5, 0}), floats({0, 1}), floats({-1, 2})); },
         "refused: marked animals at large must be whole numbers >= 0"},
        {"infinite catch", [] { return schumacher(floats({INFINITY, 5}), floats({0, 1}), floats({0, 2})); },
         "refused: catches must be whole numbers >= 1"},
        {"undefined marked count", [] { return schumacher(floats({5, 5}), floats({0, 1}), floats({0, NAN})); },
         "refused: marked animals at large must be whole numbers >= 0"},
    });
}

}  // namespace
