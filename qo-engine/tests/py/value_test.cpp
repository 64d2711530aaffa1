// Tests of the value: inline kinds, truthiness, sharing.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "qo/py/value.h"
#include "qo/sym/expr.h"
#include "sym/poly.h"

namespace qo {
namespace {

// Pins the contract of the value type: which kinds sit inline or share a counted object, when a
// value is true, how conversions succeed or fail, and how errors print. Tests build values through
// the factory functions and read them back through accessors, reference counts or error objects.
// They share only these constants and pow2, so they can run in any order.
const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Gives an exact 2**n of any size, so a test can step one past a 64-bit or double boundary without
// overflowing a built-in type.
mpz_class pow2(unsigned long n) {
    mpz_class r;
    mpz_ui_pow_ui(r.get_mpz_t(), 2, n);
    return r;
}

TEST(Value, SmallKindsAreInline) {
    EXPECT_FALSE(PyValue::from_i64(5).is_shared());
    EXPECT_FALSE(PyValue::from_f64(1.5).is_shared());
    EXPECT_FALSE(PyValue::from_complex(1, 2).is_shared());
    EXPECT_TRUE(PyValue::new_str("a").is_shared());
    EXPECT_LE(sizeof(PyValue), 24u);
}

TEST(Value, Truthiness) {
    struct Case {
        PyValue v;
        bool truthy;
    };
    // Numbers are false just when they equal zero: -0.0 is false, while NaN is true, even as an
    // imaginary part beside 0.0. Containers go by length, so a tuple holding only None is true. A
    // bare symbol counts as true, an expression that is the integer 0 as false.
    const Case cases[] = {
        {PyValue::none(), false},
        {PyValue::from_bool(true), true},
        {PyValue::from_i64(0), false},
        {PyValue::from_int(pow2(70)), true},
        {PyValue::from_f64(-0.0), false},
        {PyValue::from_f64(kNan), true},
        {PyValue::from_complex(0.0, kNan), true},
        {PyValue::from_complex(0.0, -0.0), false},
        {PyValue::from_ratio(BigRational()), false},
        {PyValue::from_ratio(BigRational::from_ints(1, 3)), true},
        {PyValue::new_str(""), false},
        {PyValue::new_str("x"), true},
        {PyValue::new_list({}), false},
        {PyValue::new_tuple({PyValue::none()}), true},
        {PyValue::new_dict({}), false},
        {PyValue::new_set({PyValue::from_i64(1)}), true},
        {PyValue::from_expr(Expr::symbol("x")), true},
        {PyValue::from_expr(Expr::integer(0)), false},
        {PyValue::from_poly(Poly{}), false},
        {PyValue::new_function([](std::span<const PyValue>) -> PyResult { return PyValue(); }), true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.v.truthy(), c.truthy) << kind_name(c.v.kind());
}

TEST(Value, FromIntNormalises) {
    EXPECT_TRUE(PyValue::from_int(mpz_class(-5)).is(Kind::Int));
    // The int64 range is lopsided: -2**63 still fits and must become Int, but 2**63 and -2**63 - 1
    // are each one step outside and must stay BigInt.
    mpz_class min64 = -pow2(63);
    EXPECT_TRUE(PyValue::from_int(min64).is(Kind::Int));
    EXPECT_EQ(PyValue::from_int(min64).as_int(), std::numeric_limits<int64_t>::min());
    EXPECT_TRUE(PyValue::from_int(pow2(63)).is(Kind::BigInt));
    EXPECT_TRUE(PyValue::from_int(min64 - 1).is(Kind::BigInt));
}

TEST(Value, CloneSharesMutableContainers) {
    PyValue a = PyValue::new_list({PyValue::from_i64(1)});
    PyValue b = a.clone();
    // The push goes through b and shows in a, since clone copies the handle and raises the count
    // to 2 instead of copying the list.
    b.list().items.push_back(PyValue::from_i64(2));
    EXPECT_EQ(a.list().items.size(), 2u);
    EXPECT_EQ(a.object(), b.object());
    EXPECT_EQ(a.object()->refs, 2u);
}

TEST(Value, ContainersReleaseTheirItems) {
    PyValue inner = PyValue::new_str("kept");
    {
        PyValue outer = PyValue::new_tuple({inner, inner});
        // One reference is held by inner and one by each tuple slot, though both slots hold the
        // same string; ending the block must drop both.
        EXPECT_EQ(inner.object()->refs, 3u);
    }
    EXPECT_EQ(inner.object()->refs, 1u);
}

TEST(Value, ToI64) {
    EXPECT_EQ(*PyValue::from_bool(true).to_i64(), 1);
    EXPECT_EQ(PyValue::from_f64(2.0).to_i64().error(), PyError::type("an integer is required"));
    EXPECT_EQ(PyValue::from_int(pow2(64)).to_i64().error(), PyError::unsupported("an integer beyond 64 bits"));
}

TEST(Value, ToF64) {
    EXPECT_EQ(*PyValue::from_i64((int64_t{1} << 53) + 1).to_f64(), 9007199254740992.0);
    EXPECT_EQ(PyValue::from_int(pow2(1024)).to_f64().error().kind, ErrorKind::Overflow);
    // 2**1024 - 2**970 lies halfway between the largest double, 2**1024 - 2**971, and 2**1024. The
    // tie would round up out of range, so it is an error.
    EXPECT_EQ(PyValue::from_int(pow2(1024) - pow2(970)).to_f64().error().kind, ErrorKind::Overflow);
    EXPECT_EQ(*PyValue::from_int(pow2(1024) - pow2(971)).to_f64(), std::numeric_limits<double>::max());
    EXPECT_EQ(*PyValue::from_ratio(BigRational::from_ints(1, 3)).to_f64(), 1.0 / 3.0);
    EXPECT_EQ(PyValue::from_complex(1, 2).to_f64().error(), PyError::type("a number is required"));
    EXPECT_EQ(PyValue::from_expr(Expr::symbol("x")).to_f64().error(),
              PyError::type("Cannot convert expression to float"));
    EXPECT_EQ(*PyValue::from_expr(Expr::rational(BigRational::from_ints(1, 4))).to_f64(), 0.25);
}

TEST(Value, NumericViews) {
    auto c = PyValue::from_complex(1.5, -2).as_complex();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->first, 1.5);
    EXPECT_EQ(c->second, -2);
    EXPECT_EQ(PyValue::from_i64(3).as_complex()->first, 3.0);
    EXPECT_FALSE(PyValue::from_int(pow2(2000)).as_complex());
    EXPECT_FALSE(PyValue::new_str("1").as_complex());

    EXPECT_FALSE(PyValue::from_f64(0.5).to_rational());
    EXPECT_EQ(*PyValue::from_bool(true).to_rational(), BigRational::from_int(1));

    auto tenth = PyValue::from_f64(0.1).to_expr();
    ASSERT_TRUE(tenth && tenth->is_rational());
    // 0.1 becomes its exact binary value, an odd numerator over 2**55, and not 1/10.
    EXPECT_EQ(tenth->as_rational().den(), pow2(55));
    EXPECT_FALSE(PyValue::from_f64(kNan).to_expr());
    EXPECT_FALSE(PyValue::new_list({}).to_expr());

    EXPECT_TRUE(small_int_pair(PyValue::from_bool(true), PyValue::from_i64(-4)));
    EXPECT_FALSE(small_int_pair(PyValue::from_i64(1), PyValue::from_f64(1)));
}

TEST(Value, FloatToRatio) {
    EXPECT_TRUE(float_to_ratio(-0.0)->is_zero());
    EXPECT_EQ(float_to_ratio(kInf).error(), PyError::overflow());
    EXPECT_EQ(float_to_ratio(kNan).error(), PyError::value("cannot convert NaN to integer ratio"));
    EXPECT_EQ(*float_to_ratio(-0.75), BigRational::from_ints(-3, 4));
    EXPECT_EQ(*float_to_ratio(1e300), BigRational(mpz_class(1e300)));
    auto tiny = float_to_ratio(std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(tiny->num(), 1);
    EXPECT_EQ(tiny->den(), pow2(1074));
}

TEST(Value, DebugText) {
    EXPECT_EQ(PyError::index().debug_text(), "Index");
    EXPECT_EQ(PyError::zero_division().debug_text(), "ZeroDivision");
    EXPECT_EQ(PyError::key("'a'").debug_text(), "Key(\"'a'\")");
    EXPECT_EQ(PyError::type("an integer is required").debug_text(), "Type(\"an integer is required\")");
    EXPECT_EQ(PyError::value("say \"hi\"\\\n\t").debug_text(), "Value(\"say \\\"hi\\\"\\\\\\n\\t\")");
    // The length 4 is passed because the text holds a zero byte, which would otherwise end it
    // after the a.
    EXPECT_EQ(PyError::other(std::string("a\0b\x01", 4)).debug_text(), "Other(\"a\\0b\\u{1}\")");
    EXPECT_EQ(PyError::other("NameError").debug_text(true), "Other(\n    \"NameError\",\n)");
}

TEST(Value, BorrowViolationIsAnInternalDefect) {
    PyValue list = PyValue::new_list({});
    // The guard needs a name: it must stay alive while the write guard is tried, or there would be
    // no conflict to detect.
    ReadGuard reading(list.list());
    EXPECT_THROW(WriteGuard writing(list.list()), std::logic_error);
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

TEST(Value, ReleasingDeepNestingDoesNotRecurse) {
    PyValue v = PyValue::new_list({});
    // Each pass makes the previous list the sole item of a new one, so v ends up as the one handle
    // on the whole chain.
    for (int i = 0; i < 200'000; ++i) v = PyValue::new_list({std::move(v)});
    v = PyValue::none();  // would overflow the stack if released recursively
    EXPECT_TRUE(v.is_none());
}

}  // namespace
}  // namespace qo
