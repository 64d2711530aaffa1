// The double forms of the runtime's Float operations: same values, same
// errors and the same work steps as the runtime's own, special values too.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kinetics/kinetics_test_support.h"
#include "procedures/kinetics/counted_float_ops.h"
#include "qo/py/arith.h"
#include "qo/py/compare.h"
#include "qo/py/math_module.h"
#include "qo/py/power.h"

namespace {

using namespace kinetics_test;
namespace counted = orvane::counted;

std::string text(const qo::Result<double>& r) {
    if (!r) return procedure_outcome(qo::fail(r.error()));
    return qo::repr(PyValue::from_f64(*r));
}

std::string text(const PyResult& r) { return procedure_outcome(r); }

const double inf = std::numeric_limits<double>::infinity();
const std::vector<double> kValues = {0.0, -0.0, 1.0, -1.0, 2.0, 0.5, -2.5, 1e-310, 1e300, -1e300, 700.0, 710.0, -800.0,
                                     inf, -inf, NAN};

TEST(KineticsCountedOps, MatchTheRuntime) {
    for (const double x : kValues) {
        const PyValue X = num(x);
        EXPECT_EQ(text(counted::log(x)), text(qo::math_call("log", X))) << x;
        EXPECT_EQ(text(counted::log1p(x)), text(qo::math_call("log1p", X))) << x;
        EXPECT_EQ(text(counted::exp(x)), text(qo::math_call("exp", X))) << x;
        for (const double y : kValues) {
            const PyValue Y = num(y);
            // A negative base with a fractional exponent is a Complex in the
            // runtime; the fits never raise one and refuse it internally.
            if (!(x < 0 && std::isfinite(y) && std::floor(y) != y)) {
                EXPECT_EQ(text(counted::pow(x, y)), text(qo::pow(X, Y))) << x << " ** " << y;
            }
            uint64_t fast = 0, runtime = 0;
            std::string a, b;
            fast = steps_of([&] { a = text(counted::div(x, y)); });
            runtime = steps_of([&] { b = text(qo::truediv(X, Y)); });
            EXPECT_EQ(a, b) << x << " / " << y;
            EXPECT_EQ(fast, runtime);
            fast = steps_of([&] { a = text(counted::sub(x, y)); });
            runtime = steps_of([&] { b = text(qo::sub(X, Y)); });
            EXPECT_EQ(a, b);
            EXPECT_EQ(fast, runtime);
            EXPECT_EQ(counted::lt(x, y).value(), qo::lt(X, Y).value());
            EXPECT_EQ(counted::le(x, y).value(), qo::le(X, Y).value());
        }
    }
}

}  // namespace
