// Chemostat steady state.
#include <cmath>

#include <gtest/gtest.h>

#include "ecology/ecology_test_values.h"
#include "orvane/procedures/models/models_procedures.h"

namespace {

using namespace ecology_test;
using namespace orvane;

// Takes the five parameters as plain doubles in the order the procedure expects and wraps each one
// as a number value. The boolean row has to call the procedure directly, because a double
// parameter here would turn true into 1 before the type check could see it.
PyResult chemostat(double mu_max, double Ks, double Y, double D, double S0) {
    return bio_chemostat_steady_state(number(mu_max), number(Ks), number(Y), number(D), number(S0), no());
}

TEST(ModelsChemostat, Cases) {
    const char* positive = "refused: mu_max, Ks, Y, D and S0 must be a positive number";
    const char* washout = "refused: washout: the steady-state substrate would exceed the feed concentration";
    // The first row follows S = Ks*D/(mu_max - D) = 0.5/0.5 = 1 and X = Y*(S0 - S) = 0.5*9 = 4.5.
    // At D = 0.95 the substrate would be 0.95/0.05 = 19, above the feed of 10, and a substrate
    // equal to the feed is refused as well. The zero-yield row also has D above mu_max, so it
    // fixes the positivity check as the earlier one.
    expect_cases({
        {"worked example", [] { return chemostat(1, 1, 0.5, 0.5, 10); }, "{'S': 1.0, 'X': 4.5}"},
        {"second template", [] { return chemostat(0.6, 0.2, 0.4, 0.3, 5); }, "{'S': 0.2, 'X': 1.92}"},
        {"documented washout", [] { return chemostat(1, 1, 0.5, 0.95, 10); }, washout},
        {"substrate equal to the feed", [] { return chemostat(2, 3, 0.5, 1, 3); }, washout},
        {"dilution at mu_max", [] { return chemostat(1, 1, 0.5, 1, 10); },
         "refused: the dilution rate must be below mu_max (otherwise the culture washes out)"},
        {"zero yield", [] { return chemostat(1, 1, 0, 2, 10); }, positive},
        {"negative feed", [] { return chemostat(1, 1, 0.5, 0.5, -10); }, positive},
        {"infinite rate", [] { return chemostat(INFINITY, 1, 0.5, 0.5, 10); }, positive},
        {"a boolean", [] {
             return bio_chemostat_steady_state(PyValue::from_bool(true), number(1), number(0.5), number(0.5),
                                               number(10), no());
         },
         positive},
    });
}

}  // namespace
