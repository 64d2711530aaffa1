// Tests of root finding by bisection.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "qo/py/arith.h"
#include "runner/bisect_root.h"

namespace orvane {
namespace {

using qo::Kind;

PyValue f(double x) { return PyValue::from_f64(x); }
PyValue i(int64_t x) { return PyValue::from_i64(x); }

// A Function value of one argument that counts its calls.
PyValue function(std::function<PyResult(const PyValue&)> body, int* calls = nullptr) {
    // The closure copies body but keeps only the address of the counter, so the caller's int must
    // outlive the returned value. A null calls turns counting off.
    return PyValue::new_function([body, calls](std::span<const PyValue> args) -> PyResult {
        if (calls) ++*calls;
        return body(args[0]);
    });
}

PyResult minus_two(const PyValue& x) { return qo::sub(x, i(2)); }
PyResult two_minus(const PyValue& x) { return qo::sub(i(2), x); }
PyResult square_minus_two(const PyValue& x) {
    QO_TRY(PyValue sq, qo::mul(x, x));
    return qo::sub(sq, i(2));
}

// A failed search is reported here with its error text, and the helper then returns NaN. NaN
// equals nothing, so the comparison in the calling test fails as well.
double root(const PyValue& fn, const PyValue& lo, const PyValue& hi, int64_t iterations = 400) {
    PyResult r = bisect_root(fn, lo, hi, i(iterations));
    EXPECT_TRUE(r) << (r ? "" : r.error().debug_text());
    return r ? r->as_float() : NAN;
}

TEST(RunnerBisectRoot, FindsRoots) {
    EXPECT_EQ(root(function(minus_two), f(0), f(3)), 2.0);
    EXPECT_EQ(root(function(two_minus), f(0), f(3)), 2.0);
    // The comparison is exact. The literal rounds to the double just below std::sqrt(2.0), so this
    // also fixes which neighbour of the irrational root the search settles on.
    EXPECT_EQ(root(function(square_minus_two), f(0), f(2)), 1.414213562373095);
    EXPECT_EQ(root(function(minus_two), i(3), i(0)), 2.0);  // ends in either order
}

TEST(RunnerBisectRoot, RootAtAnEndAfterBothEndEvaluations) {
    int calls = 0;
    // The identity function is already 0 at the lower end, so no halving is needed. A count above
    // 2 would mean that a midpoint was evaluated too.
    PyResult r = bisect_root(function([](const PyValue& x) -> PyResult { return x; }, &calls), f(0.0), f(1.0), i(400));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->as_float(), 0.0);
    EXPECT_EQ(calls, 2);
}

TEST(RunnerBisectRoot, NoSignChangeIsARefusal) {
    auto sq_plus_one = [](const PyValue& x) -> PyResult {
        QO_TRY(PyValue sq, qo::mul(x, x));
        return qo::add(sq, i(1));
    };
    // The first function is 2 at both ends, and the second is 1 and 2, so neither pair of end
    // values changes sign.
    for (PyResult r : {bisect_root(function(sq_plus_one), i(-1), i(1), i(400)),
                       bisect_root(function([](const PyValue& x) -> PyResult { return x; }), i(1), i(2), i(400))}) {
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().kind, qo::ErrorKind::Value);
        EXPECT_EQ(r.error().message, "no root in the interval");
    }
}

TEST(RunnerBisectRoot, ZeroIterationsGivesTheMidpoint) {
    int calls = 0;
    // The ends give -2 and 1, so the signs differ. With no halving allowed, the answer is (0 + 3)
    // / 2, and the function is not evaluated there.
    EXPECT_EQ(root(function(minus_two, &calls), f(0), f(3), 0), 1.5);
    EXPECT_EQ(calls, 2);
}

TEST(RunnerBisectRoot, NotCallable) {
    PyResult r = bisect_root(PyValue::new_str("f"), f(0), f(1), i(400));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind, qo::ErrorKind::Type);
    EXPECT_EQ(r.error().message, "object is not callable");
}

TEST(RunnerBisectRoot, PoleWithoutRootRunsTheWholeBudget) {
    int calls = 0;
    // 1/x is -1 and 0.5 at the ends, so the sign check passes although there is no root. The
    // midpoints go 0.5, -0.25, 0.125 and so on, never reaching 0, so the division does not fail.
    const PyValue reciprocal = function([](const PyValue& x) { return qo::truediv(i(1), x); }, &calls);
    const double r = root(reciprocal, i(-1), i(2));
    EXPECT_GT(r, 0.0);
    EXPECT_LT(r, 1e-115);
    // Two end evaluations plus one for each of the 400 halvings.
    EXPECT_EQ(calls, 402);
}

TEST(RunnerBisectRoot, ErrorOfTheFunctionEndsTheSearch) {
    const PyValue failing = function([](const PyValue&) -> PyResult { return std::unexpected(qo::PyError::zero_division()); });
    PyResult r = bisect_root(failing, f(0), f(1), i(400));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind, qo::ErrorKind::ZeroDivision);
}

}  // namespace
}  // namespace orvane
