// The damped normal equations and the Levenberg-Marquardt fit, in their
// Function form and their native form.
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "kinetics/kinetics_test_support.h"
#include "procedures/kinetics/float_values.h"
#include "procedures/kinetics/kinetics_models.h"
#include "procedures/kinetics/levenberg_marquardt.h"
#include "procedures/kinetics/normal_equations.h"
#include "qo/py/containers.h"

namespace {

using namespace kinetics_test;
using orvane::Mat3;
using orvane::Vec3;

// Tests a 3x3 linear solve and the damped least-squares fit that relies on such solves, both in a
// PyValue form and in a form on plain doubles. The solve is first pinned by worked outcomes, then
// the two forms are run on the same systems and must agree in result, error and step count. For
// the fit, ShiftModel supplies model and feasibility functions whose shared counters show how many
// attempts were made before the fit gave up. The closing test runs both forms of the fit on the
// same curves. matrix and int_matrix build the nested lists these tests pass in.
PyValue matrix(const std::vector<std::vector<double>>& rows) {
    std::vector<PyValue> out;
    for (const auto& row : rows) out.push_back(floats(row));
    return PyValue::new_list(std::move(out));
}

// Keeps the entries as integers, so the cases can show that integer input still gives a float
// solution.
PyValue int_matrix(const std::vector<std::vector<int64_t>>& rows) {
    std::vector<PyValue> out;
    for (const auto& row : rows) out.push_back(ints(row));
    return PyValue::new_list(std::move(out));
}

TEST(KineticsNormalEquations, SolvesWithPartialPivoting) {
    // In the zero corner case the first column's pivot is 0, so the first two rows change places
    // together with 4 and 5 of the right-hand side, giving 5, 4, 6. The dependent rows leave 0 as
    // the last pivot after elimination. The two scaled identities fix the threshold: 1e-300 is
    // still accepted as a pivot and 1e-301 is not. The string is not refused up front; it fails
    // when elimination subtracts from it.
    expect_cases({
        {"identity", [] { return orvane::solve_normal_equations(int_matrix({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}), ints({1, 2, 3})); },
         "[1.0, 2.0, 3.0]"},
        {"zero corner", [] { return orvane::solve_normal_equations(int_matrix({{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}), ints({4, 5, 6})); },
         "[5.0, 4.0, 6.0]"},
        {"dependent rows", [] { return orvane::solve_normal_equations(int_matrix({{1, 2, 3}, {2, 4, 6}, {1, 1, 1}}), ints({1, 2, 3})); },
         "refused: singular normal equations"},
        {"1e-301 identity", [] { return orvane::solve_normal_equations(matrix({{1e-301, 0, 0}, {0, 1e-301, 0}, {0, 0, 1e-301}}), ints({1, 2, 3})); },
         "refused: singular normal equations"},
        {"1e-300 identity", [] { return orvane::solve_normal_equations(matrix({{1e-300, 0, 0}, {0, 1e-300, 0}, {0, 0, 1e-300}}), floats({1, 2, 3})); },
         qo::repr(floats({1 / 1e-300, 2 / 1e-300, 3 / 1e-300}))},
        {"not a number", [] { return orvane::solve_normal_equations(PyValue::new_list({ints({1, 0, 0}), PyValue::new_list({integer(0), PyValue::new_str("x"), integer(0)}), ints({0, 0, 1})}), ints({1, 2, 3})); },
         "error: Type(\"unsupported operand for -\")"},
    });
}

TEST(KineticsNormalEquations, LeavesItsArgumentsAndTheStepAlone) {
    const PyValue A = matrix({{4, 1, 0}, {1, 3, 1}, {0, 1, 2}});
    const PyValue b = floats({1, 2, 3});
    // The texts are taken before the solve because elimination that worked on the caller's lists
    // would alter them; comparing afterwards shows whether it did.
    const std::string a_text = qo::repr(A), b_text = qo::repr(b);
    // The string is a marker no solve could produce, so an overwritten step can be told from an
    // untouched one.
    PyValue step = PyValue::new_str("before");
    ASSERT_TRUE(orvane::guarded_solve(step, A, b).has_value());
    EXPECT_EQ(qo::repr(A), a_text);
    EXPECT_EQ(qo::repr(b), b_text);
    EXPECT_EQ(qo::repr(step), qo::repr(*orvane::solve_normal_equations(A, b)));

    const PyValue singular = matrix({{1, 2, 3}, {2, 4, 6}, {1, 1, 1}});
    const std::string singular_text = qo::repr(singular);
    // The successful solve above replaced the marker, so it is set again before the failing one.
    step = PyValue::new_str("before");
    const qo::Status failed = orvane::guarded_solve(step, singular, b);
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(failed.error().message, "singular normal equations");
    // On failure the step keeps its earlier value, so a caller must look at the status before
    // using it.
    EXPECT_EQ(qo::repr(step), "'before'");
    EXPECT_EQ(qo::repr(singular), singular_text);
}

// The double form makes the same pivot choices (ties keep the upper row),
// rounds the same way and counts the same work as the PyValue form.
TEST(KineticsNormalEquations, DoubleFormMatchesTheRuntimeForm) {
    // The fixed seed repeats the same forty systems on each run with a given standard library; how
    // the distribution maps the generator's bits is left to that library.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> entry(-3.0, 3.0);
    // The first system ties 2 against -2 in column one. The second has tiny diagonal entries, so
    // the first pivot must come from the row starting with 3. The third ends in the error branch
    // below.
    std::vector<std::pair<Mat3, Vec3>> systems = {
        {{{{2, 1, 1}, {-2, 1, 3}, {1, 1, 1}}}, {1, 2, 3}},       // equal pivot magnitudes
        {{{{1e-10, 1, 2}, {3, 1e-12, 1}, {1, 1, 1e-9}}}, {1, 1, 1}},
        {{{{1, 2, 3}, {2, 4, 6}, {1, 1, 1}}}, {1, 2, 3}},          // singular
    };
    for (int k = 0; k < 40; ++k) {
        Mat3 A;
        Vec3 b;
        for (auto& row : A) for (double& x : row) x = entry(rng);
        for (double& x : b) x = entry(rng);
        systems.push_back({A, b});
    }
    for (const auto& [A, b] : systems) {
        // Each inner brace pair holds two iterators, so it builds a row from the three doubles of
        // that range.
        const PyValue a_value = matrix({{A[0].begin(), A[0].end()}, {A[1].begin(), A[1].end()}, {A[2].begin(), A[2].end()}});
        PyResult want;
        const uint64_t runtime_steps = steps_of([&] { want = orvane::solve_normal_equations(a_value, orvane::float_list(b)); });
        qo::Result<Vec3> got;
        const uint64_t fast_steps = steps_of([&] { got = orvane::solve_normal_equations(A, b); });
        EXPECT_EQ(fast_steps, runtime_steps);
        // Once both sides are known to agree on success, testing got alone is enough to choose the
        // branch below and to read want safely.
        ASSERT_EQ(got.has_value(), want.has_value());
        if (got) {
            EXPECT_EQ(qo::repr(orvane::float_list(*got)), qo::repr(*want));
        } else {
            EXPECT_EQ(got.error(), want.error());
        }
    }
}

// A model f = c + p (each observation one parameter) with J the identity,
// counting the calls of the model and of the feasibility test.
struct ShiftModel {
    // Added to p item by item, so f equals y exactly when p is y minus offset.
    Vec3 offset;
    // Makes J all zeros while f still follows p, which leaves the normal equations without a
    // usable pivot.
    bool zero_jacobian = false;
    int feasible_budget = 1 << 30;  // feasible answers True this many times
    // The counters are held through shared pointers because the functions below capture a copy of
    // the struct; the copies and the test's own object then count in the same place.
    std::shared_ptr<int> model_calls = std::make_shared<int>(0);
    std::shared_ptr<int> feasible_calls = std::make_shared<int>(0);

    PyValue model() const {
        // Captures the struct by value, so the function may outlive it. The fields must be set
        // before this is called: a later change to the offset or the flag would not reach the
        // function already made.
        return PyValue::new_function([*this](std::span<const PyValue> args) -> PyResult {
            ++*model_calls;
            std::vector<PyValue> f, J;
            for (int64_t i = 0; i < 3; ++i) {
                // A p with fewer than three items ends the call here with the lookup's error,
                // which the short p case below relies on. The call has already been counted by
                // then.
                QO_TRY(const PyValue pi, qo::get_item(args[0], integer(i)));
                f.push_back(num(offset[i] + pi.to_f64().value()));
                const double one = zero_jacobian ? 0.0 : 1.0;
                J.push_back(floats({i == 0 ? one : 0.0, i == 1 ? one : 0.0, i == 2 ? one : 0.0}));
            }
            return PyValue::new_tuple({PyValue::new_list(std::move(f)), PyValue::new_list(std::move(J))});
        });
    }
    PyValue feasible() const {
        return PyValue::new_function([*this](std::span<const PyValue>) -> PyResult {
            ++*feasible_calls;
            // The count is raised before the comparison, so with a budget of 24 calls 1 to 24
            // answer True and call 25 answers False.
            return PyValue::from_bool(*feasible_calls <= feasible_budget);
        });
    }
};

TEST(KineticsLevenbergMarquardt, NanSumOfSquaresRejectsEveryAttempt) {
    // From lambda 0.001, 23 rejections reach exactly 1e20, which is still
    // tried; the 24th rejection ends the damped phase. The finish then
    // starts from the start vector, and its infeasible first step returns
    // the start vector itself.
    ShiftModel m{{0, 0, 0}};
    // Each of the 24 damped trials asks once and must be told True, so that it is the sum of
    // squares that rejects it. Lambda grows tenfold per rejection: 0.001 times 10^23 is 1e20. Call
    // 25 belongs to the finish.
    m.feasible_budget = 24;
    const PyValue p0 = floats({1, 2, 3});
    // The NaN in y makes every residual sum NaN, and a comparison with NaN is false, so no trial
    // counts as an improvement.
    const PyResult p = orvane::levenberg_marquardt(m.model(), p0, floats({NAN, 1, 2}), m.feasible());
    ASSERT_TRUE(p.has_value()) << procedure_outcome(p);
    // Compares object identity, not values: the caller's own start vector comes back, not an equal
    // copy.
    EXPECT_EQ(p->object(), p0.object());
    EXPECT_EQ(*m.feasible_calls, 25);
}

TEST(KineticsLevenbergMarquardt, EqualSumOfSquaresIsRejected) {
    // A model that ignores p: every trial has the same sum of squares.
    auto constant_model = PyValue::new_function([](std::span<const PyValue>) -> PyResult {
        return PyValue::new_tuple({floats({0, 0, 0}), matrix({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}})});
    });
    // Only the feasibility function of this object is used; its model plays no part in the fit.
    ShiftModel counter{{0, 0, 0}};
    counter.feasible_budget = 24;
    const PyValue p0 = floats({1, 2, 3});
    // With f = 0 and y = 1 the sum of squares is 3 at the start and at each trial. Acceptance
    // needs a strictly smaller sum, so the count of attempts is the same as for NaN.
    const PyResult p = orvane::levenberg_marquardt(constant_model, p0, floats({1, 1, 1}), counter.feasible());
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->object(), p0.object());
    EXPECT_EQ(*counter.feasible_calls, 25);
}

