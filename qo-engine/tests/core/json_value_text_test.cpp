// Tests of JSON documents written as Python literals.
#include "qo/core/json_value_text.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

using json::Value;

// Checks that JSON values are written as Python literals, both whole documents and single object
// members. The values are built by hand, not parsed, so number texts that are not valid JSON can
// be tried as well. Numbers are read and written anew, which is why 2.50 comes out as 2.5.
TEST(NumberFormatJsonText, PythonLiteralOfADocument) {
    // [1, 2.50, "a", null, true, {"k": -3}]
    const Value doc = Value::array({
        Value::number_text("1"),
        Value::number_text("2.50"),
        Value::string("a"),
        Value::null(),
        Value::boolean(true),
        Value::object({{"k", Value::number_text("-3")}}),
    });
    EXPECT_EQ(json_value_text(doc), "[1, 2.5, 'a', None, True, {'k': -3}]");
    EXPECT_EQ(json_value_text(Value::array()), "[]");
    EXPECT_EQ(json_value_text(Value::object()), "{}");
    EXPECT_EQ(json_value_text(Value::boolean(false)), "False");
}

TEST(NumberFormatJsonText, NumbersByTheirWrittenText) {
    struct Row {
        const char* json;
        const char* text;
    };
    // Whole texts within int64_t print as integers; one past the end goes through a double and
    // prints its shortest form, 9.223372036854776e+18. Overflow gives nan, not inf, while
    // underflow gives a signed zero. The last exponents are too long for a 64-bit integer, yet
    // must still resolve to zero or nan.
    const Row cases[] = {
        {"3", "3"},
        {"3.0", "3.0"},
        {"1e3", "1000.0"},
        {"-0", "0"},
        {"-0.0", "-0.0"},
        {"9223372036854775807", "9223372036854775807"},
        {"-9223372036854775808", "-9223372036854775808"},
        {"9223372036854775808", "9.223372036854776e+18"},
        {"18446744073709551616", "1.8446744073709552e+19"},
        {"0.1", "0.1"},
        {"1E-7", "1e-07"},
        {"1e400", "nan"},
        {"-1e400", "nan"},
        {"1e-400", "0.0"},  // a double all the same: it underflows to zero
        {"-1e-400", "-0.0"},
        {"0.00000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000001",
         "0.0"},
        {"123e-99999999999999999999999", "0.0"},
        {"0.001e99999999999999999999999", "nan"},
        {"", "nan"},
        {"abc", "nan"},
        {"1.5x", "nan"},
    };
    for (const Row& c : cases) EXPECT_EQ(json_value_text(Value::number_text(c.json)), c.text) << c.json;
}

TEST(NumberFormatJsonText, TextsAndKeysAreQuotedAsPythonDoes) {
    // An apostrophe in the text switches the quotes to double ones, so it needs no escape.
    EXPECT_EQ(json_value_text(Value::string("it's")), "\"it's\"");
    EXPECT_EQ(json_value_text(Value::string("a\nb")), "'a\\nb'");
    const json::Member entry{"x'y", Value::array({Value::string("")})};
    // A single member is written as key, colon and value, without the braces of an object.
    EXPECT_EQ(json_entry_text(entry), "\"x'y\": ['']");
    // 1e16 is where Python's repr of a float changes to exponent form.
    const Value nested = Value::object({{"a", Value::object({{"b", Value::null()}})}, {"c", Value::number_text("1e16")}});
    EXPECT_EQ(json_value_text(nested), "{'a': {'b': None}, 'c': 1e+16}");
}

}  // namespace
}  // namespace qo
