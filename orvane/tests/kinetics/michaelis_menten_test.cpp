// The Michaelis-Menten fit and the integrated rate law.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "kinetics/kinetics_test_support.h"
#include "procedures/kinetics/float_values.h"
#include "orvane/procedures/kinetics/kinetics_procedures.h"
#include "procedures/kinetics/mm_projection.h"
#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/containers.h"
#include "qo/py/power.h"

namespace {

using namespace kinetics_test;
using orvane::bio_michaelis_menten_fit;
using orvane::bio_michaelis_menten_progress;
using orvane::bio_michaelis_menten_time;

// Tests the fit of Vmax and Km to rate data, the projection sums used for a given Km, and the
// integrated rate law in both directions: time from conversion, and concentrations from time.
// Results and refusals are compared as text, which also fixes the rounding and which check speaks
// first. The projection is held instead to exact doubles and an exact step count against a
// reference made of PyValue operations. One test lowers the global work limit and must restore it,
// since other tests share that state.
TEST(KineticsMmFit, WorkedExamplesAndRefusals) {
    const std::string edge = "refused: the data do not determine Km (the best fit lies at the edge of the search range)";
    // Proportional rates improve without end as Km grows, and constant rates as Km shrinks towards
    // 0, so both best fits run to an edge of the search and are refused. Four points at
    // concentrations 1, 2, 2, 1 pass the length check but hold only two different values.
    expect_cases({
        {"worked", [] { return bio_michaelis_menten_fit(ints({1, 2, 4, 8}), floats({5, 6.6666666667, 8, 8.8888888889})); },
         "{'Vmax': 10.0, 'Km': 0.999999999997}"},
        {"noisy", [] { return bio_michaelis_menten_fit(floats({0.5, 1, 2, 5}), floats({2.2, 3.5, 5.1, 6.6})); },
         "{'Vmax': 8.50005520631, 'Km': 1.40001436689}"},
        {"exact", [] { return bio_michaelis_menten_fit(floats({1, 2, 4}), floats({10.0 / 3, 5, 20.0 / 3})); },
         "{'Vmax': 10.0, 'Km': 2.0}"},
        {"no saturation", [] { return bio_michaelis_menten_fit(floats({1, 2, 3}), floats({1, 2, 3})); }, edge},
        {"all saturated", [] { return bio_michaelis_menten_fit(floats({1, 2, 3}), floats({5, 5, 5})); }, edge},
        {"two concentrations", [] { return bio_michaelis_menten_fit(floats({1, 2, 2, 1}), floats({1, 2, 2, 1})); },
         "refused: at least 3 different substrate concentrations are needed"},
        {"2 and 2.0 count once",
         [] { return bio_michaelis_menten_fit(PyValue::new_list({integer(1), num(2), integer(2), integer(1)}), floats({1, 2, 2, 1})); },
         "refused: at least 3 different substrate concentrations are needed"},
        {"two points", [] { return bio_michaelis_menten_fit(floats({1, 2}), floats({1, 2})); },
         "refused: S and v must be lists of equal length (at least 3 points)"},
        {"bad rate", [] { return bio_michaelis_menten_fit(floats({1, 2, 3}), floats({1, -2, 3})); },
         "refused: every concentration and rate must be a positive number"},
    });
    // 2.0 and 2 count once, yet three distinct values pass.
    EXPECT_NE(procedure_outcome(bio_michaelis_menten_fit(floats({1, 2.0, 2, 3}), floats({1, 1.5, 1.5, 1.8}))),
              "refused: at least 3 different substrate concentrations are needed");
}

// mm_projection as the runtime computes it, one PyValue operation at a time.
struct Reference {
    // A is the sum of v f and B the sum of f^2, where f = s/(K+s). G has the sign of the slope of
    // A^2/B with respect to K while A is positive, so it is zero where that ratio is stationary.
    double A, B, G;
};

Reference reference_projection(const PyValue& S, const PyValue& v, const PyValue& K) {
    // Sums with math_fsum, which rounds once at the end; a plain running sum could differ in the
    // last bit and break the exact comparison.
    auto fsum_of = [](std::vector<PyValue> items) { return qo::math_fsum(PyValue::new_list(std::move(items)))->as_float(); };
    std::vector<PyValue> f, d;
    for (const PyValue& s : S.list().items) {
        f.push_back(*qo::truediv(s, *qo::add(K, s)));
    }
    for (const PyValue& s : S.list().items) {
        // This is the derivative of s/(K+s) by K: for s = 1 and K = 1, f is 0.5 and d is -0.25. K
        // + s is added again here, which keeps its work in the count.
        d.push_back(*qo::truediv(*qo::neg(s), *qo::pow(*qo::add(K, s), integer(2))));
    }
    auto products = [&](const std::vector<PyValue>& a, const std::vector<PyValue>& b) {
        std::vector<PyValue> out;
        for (size_t i = 0; i < a.size(); ++i) out.push_back(*qo::mul(a[i], b[i]));
        return fsum_of(out);
    };
    const std::vector<PyValue>& vs = v.list().items;
    const double A = products(vs, f), B = products(f, f), C = products(vs, d), D = products(f, d);
    // The two products are rounded separately before the subtraction; fusing one of them into it
    // could change the last bit of G.
    const double G = qo::sub(*qo::mul(num(C), num(B)), *qo::mul(num(A), num(D)))->as_float();
    return {A, B, G};
}

TEST(KineticsMmFit, ProjectionMatchesTheRuntimeOperations) {
    const std::vector<std::vector<double>> S_sets = {{0.5, 1, 2, 5}, {1e-3, 0.37, 12.5, 800, 3e4}};
    const std::vector<std::vector<double>> v_sets = {{2.2, 3.5, 5.1, 6.6}, {0.01, 1.3, 7.7, 9.9, 10.2}};
    for (size_t k = 0; k < S_sets.size(); ++k) {
        // The values of K run from far below the smallest concentration to beyond the largest, so
        // K + s is dominated by each of its terms in turn.
        for (const double K : {1e-6, 0.731, 3.0, 4.4e5}) {
            const PyValue S = floats(S_sets[k]), v = floats(v_sets[k]);
            Reference want{};
            const uint64_t reference_steps = steps_of([&] { want = reference_projection(S, v, num(K)); });
            qo::Result<orvane::MmProjection> got;
            const uint64_t fast_steps = steps_of([&] { got = orvane::mm_projection(S_sets[k], v_sets[k], K); });
            ASSERT_TRUE(got.has_value());
            EXPECT_EQ(got->A, want.A);
            EXPECT_EQ(got->B, want.B);
            EXPECT_EQ(got->G, want.G);
            EXPECT_EQ(fast_steps, reference_steps);
            // The work is 8 steps per point plus 3, whatever K is: 35 for the four-point set and
            // 43 for the five-point one.
            EXPECT_EQ(fast_steps, 8 * S_sets[k].size() + 3);
        }
    }
}

TEST(KineticsMmFit, StopsAtTheWorkLimit) {
    const PyValue S = floats({0.5, 1, 2, 5});
    const PyValue v = floats({2.2, 3.5, 5.1, 6.6});
    const uint64_t needed = steps_of([&] { (void)bio_michaelis_menten_fit(S, v); });
    const uint64_t saved = qo::work_limit();
    // The limit is compared with the running total of steps, not with the work of one call, so the
    // steps already counted are added. Half of the measured need makes the fit stop midway.
    qo::set_work_limit(qo::work_steps() + needed / 2);
    const PyResult r = bio_michaelis_menten_fit(S, v);
    // The limit and the hit flag outlive the call, so both are reset before the assertion and
    // cannot affect the tests that follow.
    qo::set_work_limit(saved);
    qo::set_work_limit_hit(false);
    EXPECT_EQ(procedure_outcome(r), "error: Unsupported(\"work limit\")");
}

TEST(KineticsMmTime, WorkedExamplesAndRefusals) {
    // X stays a PyValue so that the cases can pass an integer or a bool, which a double parameter
    // would hide.
    auto time = [](double S0, double Vmax, double Km, PyValue X) {
        return bio_michaelis_menten_time(num(S0), num(Vmax), num(Km), X, no());
    };
    const std::string fraction = "refused: the fraction converted must lie strictly between 0 and 1";
    // The time is (S0 X - Km ln(1-X)) / Vmax: the worked case gives 5 + 2 ln 2 = 6.386. Both ends
    // of the range for X are excluded; at X = 1 the logarithm would be infinite.
    expect_cases({
        {"worked", [&] { return time(10, 1, 2, num(0.5)); }, "{'t': 6.38629436112}"},
        {"second", [&] { return time(100, 5, 1, num(0.9)); }, "{'t': 18.4605170186}"},
        {"X 0", [&] { return time(10, 1, 2, num(0)); }, fraction},
        {"X 1", [&] { return time(10, 1, 2, integer(1)); }, fraction},
        {"X 90", [&] { return time(10, 1, 2, num(90)); }, fraction},
        {"X nan", [&] { return time(10, 1, 2, num(NAN)); }, "refused: X must be a finite number"},
        {"X bool", [&] { return time(10, 1, 2, PyValue::from_bool(true)); }, "refused: X must be a finite number"},
        {"S0", [&] { return time(0, 1, 2, num(0.5)); }, "refused: S0 must be a positive number"},
        {"Vmax", [&] { return time(1, -1, 2, num(0.5)); }, "refused: Vmax must be a positive number"},
        {"Km", [&] { return time(1, 1, INFINITY, num(0.5)); }, "refused: Km must be a positive number"},
    });
}

// Takes doubles only, so the case with an integer S0 calls the procedure directly.
PyResult progress(double S0, double Vmax, double Km, double t) {
    return bio_michaelis_menten_progress(num(S0), num(Vmax), num(Km), num(t), no());
}

TEST(KineticsMmProgress, WorkedExamplesAndRefusals) {
    // For a small t, P is close to t Vmax S0 / (Km + S0), which is 8.33e-101 for t = 1e-100. S
    // prints as 10.0 there, so P cannot be had by subtracting S from S0. A quotient that overflows
    // to infinity is refused like one just above 600, and a bad S0 is reported before a bad t.
    expect_cases({
        {"worked", [] { return progress(10, 1, 2, 5); }, "{'S': 6.01624392294, 'P': 3.98375607706}"},
        {"small conversion", [] { return progress(1, 0.5, 10, 2); }, "{'S': 0.912765271609, 'P': 0.0872347283914}"},
        {"past half", [] { return progress(1, 1, 0.1, 2); }, "{'S': 4.53793322514e-05, 'P': 0.999954620668}"},
        {"no time", [] { return progress(10, 1, 2, 0); }, "{'S': 10.0, 'P': 0.0}"},
        {"int S0, no time", [] { return bio_michaelis_menten_progress(integer(7), num(1), num(2), integer(0), no()); },
         "{'S': 7.0, 'P': 0.0}"},
        {"tiny t", [] { return progress(10, 1, 2, 1e-130); }, "{'S': 10.0, 'P': 9.68147978712e-121}"},
        {"small t", [] { return progress(10, 1, 2, 1e-100); }, "{'S': 10.0, 'P': 8.33333333333e-101}"},
        {"beyond 600", [] { return progress(1, 1, 1, 600.0000001); },
         "refused: the substrate is exhausted beyond representable precision (Vmax t / Km > 600)"},
        {"infinite quotient", [] { return progress(1, 1e300, 1e-300, 1e10); },
         "refused: the substrate is exhausted beyond representable precision (Vmax t / Km > 600)"},
        {"negative t", [] { return progress(10, 1, 2, -1); }, "refused: t must be zero or positive"},
        {"t nan", [] { return progress(10, 1, 2, NAN); }, "refused: t must be a finite number"},
        {"S0 first", [] { return progress(0, 1, 2, -1); }, "refused: S0 must be a positive number"},
    });
}

TEST(KineticsMmProgress, ExactlySixHundredIsAccepted) {
    const PyResult r = progress(1, 1, 1, 600);
    ASSERT_TRUE(r.has_value()) << procedure_outcome(r);
    const double S = qo::get_item(*r, PyValue::new_str("S"))->as_float();
    const double P = qo::get_item(*r, PyValue::new_str("P"))->as_float();
    // With all constants 1 the law reads 1 - S - ln S = 600, so S is about e^-599, or 7.2e-261.
    // The reference has two digits, hence the one percent tolerance.
    EXPECT_NEAR(S / 7.2e-261, 1.0, 0.01);
    // S is far below the spacing of doubles near 1, so P rounds to exactly 1.
    EXPECT_EQ(P, 1.0);
}

}  // namespace