TEST(KineticsLevenbergMarquardt, SingularStepsReturnTheStartVector) {
    // J = 0: every damped solve fails and counts as a rejection, and the
    // finish's solve fails too; the feasibility test is never asked.
    ShiftModel m{{0, 0, 0}, true};
    const PyValue p0 = ints({1, 2, 3});
    const PyResult p = orvane::levenberg_marquardt(m.model(), p0, floats({1, 1, 1}), m.feasible());
    ASSERT_TRUE(p.has_value());
    // The start vector held integers and is returned as the same object, so on this path nothing
    // converts it to floats.
    EXPECT_EQ(p->object(), p0.object());
    EXPECT_EQ(*m.feasible_calls, 0);
    EXPECT_EQ(*m.model_calls, 3);  // start sum of squares, one damped and one finishing iteration
}

TEST(KineticsLevenbergMarquardt, LinearProblemIsSolved) {
    ShiftModel m{{0.5, -1, 2}};
    // Subtracting the offsets from y gives the exact answer: 1.5 - 0.5 = 1, 1 + 1 = 2 and 5 - 2 =
    // 3.
    const PyResult p = orvane::levenberg_marquardt(m.model(), ints({0, 0, 0}), floats({1.5, 1, 5}), m.feasible());
    ASSERT_TRUE(p.has_value()) << procedure_outcome(p);
    const Vec3 want = {1, 2, 3};
    for (int64_t i = 0; i < 3; ++i) {
        const PyValue pi = *qo::get_item(*p, integer(i));
        // The start vector holds integers, yet a fit that moves away from it yields floats.
        ASSERT_TRUE(pi.is(qo::Kind::Float));
        // The tolerance is relative and allows about two units in the last place at 1, where
        // neighbouring doubles lie 2.2e-16 apart.
        EXPECT_NEAR(pi.as_float(), want[i], 4.5e-16 * want[i]);
    }
}

