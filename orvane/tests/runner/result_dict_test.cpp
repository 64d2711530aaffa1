// Tests of rounding and building a procedure's result dictionary.
#include <gtest/gtest.h>

#include <cmath>

#include "qo/py/arith.h"
#include "qo/py/repr.h"
#include "runner/result_dict.h"

namespace orvane {
namespace {

using qo::Kind;

PyValue f(double x) { return PyValue::from_f64(x); }
PyValue i(int64_t x) { return PyValue::from_i64(x); }

// Also checks that the result is a Float, so the exact fractions passed in below must come back as
// floats and not as fractions.
double normalized(const PyValue& x) {
    PyResult r = normalize_number(x);
    EXPECT_TRUE(r);
    EXPECT_TRUE(r->is(Kind::Float));
    return r->as_float();
}

TEST(RunnerResultRounding, TwelveSignificantDigits) {
    // In doubles 0.1 + 0.2 is 0.30000000000000004. The comparison is exact, so the rounded result
    // must be the very double that the literal 0.3 denotes.
    EXPECT_EQ(normalized(f(0.1 + 0.2)), 0.3);
    EXPECT_EQ(normalized(f(1.0 / 3.0)), 0.333333333333);
    EXPECT_EQ(normalized(f(2.0 / 3.0)), 0.666666666667);
    EXPECT_EQ(normalized(f(2.5e-07)), 2.5e-07);
    // Digits count from the first nonzero one, not from the decimal point: 123456789012345 as a
    // float becomes 123456789012000.
    EXPECT_EQ(normalized(f(1.23456789012345e14)), 1.23456789012e14);
    EXPECT_EQ(normalized(f(-1234.56789012345)), -1234.56789012);
    EXPECT_EQ(normalized(PyValue::from_ratio(qo::BigRational(mpq_class(1, 3)))), 0.333333333333);
}

TEST(RunnerResultRounding, ZerosAndNonFinite) {
    const double neg_zero = normalized(f(-0.0));
    EXPECT_EQ(neg_zero, 0.0);
    // EXPECT_EQ takes 0.0 and -0.0 as equal, so only the sign bit shows that the minus sign was
    // dropped.
    EXPECT_FALSE(std::signbit(neg_zero));
    EXPECT_EQ(normalized(PyValue::from_ratio(qo::BigRational())), 0.0);
    EXPECT_EQ(normalized(f(INFINITY)), INFINITY);
    EXPECT_EQ(normalized(f(-INFINITY)), -INFINITY);
    EXPECT_TRUE(std::isnan(normalized(f(NAN))));
}

TEST(RunnerResultRounding, ExactKindsKept) {
    // Fifteen digits, more than the twelve a float keeps, so rounding an Int by mistake would show
    // up in its repr.
    const PyValue int15 = i(123456789012345);
    const PyValue big = PyValue::from_int(mpz_class("123456789012345678901234567890"));
    for (const PyValue& v : {int15, big, PyValue::from_bool(true), PyValue::new_str("x"), PyValue::none()}) {
        PyResult r = normalize_number(v);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->kind(), v.kind());
        EXPECT_EQ(qo::repr(*r), qo::repr(v));
    }
}

TEST(RunnerResultRounding, ContainersBecomeNewValues) {
    const PyValue third = f(1.0 / 3.0);
    PyResult t = normalize_number(PyValue::new_tuple({third, PyValue::new_str("a")}));
    ASSERT_TRUE(t);
    // The square brackets are the point: a tuple comes back as a list, with its items rounded.
    EXPECT_EQ(qo::repr(*t), "[0.333333333333, 'a']");
    const PyValue inner = PyValue::new_dict({{PyValue::new_str("k"), third}});
    const PyValue outer = PyValue::new_list({inner});
    PyResult l = normalize_number(outer);
    ASSERT_TRUE(l);
    EXPECT_EQ(qo::repr(*l), "[{'k': 0.333333333333}]");
    EXPECT_EQ(qo::repr(outer), "[{'k': 0.3333333333333333}]");  // argument untouched
    PyResult c = normalize_number(PyValue::from_complex(1, 1));
    EXPECT_FALSE(c);
}

TEST(RunnerResultRounding, SelfContainingListFailsInsteadOfRecursing) {
    const PyValue l = PyValue::new_list({});
    l.list().items.push_back(l);
    // The list is its own item, so a walk without a bound would never end. An error is the
    // expected outcome.
    EXPECT_FALSE(normalize_number(l));
    l.list().items.clear();  // break the cycle
}

TEST(RunnerMakeResult, KeepsKeyOrder) {
    PyResult empty = make_result(PyValue::new_dict({}));
    ASSERT_TRUE(empty);
    EXPECT_EQ(qo::repr(*empty), "{}");
    const PyValue d = PyValue::new_dict({{PyValue::new_str("b"), i(1)}, {PyValue::new_str("a"), f(0.5)}});
    PyResult r = make_result(d);
    ASSERT_TRUE(r);
    EXPECT_EQ(qo::repr(*r), "{'b': 1, 'a': 0.5}");
    // The result must be a new dictionary object and not the argument handed back, even where no
    // value needed rounding.
    EXPECT_NE(r->object(), d.object());
    PyResult not_dict = make_result(PyValue::new_list({}));
    ASSERT_FALSE(not_dict);
    EXPECT_EQ(not_dict.error().kind, qo::ErrorKind::Unsupported);
}

TEST(RunnerRangeValues, Directions) {
    // Collects the values as plain integers so that they can be compared with a vector.
    auto ints = [](int64_t a, int64_t b, int64_t s) {
        std::vector<int64_t> out;
        for (const PyValue& v : range_values(a, b, s)) out.push_back(v.as_int());
        return out;
    };
    EXPECT_EQ(ints(0, 5, 1), (std::vector<int64_t>{0, 1, 2, 3, 4}));
    // The stop value is exclusive in both directions: after 1 the next value would be -1, which is
    // past 0.
    EXPECT_EQ(ints(5, 0, -2), (std::vector<int64_t>{5, 3, 1}));
    EXPECT_TRUE(ints(3, 3, 1).empty());
    EXPECT_TRUE(ints(0, 5, -1).empty());
    // A step of zero gives no values instead of an endless loop.
    EXPECT_TRUE(ints(0, 5, 0).empty());
    // Adding the step 5 to INT64_MAX - 1 would overflow, so the range has to end after its first
    // value without relying on that sum.
    EXPECT_EQ(ints(INT64_MAX - 1, INT64_MAX, 5), (std::vector<int64_t>{INT64_MAX - 1}));
}

}  // namespace
}  // namespace orvane
