// Tests of the distance between a result and its replay.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "qo/py/work_limit.h"
#include "runner/replay_distance.h"

namespace orvane {
namespace {

using qo::PyValue;

constexpr double inf = std::numeric_limits<double>::infinity();

PyValue f(double x) { return PyValue::from_f64(x); }
PyValue i(int64_t x) { return PyValue::from_i64(x); }
PyValue s(std::string_view t) { return PyValue::new_str(t); }
PyValue list(std::vector<PyValue> v) { return PyValue::new_list(std::move(v)); }
PyValue tuple(std::vector<PyValue> v) { return PyValue::new_tuple(std::move(v)); }
PyValue dict(std::vector<std::pair<PyValue, PyValue>> e) { return PyValue::new_dict(std::move(e)); }

// An error from replay_distance fails the test here and comes back as NaN. NaN equals nothing, so
// the caller's EXPECT_EQ fails as well and prints the name of the case.
double distance(const PyValue& a, const PyValue& b) {
    qo::PyResult r = replay_distance(a, b);
    EXPECT_TRUE(r) << r.error().debug_text();
    if (!r) return NAN;
    EXPECT_TRUE(r->is(qo::Kind::Float));
    return r->as_float();
}

TEST(RunnerReplayDistance, TableOfCases) {
    const PyValue xy = dict({{s("x"), i(1)}, {s("y"), i(2)}});
    const PyValue yx = dict({{s("y"), i(2)}, {s("x"), i(1)}});
    // The two nested values differ in one leaf, 2.0 against 2.000000002. The relative difference
    // is 0.000000002 / 2, about 1e-9, and the test expects that as the distance of the whole
    // dictionaries.
    const PyValue nested_a = dict({{s("a"), list({i(1), f(2.0)})}, {s("b"), i(3)}});
    const PyValue nested_b = dict({{s("a"), list({i(1), f(2.000000002)})}, {s("b"), i(3)}});
    struct Case {
        const char* what;
        PyValue a, b;
        double expect;
    };
    // A finite nonzero distance is the difference over the larger magnitude: 100 against 101 gives
    // 1/101, and 1e-15 against 0.0 gives 1e-15/1e-15 = 1.0. Below that floor the same ratio counts
    // as 0.0. Mismatched shapes, kinds or key order give inf.
    const Case cases[] = {
        {"dict key order", xy, yx, inf},
        {"empty dicts", dict({}), dict({}), 0.0},
        {"same dict", xy, xy, 0.0},
        {"empty list and tuple", list({}), tuple({}), 0.0},
        {"list against tuple", list({i(1), i(2)}), tuple({i(1), i(2)}), 0.0},
        {"lengths differ", list({i(1), i(2)}), list({i(1), i(2), i(3)}), inf},
        {"list against dict", list({}), dict({}), inf},
        {"text against its letters", s("abc"), list({s("a"), s("b"), s("c")}), inf},
        {"True against 1", PyValue::from_bool(true), i(1), 0.0},
        {"True against 2", PyValue::from_bool(true), i(2), inf},
        {"text 1 against 1", s("1"), i(1), inf},
        {"None against None", PyValue::none(), PyValue::none(), 0.0},
        {"None against 0", PyValue::none(), i(0), inf},
        {"Int against Float", i(1), f(1.0), 0.0},
        {"hundred against hundred and one", i(100), i(101), 1.0 / 101.0},
        {"both below the floor", f(1e-16), f(-1e-16), 0.0},
        {"the floor is strict", f(1e-15), f(0.0), 1.0},
        {"signed zeros", f(0.0), f(-0.0), 0.0},
        {"same infinity", f(inf), f(inf), 0.0},
        {"opposite infinities", f(inf), f(-inf), inf},
        {"NaN against NaN", f(NAN), f(NAN), inf},
        {"NaN against a number", f(NAN), f(1.0), inf},
        {"equal complex values", PyValue::from_complex(1, 2), PyValue::from_complex(1, 2), inf},
        {"equal sets", PyValue::new_set({i(1)}), PyValue::new_set({i(1)}), inf},
        {"difference overflows", f(1.7e308), f(-1.7e308), inf},
    };
    // The comparison is exact, which also works for the infinite expectations because inf equals
    // inf.
    for (const Case& c : cases) EXPECT_EQ(distance(c.a, c.b), c.expect) << c.what;
    EXPECT_NEAR(distance(f(1.0), f(1.0000000001)), 1e-10, 1e-16);
    EXPECT_NEAR(distance(nested_a, nested_b), 1e-9, 1e-16);
}

TEST(RunnerReplayDistance, ErrorsArePassedOn) {
    // The value is far above the largest double, about 1.8e308. It is passed on both sides, so
    // being equal to itself must not hide the overflow.
    const PyValue huge = PyValue::from_int(mpz_class(1) << 1400);  // some 400 digits
    // Called directly, because distance() would report the expected error as a test failure.
    qo::PyResult r = replay_distance(huge, huge);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind, qo::ErrorKind::Overflow);
}

TEST(RunnerReplayDistance, CountsWorkSteps) {
    const uint64_t saved = qo::work_limit();
    // The limit is set to the steps already taken, so the next counted step goes over it.
    // Comparing two numbers must then fail, while comparing equal texts must still give 0.0.
    qo::set_work_limit(qo::work_steps());
    qo::PyResult numbers = replay_distance(f(1.0), f(2.0));
    EXPECT_EQ(distance(s("abc"), s("abc")), 0.0);
    // Restored before the ASSERT below, which leaves the test on failure and would otherwise keep
    // the tight limit in force for later tests.
    qo::set_work_limit(saved);
    qo::set_work_limit_hit(false);
    ASSERT_FALSE(numbers);
    EXPECT_EQ(numbers.error(), qo::PyError::unsupported("work limit"));
}

TEST(RunnerReplayDistance, SelfContainingListsDoNotRecurseForever) {
    const PyValue l = list({});
    l.list().items.push_back(l);
    EXPECT_EQ(distance(l, l), inf);
    // Takes the list out of itself, so that no cycle is left when l goes out of scope.
    l.list().items.clear();
}

}  // namespace
}  // namespace orvane
