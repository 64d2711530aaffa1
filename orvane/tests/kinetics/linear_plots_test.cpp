// The rate-data check, the straight-line fit and the four linearised plots.
#include <gtest/gtest.h>

#include "kinetics/kinetics_test_support.h"
#include "procedures/kinetics/fit_line.h"
#include "orvane/procedures/kinetics/kinetics_procedures.h"
#include "procedures/kinetics/rate_data.h"

namespace {

using namespace kinetics_test;
using orvane::check_rate_data;
using orvane::fit_line;

// Pins the input check, the least-squares line and the four plots that turn rate or saturation
// data into a straight line, mostly by comparing the text of each outcome. The check comes before
// the arithmetic: it refuses bad lists and yields float lists. fit_line then gives slope,
// intercept and r2, from which each plot derives its constants, provided the line has the signs
// its formula needs. A refusal by the check or by the line fit reaches the plot's caller with its
// message unchanged.
TEST(KineticsRateData, ChecksShapeThenValues) {
    const std::string positive = "refused: every concentration and rate must be a positive number";
    // A tuple is refused with the same message as a wrong length, and that message quotes the
    // minimum passed as the third argument. Among the values, a bool is refused even though Python
    // treats it as an integer, and so are zero and NaN; integers pass and come out as floats.
    expect_cases({
        {"short v", [] { return check_rate_data(floats({1, 2}), floats({1}), integer(2)); },
         "refused: S and v must be lists of equal length (at least 2 points)"},
        {"too few", [] { return check_rate_data(floats({1, 2}), floats({3, 4}), integer(3)); },
         "refused: S and v must be lists of equal length (at least 3 points)"},
        {"tuple", [] { return check_rate_data(PyValue::new_tuple({num(1), num(2)}), floats({3, 4}), integer(2)); },
         "refused: S and v must be lists of equal length (at least 2 points)"},
        {"zero S", [] { return check_rate_data(floats({1, 0}), floats({1, 1}), integer(2)); }, positive},
        {"negative v", [] { return check_rate_data(floats({1, 2}), floats({2, -1}), integer(2)); }, positive},
        {"bool", [] { return check_rate_data(PyValue::new_list({num(1), PyValue::from_bool(true)}), floats({1, 1}), integer(2)); },
         positive},
        {"nan", [] { return check_rate_data(floats({1, 2}), floats({1, NAN}), integer(2)); }, positive},
        {"ints become floats", [] { return check_rate_data(ints({1, 2}), ints({3, 4}), integer(2)); },
         "([1.0, 2.0], [3.0, 4.0])"},
    });
}

TEST(KineticsRateData, StopsAtTheFirstBadItemOfS) {
    // Both lists hold a bad item: the walk over S + v stops in S, so only
    // one check runs past the first item.
    const uint64_t both = steps_of([] { (void)check_rate_data(floats({-1, 2}), floats({1, -2}), integer(2)); });
    // S is good here, so the walk has to pass both its items and the first of v before it meets
    // -2, the fourth item. In the other call it stops at the first.
    const uint64_t only_v = steps_of([] { (void)check_rate_data(floats({1, 2}), floats({1, -2}), integer(2)); });
    // Only the order of the two counts is asserted, so the test does not depend on how many steps
    // one check costs.
    EXPECT_LT(both, only_v);
}

TEST(KineticsFitLine, WorkedExamples) {
    // The scatter case has means 2.5 and 2.75, Sxx = 5, Sxy = 5.5 and Syy = 8.75, so the slope is
    // 1.1, the intercept 0 and r2 = 5.5^2 / (5 x 8.75) = 0.6914. A flat y has Syy = 0 and reports
    // r2 as 1.0 instead of dividing by zero. Empty lists are not refused: they end in a division
    // error.
    expect_cases({
        {"exact", [] { return fit_line(floats({1, 2, 3}), floats({2, 4, 6})); }, "(2.0, 0.0, 1.0)"},
        {"flat y", [] { return fit_line(floats({1, 2, 3}), floats({2, 2, 2})); }, "(0.0, 2.0, 1.0)"},
        {"scatter", [] { return fit_line(floats({1, 2, 3, 4}), floats({1, 3, 2, 5})); },
         "(1.1, 0.0, 0.6914285714285714)"},
        {"equal x", [] { return fit_line(floats({1, 1}), floats({1, 2})); },
         "refused: the x values must not all be equal"},
        // The float mean of three 0.1 is not 0.1, so Sxx is tiny but positive.
        {"nearly equal x", [] { return fit_line(floats({0.1, 0.1, 0.1}), floats({1, 2, 3})); }, "(0.0, 2.0, 0.0)"},
        {"ints", [] { return fit_line(ints({1, 2, 3}), ints({2, 4, 6})); }, "(2.0, 0.0, 1.0)"},
        {"empty", [] { return fit_line(floats({}), floats({})); }, "error: ZeroDivision"},
    });
}

TEST(KineticsLinearPlots, WorkedExamples) {
    const PyValue S = ints({1, 2, 4, 8});
    // The rates follow 10 s / (1 + s), rounded to ten decimals. That rounding is why the
    // Hanes-Woolf case gives a Km of 0.999999999997 instead of 1.
    const PyValue v = floats({5, 6.6666666667, 8, 8.8888888889});
    const PyValue S2 = floats({0.5, 1, 2, 5});
    // These rates scatter around a curve. The three plots transform the error differently, so each
    // finds its own Vmax, from 8.47 to 8.70, and none can stand in for another's expected text.
    const PyValue v2 = floats({2.2, 3.5, 5.1, 6.6});
    // The Hill plot fits ln(Y/(1-Y)) against ln S. In its first case the ratio goes 1/16, 1/4, 1,
    // 4 while S doubles, so n = 2, and it crosses 1 at S = 4, which is K. In the second the ratio
    // grows sixfold per doubling, so n = log2 6 = 2.585.
    expect_cases({
        {"LB", [&] { return orvane::bio_lineweaver_burk(S, v); }, "{'Vmax': 10.0, 'Km': 1.0, 'r2': 1.0}"},
        {"EH", [&] { return orvane::bio_eadie_hofstee(S, v); }, "{'Vmax': 10.0, 'Km': 1.0, 'r2': 1.0}"},
        {"HW", [&] { return orvane::bio_hanes_woolf(S, v); }, "{'Vmax': 10.0, 'Km': 0.999999999997, 'r2': 1.0}"},
        {"LB 2", [&] { return orvane::bio_lineweaver_burk(S2, v2); },
         "{'Vmax': 8.69516077399, 'Km': 1.47542149819, 'r2': 0.999592776667}"},
        {"HW 2", [&] { return orvane::bio_hanes_woolf(S2, v2); },
         "{'Vmax': 8.47375759387, 'Km': 1.3973707798, 'r2': 0.999394160204}"},
        {"EH 2", [&] { return orvane::bio_eadie_hofstee(S2, v2); },
         "{'Vmax': 8.60595833712, 'Km': 1.44637496589, 'r2': 0.995783676378}"},
        {"Hill plot", [] { return orvane::bio_hill_plot(floats({1, 2, 4, 8}), floats({0.0588235294118, 0.2, 0.5, 0.8})); },
         "{'n': 2.0, 'K': 4.0, 'r2': 1.0}"},
        {"Hill plot 2", [] { return orvane::bio_hill_plot(floats({10, 20, 40}), floats({0.1, 0.4, 0.8})); },
         "{'n': 2.58496250072, 'K': 23.3965269138, 'r2': 1.0}"},
    });
}

TEST(KineticsLinearPlots, Refusals) {
    // Slopes and intercepts of exactly zero are refused too: S/v is constant for proportional
    // rates, and 1, 2 for the zero intercept case, whose line passes through the origin. For
    // Eadie-Hofstee, proportional rates make v/S, the x value, constant, so the line fit refuses
    // before any sign is looked at. Where S and Y are both bad at one position, S is reported. An
    // infinite Y fails as not finite before its range is considered.
    expect_cases({
        {"LB falling", [] { return orvane::bio_lineweaver_burk(floats({1, 2, 4}), floats({3, 2, 1})); },
         "refused: the double-reciprocal line must have a positive slope and intercept"},
        {"HW proportional", [] { return orvane::bio_hanes_woolf(floats({1, 2, 4}), floats({1, 2, 4})); },
         "refused: the Hanes-Woolf line must have a positive slope and intercept"},
        {"EH proportional", [] { return orvane::bio_eadie_hofstee(floats({1, 2, 4}), floats({1, 2, 4})); },
         "refused: the x values must not all be equal"},
        {"EH constant", [] { return orvane::bio_eadie_hofstee(floats({1, 2, 4}), floats({2, 2, 2})); },
         "refused: the Eadie-Hofstee line must have a negative slope and a positive intercept"},
        {"HW zero intercept", [] { return orvane::bio_hanes_woolf(floats({1, 2}), floats({1, 1})); },
         "refused: the Hanes-Woolf line must have a positive slope and intercept"},
        {"LB equal S", [] { return orvane::bio_lineweaver_burk(floats({2, 2}), floats({1, 3})); },
         "refused: the x values must not all be equal"},
        {"LB one point", [] { return orvane::bio_lineweaver_burk(floats({2}), floats({1})); },
         "refused: S and v must be lists of equal length (at least 2 points)"},
        {"EH bad rate", [] { return orvane::bio_eadie_hofstee(floats({1, 2}), floats({1, 0})); },
         "refused: every concentration and rate must be a positive number"},
        {"Hill falling", [] { return orvane::bio_hill_plot(floats({1, 2, 4}), floats({0.8, 0.5, 0.2})); },
         "refused: the Hill plot must rise (positive Hill coefficient)"},
        {"Hill Y of 0", [] { return orvane::bio_hill_plot(floats({1, 2}), floats({0, 0.5})); },
         "refused: Y must be a fraction between 0 and 1"},
        {"Hill Y of 1", [] { return orvane::bio_hill_plot(floats({1, 2}), floats({0.5, 1})); },
         "refused: Y must be a fraction between 0 and 1"},
        {"Hill Y inf", [] { return orvane::bio_hill_plot(floats({1, 2}), floats({0.5, INFINITY})); },
         "refused: Y must be a finite number"},
        {"Hill S before Y", [] { return orvane::bio_hill_plot(floats({1, -2}), floats({0.5, 2})); },
         "refused: S must be a positive number"},
        {"Hill lengths", [] { return orvane::bio_hill_plot(floats({1, 2}), floats({0.5})); },
         "refused: S and Y must be lists of equal length (at least 2 points)"},
        {"Hill one point", [] { return orvane::bio_hill_plot(floats({1}), floats({0.5})); },
         "refused: S and Y must be lists of equal length (at least 2 points)"},
        {"Hill equal S", [] { return orvane::bio_hill_plot(floats({3, 3}), floats({0.2, 0.5})); },
         "refused: the x values must not all be equal"},
    });
}

}  // namespace
