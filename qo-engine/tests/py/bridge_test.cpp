// Tests of the bridge between values and JSON.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "qo/json/json_writer.h"
#include "qo/py/bridge.h"
#include "qo/py/repr.h"
#include "qo/sym/expr.h"

namespace qo {
namespace {

// Checks the conversion in both directions: values to JSON, compared as the written text, and
// coerced inputs or plain doubles to values, compared through repr. The one-line makers here keep
// the tables short. A few tests look beyond the text, at merged dict keys, lists that contain
// themselves and whether each conversion gives a new object.
PyValue I(int64_t n) { return PyValue::from_i64(n); }
PyValue F(double x) { return PyValue::from_f64(x); }
PyValue S(const char* s) { return PyValue::new_str(s); }

std::string json_of(const PyValue& v) { return json::to_text(to_json(v)); }

TEST(Bridge, FloatNumberTexts) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double x;
        const char* text;
    };
    // Whole floats keep a ".0", which sets them apart from integers in the output. Plain decimals
    // run from 0.00001 up to at least 1e15; 1e-6 and 1e16 already use an exponent. Negative zero
    // loses its sign, and NaN and the infinities become null because JSON has no number for them.
    const Case cases[] = {
        {-0.0, "0.0"},
        {0.0, "0.0"},
        {1e16, "1e+16"},
        {1e15, "1000000000000000.0"},
        {1e-5, "0.00001"},
        {1e-6, "1e-6"},
        {1.5e-7, "1.5e-7"},
        {2.5, "2.5"},
        {100.0, "100.0"},
        {-123.45, "-123.45"},
        {0.1 + 0.2, "0.30000000000000004"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {nan, "null"},
        {inf, "null"},
        {-inf, "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(json_of(F(c.x)), c.text) << c.x;
}

TEST(Bridge, NumbersOfOtherKinds) {
    mpz_class two64;
    mpz_ui_pow_ui(two64.get_mpz_t(), 2, 64);
    mpz_class huge;
    mpz_ui_pow_ui(huge.get_mpz_t(), 10, 5000);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        PyValue v;
        const char* text;
    };
    // An integer past 64 bits is written with all its digits, but 10^5000 becomes null. Fractions
    // and rational expressions are written as floats, so -4/1 gives -4.0, while a symbol becomes a
    // string. In a complex number each part follows the float rules by itself.
    const Case cases[] = {
        {I(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {I(0), "0"},
        {PyValue::from_int(two64), "18446744073709551616"},
        {PyValue::from_int(huge), "null"},
        {PyValue::from_ratio(BigRational::from_ints(1, 3)), "0.3333333333333333"},
        {PyValue::from_ratio(BigRational::from_ints(-4, 1)), "-4.0"},
        {PyValue::from_complex(1.0, nan), "{\"re\":1.0,\"im\":null}"},
        {PyValue::from_complex(-0.0, 2.0), "{\"re\":0.0,\"im\":2.0}"},
        {PyValue::from_bool(true), "true"},
        {PyValue::none(), "null"},
        {PyValue::from_expr(Expr::rational(BigRational::from_ints(1, 2))), "0.5"},
        {PyValue::from_expr(Expr::symbol("x")), "\"x\""},
    };
    for (const auto& c : cases) EXPECT_EQ(json_of(c.v), c.text) << kind_name(c.v.kind());
}

TEST(Bridge, Containers) {
    // A function has no JSON form and is written as null, but its key stays in the object.
    PyValue fn = PyValue::new_function([](std::span<const PyValue>) -> PyResult { return PyValue(); });
    PyValue v = PyValue::new_dict({
        {S("list"), PyValue::new_list({I(1), F(2.0), S("a\"b")})},
        {S("tuple"), PyValue::new_tuple({PyValue::none()})},
        {S("set"), PyValue::new_set({I(3)})},
        {S("fn"), fn},
        {F(1.5), PyValue::new_dict({})},
    });
    EXPECT_EQ(json_of(v),
              "{\"list\":[1,2.0,\"a\\\"b\"],\"tuple\":[null],\"set\":[3],\"fn\":null,\"1.5\":{}}");
}

TEST(Bridge, DictKeysWithTheSameTextShareOneMember) {
    // The Int 1 and the Str "1" are different dict keys but give the same JSON member name. The
    // value that comes later, "b", is the one that remains.
    PyValue d = PyValue::new_dict({{I(1), S("a")}, {S("x"), S("c")}, {S("1"), S("b")}});
    json::Value j = to_json(d);
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(json::to_text(j), "{\"1\":\"b\",\"x\":\"c\"}");
}

TEST(Bridge, AContainerHoldingItselfIsWrittenOnceOnly) {
    PyValue list = PyValue::new_list({I(1)});
    {
        // The guard lives only in this block, so write access to the list has ended before it is
        // converted.
        WriteGuard g(list.list());
        list.list().items.push_back(list);
    }
    // The list is written once, and where it meets itself again null takes its place, which ends
    // the recursion.
    EXPECT_EQ(json_of(list), "[1,null]");
    // Shared but not cyclic: written in full each time.
    PyValue inner = PyValue::new_list({I(2)});
    // Only a container that is still being written counts as a repeat; one that was finished
    // earlier is written again.
    EXPECT_EQ(json_of(PyValue::new_tuple({inner, inner})), "[[2],[2]]");
    WriteGuard g(list.list());
    list.list().items.clear();  // break the cycle so the test does not leak
}

TEST(Bridge, InputToValue) {
    struct Case {
        CoercedInput input;
        const char* repr;
    };
    // Vector and matrix entries become floats even when they are whole. An edge becomes a tuple of
    // three, or of two when it has no weight. Text holding an apostrophe is shown in double
    // quotes.
    const Case cases[] = {
        {CoercedInput::Number{2.5}, "2.5"},
        {CoercedInput::Integer{-7}, "-7"},
        {CoercedInput::Text{"it's"}, "\"it's\""},
        {CoercedInput::Boolean{true}, "True"},
        {CoercedInput::Vector{{1.0, -0.5}}, "[1.0, -0.5]"},
        {CoercedInput::Vector{}, "[]"},
        {CoercedInput::Matrix{{{1, 2, 3}, {4, 5, 6}}}, "[[1.0, 2.0, 3.0], [4.0, 5.0, 6.0]]"},
        {CoercedInput::Edges{{{"A", "B", 4.0}, {"B", "C", 2.5}}}, "[('A', 'B', 4.0), ('B', 'C', 2.5)]"},
        {CoercedInput::Edges{{{"A", "B", std::nullopt}}}, "[('A', 'B')]"},
    };
    for (const auto& c : cases) EXPECT_EQ(repr(input_to_value(c.input)), c.repr);
}

TEST(Bridge, InputValuesAreNewEachTime) {
    CoercedInput input = CoercedInput::Matrix{{{1, 2}}};
    PyValue first = input_to_value(input);
    PyValue second = input_to_value(input);
    // Separate objects, so changing one converted value cannot reach another made from the same
    // input.
    EXPECT_NE(first.object(), second.object());
    // The conversion leaves the input itself as it was.
    EXPECT_EQ(input, CoercedInput(CoercedInput::Matrix{{{1, 2}}}));
}

TEST(Bridge, FloatsToList) {
    const double xs[] = {0.0, -0.0, 3.25};
    // repr shows the sign of negative zero, so this also proves the list keeps it; the JSON writer
    // would print 0.0.
    EXPECT_EQ(repr(floats_to_list(xs)), "[0.0, -0.0, 3.25]");
}

}  // namespace
}  // namespace qo