namespace {

// At these times the residual in P puts the answer just past half
// conversion and the residual in ln S just before it, each by one rounding
// error: no bracket of either formulation changes sign. The answer is half
// of S0, as at the exact half-conversion time, and the times around it
// agree with it to the 12 digits of the result.
TEST(KineticsMmProgress, HalfConversionTimeWithinRounding) {
    struct Setting {
        double S0, Km, t;
    };
    // Each t is S0/2 + Km ln 2 with Vmax = 1: 5 + 0.1 x 0.6931 = 5.0693 for the first.
    for (const Setting& c : {Setting{10, 0.1, 5.0693147180559954}, Setting{10, 0.7, 5.4852030263919627},
                             Setting{100, 2, 51.386294361119894}, Setting{100, 5, 53.465735902799736}}) {
        const std::string half = c.S0 == 10 ? "{'S': 5.0, 'P': 5.0}" : "{'S': 50.0, 'P': 50.0}";
        EXPECT_EQ(procedure_outcome(progress(c.S0, 1, c.Km, c.t)), half) << c.t;
        double t = c.t;
        // Steps back three neighbouring doubles, so the seven rounds below cover t itself and
        // three on either side.
        for (int k = 0; k < 3; ++k) t = std::nextafter(t, 0.0);
        for (int k = 0; k < 7; ++k, t = std::nextafter(t, INFINITY)) {
            EXPECT_EQ(procedure_outcome(progress(c.S0, 1, c.Km, t)), half) << t;
        }
    }
}

}  // namespace