TEST(KineticsLevenbergMarquardt, ModelErrorsPassThrough) {
    const PyValue p0 = floats({1, 2, 3});
    const PyValue y = floats({1, 2, 3});
    const PyValue yes = PyValue::new_function([](std::span<const PyValue>) -> PyResult { return PyValue::from_bool(true); });
    // Makes a model that ignores its arguments and returns v, to give the fit a result of the
    // wrong shape.
    auto returning = [](PyValue v) {
        return PyValue::new_function([v](std::span<const PyValue>) -> PyResult { return v; });
    };
    expect_cases({
        {"not callable", [&] { return orvane::levenberg_marquardt(PyValue::new_str("f"), p0, y, yes); },
         "error: Type(\"object is not callable\")"},
        {"not iterable", [&] { return orvane::levenberg_marquardt(returning(num(1)), p0, y, yes); },
         "error: Type(\"object is not iterable\")"},
        {"three items", [&] { return orvane::levenberg_marquardt(returning(PyValue::new_tuple({y, y, y})), p0, y, yes); },
         "refused: unpack"},
        {"short p", [&] {
             ShiftModel m{{0, 0, 0}};
             return orvane::levenberg_marquardt(m.model(), floats({1, 2}), y, yes);
         },
         "error: Index"},
    });
}

