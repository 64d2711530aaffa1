// Tests of the JSON value.
#include "qo/json/json_value.h"
#include "qo/json/json_writer.h"

#include <gtest/gtest.h>

namespace qo::json {
namespace {

// A default-constructed Value equals the null factory in kind. Numbers are checked by their text,
// so "1e+16" must come back in that spelling, and INT64_MIN must print all its digits although its
// magnitude does not fit a positive int64_t.
TEST(JsonValueKinds, FactoriesGiveTheirKindAndContent) {
    EXPECT_TRUE(Value().is_null());
    EXPECT_TRUE(Value::null().is_null());
    EXPECT_TRUE(Value::boolean(true).as_bool());
    EXPECT_FALSE(Value::boolean(false).as_bool());
    EXPECT_EQ(Value::number_text("1e+16").number_text(), "1e+16");
    EXPECT_EQ(Value::integer(INT64_MIN).number_text(), "-9223372036854775808");
    EXPECT_EQ(Value::string("a\"b").as_string(), "a\"b");
    EXPECT_EQ(Value::array({Value::integer(1), Value::null()}).size(), 2u);
    EXPECT_EQ(Value::object({{"k", Value::integer(1)}}).kind(), Kind::Object);
}

TEST(JsonValueKinds, ReadAccessorsOfAnotherKindGiveEmptyDefaults) {
    // With a string in s, an accessor meant for another kind answers false, "", an empty list,
    // nullptr or 0. Code can read without testing the kind first, but cannot tell a wrong kind
    // from an empty value by the result.
    Value s = Value::string("x");
    EXPECT_FALSE(s.as_bool());
    EXPECT_EQ(s.number_text(), "");
    EXPECT_TRUE(s.as_array().empty());
    EXPECT_TRUE(s.as_object().empty());
    EXPECT_EQ(s.find("x"), nullptr);
    EXPECT_EQ(s.size(), 0u);
    EXPECT_EQ(Value::number_text("1").as_string(), "");
}

TEST(JsonValueKinds, NumbersCompareByText) {
    EXPECT_EQ(Value::number_text("1.0"), Value::number_text("1.0"));
    // Equality never goes through a double, so 1.0 and 1 differ although they are the same
    // quantity.
    EXPECT_NE(Value::number_text("1.0"), Value::number_text("1"));
    EXPECT_NE(Value::number_text("1"), Value::string("1"));
    EXPECT_NE(Value::boolean(false), Value::null());
}

TEST(JsonValueObject, SetReplacesInPlaceAndAppendsNewKeys) {
    Value o = Value::object();
    o.set("a", Value::integer(1));
    o.set("b", Value::integer(2));
    // Setting "a" again keeps its first position, so the order stays a, b and the size stays 2,
    // even though the new value is of another kind.
    o.set("a", Value::string("x"));
    ASSERT_EQ(o.size(), 2u);
    EXPECT_EQ(o.as_object()[0].key, "a");
    EXPECT_EQ(o.as_object()[0].value, Value::string("x"));
    EXPECT_EQ(o.as_object()[1].key, "b");
    ASSERT_NE(o.find("b"), nullptr);
    EXPECT_EQ(o.find("b")->number_text(), "2");
    EXPECT_EQ(o.find("c"), nullptr);

    // The member holds the integer 2 here. Pushing to it drops that number and starts an array,
    // which is why the text shows [null] and not [2,null].
    o.find("b")->push_back(Value::null());  // a member edited through find
    EXPECT_EQ(to_text(o), R"({"a":"x","b":[null]})");
}

TEST(JsonValueObject, BuildingFromNullTurnsItIntoTheContainer) {
    Value a;
    a.push_back(Value::integer(1));
    EXPECT_TRUE(a.is_array());
    Value o;
    o.set("k", Value::boolean(true));
    EXPECT_TRUE(o.is_object());
    EXPECT_EQ(to_text(a) + to_text(o), R"([1]{"k":true})");
}

TEST(JsonValueObject, CopiesAreIndependent) {
    Value a = Value::object({{"k", Value::array({Value::integer(1)})}});
    Value b = a;
    // The edit reaches a nested array, so a copy that shared its inner containers would also
    // change a.
    b.find("k")->push_back(Value::integer(2));
    EXPECT_EQ(to_text(a), R"({"k":[1]})");
    EXPECT_EQ(to_text(b), R"({"k":[1,2]})");
    EXPECT_NE(a, b);
}

TEST(JsonValueWriter, CompactTextOfEveryKind) {
    Value doc = Value::object({
        {"n", Value::null()},
        {"t", Value::boolean(true)},
        {"x", Value::number_text("1e+16")},
        {"y", Value::number_text("0.00001")},
        {"s", Value::string("caf\xc3\xa9")},
        {"a", Value::array({Value::integer(-3), Value::array(), Value::object()})},
    });
    EXPECT_EQ(to_text(doc), R"({"n":null,"t":true,"x":1e+16,"y":0.00001,"s":"café","a":[-3,[],{}]})");
}

TEST(JsonValueWriter, StringEscapes) {
    struct Case {
        std::string text;
        std::string json;
    };
    const Case cases[] = {
        {"", R"("")"},
        {"a\"b\\c", R"("a\"b\\c")"},
        {"\t\n\r\b\f", R"("\t\n\r\b\f")"},
        {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
        {std::string("a\0b", 3), R"("a\u0000b")"},
        {"/\x7f", "\"/\x7f\""},
        {"\xe2\x88\x92", "\"\xe2\x88\x92\""},
    };
    for (const Case& c : cases) EXPECT_EQ(to_text(Value::string(c.text)), c.json) << c.json;
    EXPECT_EQ(to_text(Value::object({{"k\n", Value::null()}})), R"({"k\n":null})");
}

}  // namespace
}  // namespace qo::json
