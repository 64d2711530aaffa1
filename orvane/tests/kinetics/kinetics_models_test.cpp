// The native Hill and competitive models against the same formulas written
// with the runtime's operations: same predictions, derivatives and work.
#include <vector>

#include <gtest/gtest.h>

#include "kinetics/kinetics_test_support.h"
#include "procedures/kinetics/kinetics_models.h"
#include "qo/py/arith.h"
#include "qo/py/call.h"
#include "qo/py/compare.h"
#include "qo/py/math_module.h"
#include "qo/py/power.h"

namespace {

using namespace kinetics_test;
using orvane::ModelValues;
using orvane::Vec3;

// Evaluates two rate models twice, natively and through PyValue operations, and demands equal
// doubles and equal step counts rather than close ones. Each reference function walks the
// concentrations and appends one value to f and one row of three derivatives to J. steps_of counts
// the work of both evaluations and expect_same compares their results, so the order of operations
// in the reference functions is part of what is tested. The last test puts the same parameter
// vectors to the feasibility rule as a method and as a callable value.
PyValue op(const qo::Result<PyValue>& r) { return r.value(); }

// Vmax t with u = (s/K)^n, t = u/(1+u); dK = ((-Vmax) w) n / K and
// dn = (Vmax w) ln(s/K) with w = t(1-t).
ModelValues hill_reference(const std::vector<double>& S, const Vec3& p) {
    const PyValue vmax = num(p[0]), K = num(p[1]), n = num(p[2]), one = integer(1);
    ModelValues out;
    for (const double s_value : S) {
        const PyValue s = num(s_value);
        // With p = {10, 4, 2} and s = 8, u = 2^2 = 4, t = 0.8 and f = 8; then w is about 0.16, dK
        // about -0.8 and dn about 1.6 ln 2 = 1.109.
        const PyValue u = op(qo::pow(op(qo::truediv(s, K)), n));
        const PyValue t = op(qo::truediv(u, op(qo::add(one, u))));
        out.f.push_back(op(qo::mul(vmax, t)).as_float());
        const PyValue w = op(qo::mul(t, op(qo::sub(one, t))));
        // Negation comes first, then w, n and the division by K. Floating-point products round
        // after each step, so another grouping could differ in the last bit and fail the exact
        // comparison.
        const PyValue dK = op(qo::truediv(op(qo::mul(op(qo::mul(op(qo::neg(vmax)), w)), n)), K));
        const PyValue left = op(qo::mul(vmax, w));
        // The ratio s/K is divided again instead of being kept from u, so whatever work that
        // division counts enters the reference total twice.
        const PyValue dn = op(qo::mul(left, op(qo::math_call("log", op(qo::truediv(s, K))))));
        out.J.push_back({t.as_float(), dK.as_float(), dn.as_float()});
    }
    return out;
}

ModelValues competitive_reference(const std::vector<double>& S, const std::vector<double>& I, const Vec3& p) {
    const PyValue vmax = num(p[0]), km = num(p[1]), ki = num(p[2]), one = integer(1), two = integer(2);
    ModelValues out;
    for (size_t k = 0; k < S.size(); ++k) {
        const PyValue s = num(S[k]), i = num(I[k]);
        const PyValue D = op(qo::add(op(qo::mul(km, op(qo::add(one, op(qo::truediv(i, ki)))))), s));
        out.f.push_back(op(qo::truediv(op(qo::mul(vmax, s)), D)).as_float());
        const PyValue d0 = op(qo::truediv(s, D));
        const PyValue num1 = op(qo::mul(op(qo::mul(op(qo::neg(vmax)), s)), op(qo::add(one, op(qo::truediv(i, ki))))));
        const PyValue d1 = op(qo::truediv(num1, op(qo::pow(D, two))));
        const PyValue num2 = op(qo::mul(op(qo::mul(op(qo::mul(vmax, s)), km)), i));
        // The division by Ki squared comes before the one by D squared, and D is squared afresh;
        // merging the two divisors would change both rounding and work.
        const PyValue d2 = op(qo::truediv(op(qo::truediv(num2, op(qo::mul(ki, ki)))), op(qo::pow(D, two))));
        out.J.push_back({d0.as_float(), d1.as_float(), d2.as_float()});
    }
    return out;
}

void expect_same(const ModelValues& got, const ModelValues& want) {
    // A failed size check leaves this helper before the loop can index past the end of the shorter
    // f.
    ASSERT_EQ(got.f.size(), want.f.size());
    for (size_t k = 0; k < got.f.size(); ++k) {
        EXPECT_EQ(got.f[k], want.f[k]) << k;
        for (size_t j = 0; j < 3; ++j) EXPECT_EQ(got.J[k][j], want.J[k][j]) << k << "," << j;
    }
}

TEST(KineticsModels, HillModelMatchesTheRuntimeOperations) {
    const std::vector<double> S = {0.013, 0.5, 1, 2, 4.4, 8, 16, 3e3};
    for (const Vec3& p : {Vec3{10, 4, 2}, Vec3{9.58, 2.9375, 1.86335}, Vec3{1e-3, 7e2, 19.9}, Vec3{3, 0.1, 0.06}}) {
        ModelValues want, got;
        const uint64_t reference_steps = steps_of([&] { want = hill_reference(S, p); });
        // The model is built outside the measured call, so only evaluate is held to the reference
        // count.
        const orvane::HillModel model(S);
        // A failed assertion leaves only the lambda, not the test; the comparison after it still
        // runs.
        const uint64_t native_steps = steps_of([&] { ASSERT_TRUE(model.evaluate(p, got).has_value()); });
        expect_same(got, want);
        EXPECT_EQ(native_steps, reference_steps);
    }
}

TEST(KineticsModels, CompetitiveModelMatchesTheRuntimeOperations) {
    const std::vector<double> S = {1, 2, 4, 8, 1, 2, 4, 8, 0.03};
    const std::vector<double> I = {0, 0, 0, 0, 2, 2, 2, 2, 17.5};
    for (const Vec3& p : {Vec3{10, 1, 1}, Vec3{9.7, 1.3, 0.77}, Vec3{1e-4, 5e3, 1e-6}}) {
        ModelValues want, got;
        const uint64_t reference_steps = steps_of([&] { want = competitive_reference(S, I, p); });
        const orvane::CompetitiveModel model(S, I);
        const uint64_t native_steps = steps_of([&] { ASSERT_TRUE(model.evaluate(p, got).has_value()); });
        expect_same(got, want);
        EXPECT_EQ(native_steps, reference_steps);
    }
}

TEST(KineticsModels, FeasibilityTests) {
    struct Row {
        Vec3 p;
        bool hill;
        bool competitive;
    };
    const orvane::HillModel hill({1});
    const orvane::CompetitiveModel competitive({1}, {0});
    const PyValue hill_fn = orvane::hill_feasible(), competitive_fn = orvane::competitive_feasible();
    // The Hill rule excludes both ends of the range 0.05 to 20 for the third parameter, while
    // 19.99 passes; the competitive rule accepts 0.05 and 20. Both refuse the zero, negative and
    // NaN parameters tried here.
    for (const Row& r : {Row{{1, 1, 1}, true, true}, Row{{1, 1, 0.05}, false, true}, Row{{1, 1, 20}, false, true},
                         Row{{1, 1, 19.99}, true, true}, Row{{0, 1, 1}, false, false}, Row{{1, -1, 1}, false, false},
                         Row{{1, 1, -1}, false, false}, Row{{1, 1, NAN}, false, false}}) {
        EXPECT_EQ(hill.feasible(r.p).value(), r.hill);
        EXPECT_EQ(competitive.feasible(r.p).value(), r.competitive);
        const PyValue p = floats({r.p[0], r.p[1], r.p[2]});
        EXPECT_EQ(qo::call(hill_fn, std::span<const PyValue>(&p, 1))->as_bool(), r.hill);
        EXPECT_EQ(qo::call(competitive_fn, std::span<const PyValue>(&p, 1))->as_bool(), r.competitive);
    }
}

}  // namespace
