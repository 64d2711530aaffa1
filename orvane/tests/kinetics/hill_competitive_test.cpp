// The Hill fit and the competitive-inhibition fit.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "kinetics/kinetics_test_support.h"
#include "orvane/procedures/kinetics/kinetics_procedures.h"
#include "qo/py/containers.h"

namespace {

using namespace kinetics_test;
using orvane::bio_competitive_inhibition_fit;
using orvane::bio_hill_fit;

// Looks a fitted value up by name, so the order of the entries does not matter. It dereferences
// the lookup directly, so the key must exist.
double field(const PyValue& dict, const char* key) {
    return qo::get_item(dict, PyValue::new_str(key))->as_float();
}

// Exact data must give back the parameters they were made from, and unusable data must be refused
// with a fixed text.
TEST(KineticsHillFit, WorkedExamplesAndRefusals) {
    // The first rates are 10 S^2 / (4^2 + S^2): S = 1 gives 10 / 17 = 0.588 and S = 4 gives half
    // of Vmax. The second set is 10 S / (2 + S), the same curve with n = 1. Two rows show that
    // different concentrations are counted, not points: 1, 1, 2, 4, 4 has five points but three
    // concentrations, and the integer 2 equals the float 2.0.
    expect_cases({
        {"Vmax 10, K 4, n 2",
         [] { return bio_hill_fit(ints({1, 2, 4, 8, 16}), floats({0.588235294118, 2, 5, 8, 9.41176470588}), no()); },
         "{'Vmax': 10.0, 'K': 4.0, 'n': 2.0}"},
        {"Michaelis-Menten data",
         [] { return bio_hill_fit(ints({1, 2, 4, 8}), floats({10.0 / 3, 5, 20.0 / 3, 8}), no()); },
         "{'Vmax': 10.0, 'K': 2.0, 'n': 1.0}"},
        {"falling", [] { return bio_hill_fit(ints({1, 2, 4, 8}), ints({8, 6, 4, 2}), no()); },
         "refused: the Hill fit did not converge"},
        {"three concentrations", [] { return bio_hill_fit(ints({1, 1, 2, 4, 4}), ints({1, 2, 3, 4, 5}), no()); },
         "refused: at least 4 different concentrations are needed"},
        {"2 and 2.0", [] { return bio_hill_fit(PyValue::new_list({integer(1), integer(2), num(2.0), integer(4)}), ints({1, 2, 3, 4}), no()); },
         "refused: at least 4 different concentrations are needed"},
        {"three points", [] { return bio_hill_fit(ints({1, 2, 3}), ints({1, 2, 3}), no()); },
         "refused: S and v must be lists of equal length (at least 4 points)"},
        {"bad rate", [] { return bio_hill_fit(ints({1, 2, 3, 4}), floats({1, 2, 3, -4}), no()); },
         "refused: every concentration and rate must be a positive number"},
    });
}

// Noisy rates have no round answer, so the fitted values are compared within 5e-6, half a unit of
// the fifth decimal.
TEST(KineticsHillFit, ScatteredData) {
    const PyResult r = bio_hill_fit(floats({0.5, 1, 2, 4, 8, 16}), floats({0.3, 1.1, 3.2, 6.1, 8.3, 9.2}), no());
    // Stops here with the refusal text if the fit failed, since field needs a dictionary.
    ASSERT_TRUE(r.has_value()) << procedure_outcome(r);
    EXPECT_NEAR(field(*r, "Vmax"), 9.58247, 5e-6);
    EXPECT_NEAR(field(*r, "K"), 2.93750, 5e-6);
    EXPECT_NEAR(field(*r, "n"), 1.86335, 5e-6);
    // A second fit of the same data must print the same text, so the search may not depend on
    // anything left over from an earlier call.
    EXPECT_EQ(procedure_outcome(r), procedure_outcome(bio_hill_fit(floats({0.5, 1, 2, 4, 8, 16}), floats({0.3, 1.1, 3.2, 6.1, 8.3, 9.2}), no())));
}

// Fits Vmax, Km and Ki together, which needs rates both with and without inhibitor; the refusal
// rows take away one requirement at a time.
TEST(KineticsCompetitiveFit, WorkedExamplesAndRefusals) {
    // The three lists are parallel: the first four entries are the uninhibited rates, the last
    // four repeat the same S with I = 2. The rates follow 10 S / (1 + I + S), so S = 1 gives 10 /
    // 2 = 5 without inhibitor and 10 / 4 = 2.5 with it.
    const PyValue S = ints({1, 2, 4, 8, 1, 2, 4, 8});
    const PyValue I = ints({0, 0, 0, 0, 2, 2, 2, 2});
    const PyValue v = floats({5, 6.66666666667, 8, 8.88888888889, 2.5, 4, 5.71428571429, 7.27272727273});
    const PyValue competitive = PyValue::new_str("competitive");
    // Fixes the model name so that the rows vary only the data. It is captured by reference, so
    // the locals above must outlive the calls.
    auto fit = [&](PyValue s, PyValue i, PyValue rates) { return bio_competitive_inhibition_fit(s, i, rates, competitive); };
    // The row "S and v first" has both a zero S and a negative I, and the substrate message wins.
    // "Two free concentrations" has four different S with inhibitor but only 1 and 2 without, and
    // only the latter count. In the last row the uninhibited rates equal S, a straight line with
    // no sign of saturation, so Km has no finite best value and the fit is refused.
    expect_cases({
        {"worked", [&] { return fit(S, I, v); }, "{'Vmax': 10.0, 'Km': 1.0, 'Ki': 1.0}"},
        {"inhibitor raises rates", [&] { return fit(S, I, floats({5, 6.66666666667, 8, 8.88888888889, 6, 7.5, 8.5, 9.2})); },
         "refused: the inhibition fit did not converge"},
        {"no inhibitor", [&] { return fit(S, ints({0, 0, 0, 0, 0, 0, 0, 0}), v); },
         "refused: include rates without inhibitor and with inhibitor"},
        {"always inhibitor", [&] { return fit(S, ints({1, 1, 1, 1, 2, 2, 2, 2}), v); },
         "refused: include rates without inhibitor and with inhibitor"},
        {"two free concentrations", [&] { return fit(ints({1, 1, 2, 2, 1, 2, 4, 8}), I, v); },
         "refused: at least 3 different S without inhibitor are needed"},
        {"0.0 is no inhibitor",
         [&] { return fit(S, floats({0.0, 0, 0, 0, 2, 2, 2, 2}), v); }, "{'Vmax': 10.0, 'Km': 1.0, 'Ki': 1.0}"},
        {"negative I", [&] { return fit(S, ints({0, 0, 0, 0, 2, -2, 2, 2}), v); },
         "refused: inhibitor concentrations must be zero or positive"},
        {"infinite I", [&] { return fit(S, floats({0, 0, 0, 0, 2, INFINITY, 2, 2}), v); },
         "refused: I must be a finite number"},
        {"bool I", [&] { return fit(S, PyValue::new_list({integer(0), integer(0), integer(0), integer(0), integer(2), PyValue::from_bool(true), integer(2), integer(2)}), v); },
         "refused: I must be a finite number"},
        {"S and v first", [&] { return fit(ints({1, 2, 4, 8, 1, 2, 4, 0}), ints({0, 0, 0, 0, 2, -2, 2, 2}), v); },
         "refused: every substrate concentration and rate must be a positive number"},
        {"three points", [&] { return fit(ints({1, 2, 4}), ints({0, 0, 2}), ints({1, 2, 3})); },
         "refused: S, I and v must be lists of equal length (at least 4 points)"},
        {"unequal", [&] { return fit(ints({1, 2, 4, 8}), ints({0, 0, 2}), ints({1, 2, 3, 4})); },
         "refused: S, I and v must be lists of equal length (at least 4 points)"},
        {"tuple", [&] { return fit(PyValue::new_tuple({integer(1), integer(2), integer(4), integer(8)}), ints({0, 0, 0, 2}), ints({1, 2, 3, 4})); },
         "refused: S, I and v must be lists of equal length (at least 4 points)"},
        {"uninhibited data without saturation",
         [&] { return fit(S, I, floats({1, 2, 4, 8, 1, 2, 3, 4})); },
         "refused: the data do not determine Km (the best fit lies at the edge of the search range)"},
    });
}

}  // namespace