// The native fit against the Function form with the same model: the same
// parameters to the last bit and the same work count, on data that converge
// and on data that run off (long damped phase, many finishing steps).
TEST(KineticsLevenbergMarquardt, NativeFormMatchesTheFunctionForm) {
    // Holds one problem in both forms. The base-class pointer lets Hill and competitive models
    // share the vector, and the shared ownership keeps each model alive until the loop below has
    // used it.
    struct Problem {
        std::shared_ptr<const orvane::NativeModel> model;
        PyValue function;
        PyValue feasible;
        Vec3 p0;
        std::vector<double> y;
    };
    std::vector<Problem> problems;
    // Builds the native model and the function from the same S, so a difference in the results can
    // only come from the two forms.
    auto hill = [&](std::vector<double> S, std::vector<double> v, Vec3 p0) {
        auto model = std::make_shared<const orvane::HillModel>(S);
        problems.push_back({model, *orvane::make_hill_model(floats(S)), orvane::hill_feasible(), p0, v});
    };
    auto competitive = [&](std::vector<double> S, std::vector<double> I, std::vector<double> v, Vec3 p0) {
        auto model = std::make_shared<const orvane::CompetitiveModel>(S, I);
        problems.push_back({model, *orvane::make_competitive_model(floats(S), floats(I)), orvane::competitive_feasible(), p0, v});
    };
    // These rates are exact for Vmax 10, K 4 and n 2: at s = 1, 10/17 = 0.588. The third Hill set
    // falls as S rises, which no curve with positive parameters can follow.
    hill({1, 2, 4, 8, 16}, {0.588235294118, 2, 5, 8, 9.41176470588}, {10.352941176468, 4.35, 1.86});
    hill({0.5, 1, 2, 4, 8, 16}, {0.3, 1.1, 3.2, 6.1, 8.3, 9.2}, {10.12, 3.4883, 1.6903});
    hill({1, 2, 4, 8}, {8, 6, 4, 2}, {8.8, 4, 0.5});
    // Exact for Vmax 10, Km 1 and Ki 1, with the start placed at Ki 2: at s = 1 and i = 2 the rate
    // is 10/(3 + 1) = 2.5.
    competitive({1, 2, 4, 8, 1, 2, 4, 8}, {0, 0, 0, 0, 2, 2, 2, 2},
                {5, 6.66666666667, 8, 8.88888888889, 2.5, 4, 5.71428571429, 7.27272727273}, {10, 1, 2});
    // Here the rates with inhibitor exceed those without, 6 against 5 at s = 1. A positive Ki can
    // only lower the rate, so the fit has no matching curve to settle on.
    competitive({1, 2, 4, 8, 1, 2, 4, 8}, {0, 0, 0, 0, 2, 2, 2, 2}, {5, 6.66666666667, 8, 8.88888888889, 6, 7.5, 8.5, 9.2},
                {10, 1, 2});
    for (const Problem& pr : problems) {
        PyResult want;
        const uint64_t function_steps = steps_of([&] {
            want = orvane::levenberg_marquardt(pr.function, orvane::float_list(pr.p0), floats(pr.y), pr.feasible);
        });
        qo::Result<Vec3> got;
        // The native form takes the model alone, while the function form is handed its feasibility
        // test as a separate argument.
        const uint64_t native_steps = steps_of([&] { got = orvane::levenberg_marquardt(*pr.model, pr.p0, pr.y); });
        ASSERT_TRUE(want.has_value()) << procedure_outcome(want);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(qo::repr(orvane::float_list(*got)), qo::repr(*want));
        EXPECT_EQ(native_steps, function_steps);
    }
}

}  // namespace
