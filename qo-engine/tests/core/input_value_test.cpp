// Tests of input values.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qo/core/input_value.h"
#include "qo/json/json_reader.h"

namespace qo {
namespace {

// Checks how JSON values turn into typed inputs: number texts split into integers and floats,
// strings become text, and null, booleans, arrays and objects stay JSON. The number cases build
// values straight from a text, so they can hold spellings the JSON grammar forbids, while the
// document cases go through a helper that parses a literal. Later tests take the list of named
// inputs from an object, build the text of a request cache key, and write a document in Python
// style.
json::Value parse(const std::string& text) {
    json::ParseOptions keep;
    // NamedInputsFromObject repeats the key "n" and expects both members back, so the parser must
    // not merge or refuse them.
    keep.duplicate_keys = json::DuplicateKeys::Keep;
    auto v = json::parse_json(text, keep);
    // A function that returns a value cannot use ASSERT_TRUE, so a failed parse is recorded and
    // the test goes on with a default Value.
    EXPECT_TRUE(v.has_value()) << text;
    return v ? *v : json::Value();
}

TEST(InputValue, IntegerNumbers) {
    struct Row {
        const char* text;
        int64_t value;
    };
    // Without a point or exponent, a text that fits int64_t is an Integer, both ends of the range
    // included. "-0" loses its sign, and "+5" and "007" are read although JSON forbids them.
    const std::vector<Row> cases = {{"10", 10},
                                    {"-0", 0},
                                    {"+5", 5},
                                    {"9223372036854775807", std::numeric_limits<int64_t>::max()},
                                    {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
                                    {"007", 7}};
    for (const Row& c : cases) {
        const InputValue v = input_from_json(json::Value::number_text(c.text));
        ASSERT_NE(v.get_if<InputValue::Integer>(), nullptr) << c.text;
        EXPECT_EQ(v.get_if<InputValue::Integer>()->value, c.value) << c.text;
    }
}

TEST(InputValue, FloatNumbers) {
    struct Row {
        const char* text;
        double value;
    };
    // A point or exponent makes a Float even for a whole value, and so does leaving the int64_t
    // range: 9223372036854775808 is exactly 2^63, while -9223372036854775809 rounds to -2^63.
    // Underflow to zero still counts as read.
    const std::vector<Row> cases = {{"10.0", 10.0},
                                    {"1e3", 1000.0},
                                    {"2.5E-3", 0.0025},
                                    {"9223372036854775808", 9223372036854775808.0},
                                    {"-9223372036854775809", -9223372036854775808.0},
                                    {"123456789012345678901234567890", 1.2345678901234568e29},
                                    {"1e-400", 0.0},
                                    {"1.", 1.0},
                                    {".5", 0.5}};
    for (const Row& c : cases) {
        const InputValue v = input_from_json(json::Value::number_text(c.text));
        ASSERT_NE(v.get_if<InputValue::Float>(), nullptr) << c.text;
        EXPECT_EQ(v.get_if<InputValue::Float>()->value, c.value) << c.text;
    }
    // 0.0 == -0.0 holds, so only the sign bit can show that the minus survived.
    const InputValue negative_zero = input_from_json(json::Value::number_text("-0.0"));
    ASSERT_NE(negative_zero.get_if<InputValue::Float>(), nullptr);
    EXPECT_TRUE(std::signbit(negative_zero.get_if<InputValue::Float>()->value));
}

// A number text that does not read, or reads as an infinity, is carried as
// NaN for the reading of the declared type to refuse.
TEST(InputValue, UnreadableNumbersAreNaN) {
    // Forms that strtod would take, such as "inf", "0x10" and a leading space, are refused too, as
    // is the non-ASCII digit at the end.
    for (const char* text : {"1e999", "-1e999", "inf", "-Infinity", "nan", "", "-", "1e", "1_000", " 1", "1 ", "0x10",
                             "1.2.3", "--1", "1e+-2", "١"}) {
        const InputValue v = input_from_json(json::Value::number_text(text));
        ASSERT_NE(v.get_if<InputValue::Float>(), nullptr) << text;
        EXPECT_TRUE(std::isnan(v.get_if<InputValue::Float>()->value)) << text;
    }
}

TEST(InputValue, StringsAndJsonKinds) {
    EXPECT_EQ(input_from_json(json::Value::string("3/4")), InputValue(InputValue::Text{"3/4"}));
    for (const char* text : {"null", "true", "false", "[1, \"a\", [2.50, null]]", R"({"b": 1, "a": {"x": "y"}})"}) {
        const json::Value value = parse(text);
        const InputValue v = input_from_json(value);
        ASSERT_NE(v.get_if<InputValue::Json>(), nullptr) << text;
        EXPECT_EQ(v.get_if<InputValue::Json>()->value, value) << text;  // numbers and order kept as written
    }
}

TEST(InputValue, NamedInputsFromObject) {
    const auto named = named_inputs_from_json(parse(R"({"n": 4, "x": 1.5, "seq": "ACGT", "n": [1], "f": false})"));
    ASSERT_TRUE(named.has_value());
    // Members keep their written order, and the repeated "n" gives two entries, 4 and then [1].
    // The boolean stays Json and does not become an Integer.
    const std::vector<NamedInput> expected = {{"n", InputValue::Integer{4}},
                                              {"x", InputValue::Float{1.5}},
                                              {"seq", InputValue::Text{"ACGT"}},
                                              {"n", InputValue::Json{parse("[1]")}},
                                              {"f", InputValue::Json{json::Value::boolean(false)}}};
    EXPECT_EQ(*named, expected);

    // A null document means no inputs, whereas any other non-object below is an error, even an
    // array of name and value pairs.
    const auto none = named_inputs_from_json(json::Value::null());
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
    for (const char* text : {"[[\"n\", 1]]", "3", "\"n=1\""}) {
        const auto bad = named_inputs_from_json(parse(text));
        ASSERT_FALSE(bad.has_value()) << text;
        EXPECT_EQ(bad.error(), "the inputs must be an object of names and values");
    }
}

TEST(InputValue, RequestCacheKey) {
    // The key is an array in the fixed order key, inputs, target. "extra" is left out, and 2.50
    // keeps its trailing zero.
    EXPECT_EQ(request_cache_key(parse(R"({"target": "v", "key": "bio_gc", "inputs": {"seq": "A\"C", "n": 2.50},
                                          "extra": 1})")),
              R"(["bio_gc",{"seq":"A\"C","n":2.50},"v"])");
    // Absent members are written as null so that each position keeps its meaning; a request that
    // is not an object reads as if all three were absent.
    EXPECT_EQ(request_cache_key(parse(R"({"key": "k"})")), R"(["k",null,null])");
    EXPECT_EQ(request_cache_key(parse("[1, 2]")), "[null,null,null]");
    EXPECT_EQ(request_cache_key(json::Value::null()), "[null,null,null]");

    // Member order and number texts are part of the key.
    const std::string ab = request_cache_key(parse(R"({"key": "k", "inputs": {"a": 1, "b": 2}})"));
    EXPECT_NE(ab, request_cache_key(parse(R"({"key": "k", "inputs": {"b": 2, "a": 1}})")));
    EXPECT_NE(ab, request_cache_key(parse(R"({"key": "k", "inputs": {"a": 1.0, "b": 2}})")));
    // Outer members are looked up by name, so their order does not matter, unlike the order inside
    // "inputs".
    EXPECT_EQ(ab, request_cache_key(parse(R"({"inputs": {"a": 1, "b": 2}, "key": "k"})")));
}

TEST(InputValue, JsonRepr) {
    EXPECT_EQ(json_repr(parse(R"([null, true, false, 3, 1e3, 1e999, "it's", {"k": -0}])")),
              R"([None, True, False, 3, 1000.0, nan, "it's", {'k': 0}])");
}

}  // namespace
}  // namespace qo
