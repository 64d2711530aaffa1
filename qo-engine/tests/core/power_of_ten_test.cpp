// Tests of numbers written with a power of ten ("3 x 10^-6") as texts and as
// typed input values.
#include "qo/core/power_of_ten.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/checks.h"
#include "qo/core/coerce.h"
#include "qo/core/parse_float.h"
#include "qo/pack/pack.h"

namespace qo::power_of_ten_test {

struct Written {
    const char* text;
    const char* decimal;  // the same number written with an exponent
};

// Every way of writing the sign and the power, with and without spaces. The
// decimals with 2.5, 3 (at -9) and 1.1 (at 23) are ones where mantissa *
// pow(10, k) differs from the correctly rounded decimal.
const Written forms[] = {
    {"3 x 10^-6", "3e-6"},
    {"3x10^-6", "3e-6"},
    {"3 X 10^-6", "3e-6"},
    {"3 * 10^-6", "3e-6"},
    {"3\u00d710^-6", "3e-6"},
    {"3 \u00b7 10^-6", "3e-6"},
    {"3\u22c510^-6", "3e-6"},
    {"3 x 10**-6", "3e-6"},
    {"3 x 10^(-6)", "3e-6"},
    {"3 x 10 ^ ( -6 )", "3e-6"},
    {"3 x 10^\u22126", "3e-6"},
    {"3\u00d710\u207b\u2076", "3e-6"},
    // White space before superscripts, as coercion (which drops it) reads them.
    {"3 x 10 \u207b\u2076", "3e-6"},
    {"10 \u207b\u2076", "1e-6"},
    {"2.5 x 10^-6", "2.5e-6"},
    {"3 x 10^-9", "3e-9"},
    {"1.1 x 10^23", "1.1e23"},
    {"2 x 10^+3", "2e+3"},
    {"2 x 10\u00b3", "2e3"},
    {"2 x 10\u207a\u00b9\u2070", "2e+10"},
    {"-2.5x10^3", "-2.5e3"},
    {"+4 * 10**(2)", "+4e2"},
    {".5 x 10^-1", ".5e-1"},
    // A bare power of ten is 1eN; a leading 10 before a sign is a mantissa.
    {"10^-6", "1e-6"},
    {"10**-6", "1e-6"},
    {"10\u207b\u2076", "1e-6"},
    {"10^(-6)", "1e-6"},
    {"10 ^ \u22126", "1e-6"},
    {"10\u00b2\u00b3", "1e23"},
    {"-10^3", "-1e3"},
    {"10 x 10^3", "10e3"},
};

// Texts that are no single number with a power of ten.
const char* const not_forms[] = {
    "3 x 10",        // a product: no power is written
    "3 x 10-6",      // a plain minus is a difference or a range
    "3 x 10 - 6",
    "3 x 100^2",
    "3 x 10.5^2",
    "3 x 10^2.5",    // a power that is not whole
    "3 x 10^",
    "3 x 10^(3",
    "3 x 10\u207b",
    "3e2 x 10^3",    // the mantissa has an exponent of its own
    "3 x 10^3 kg",
    "x 10^3",
    "3 ** 10^2",
    "3 x x 10^2",
    "\u22122 x 10^3",  // a plain number's minus is ASCII too
    "",
    "10",
    "10-6",
    "10^x",            // a formula
    "10^2.5",
    "10^(3",
    "100^2",
    "1e1^3",
    "x10^3",
};

TEST(PowerOfTen, ReadsEveryWrittenFormAsItsDecimal) {
    for (const Written& w : forms) EXPECT_EQ(power_of_ten_decimal(w.text), w.decimal) << w.text;
    for (const char* text : not_forms) EXPECT_EQ(power_of_ten_decimal(text), std::nullopt) << text;
}

TEST(PowerOfTen, TailMarksAPowerThatIsNotWhole) {
    // The tail is measured in bytes from the end of the mantissa.
    const std::string text = "3 \u00d7 10\u207b\u2076 M";
    const auto tail = power_of_ten_tail("3", std::string_view(text), 1);
    ASSERT_TRUE(tail);
    EXPECT_EQ(tail->exponent, "-6");
    EXPECT_EQ(text.substr(1 + tail->length), " M");
    const auto not_whole = power_of_ten_tail("3", std::string_view("3 x 10^2.5"), 1);
    ASSERT_TRUE(not_whole);
    EXPECT_EQ(not_whole->exponent, "");
    EXPECT_FALSE(power_of_ten_tail("3", std::string_view("3 x 10 plates"), 1));
    // After a bare 10 only its own power is read; a formula's is none.
    const std::string_view bare_text = "10^(2.5) M";
    const auto bare = power_of_ten_tail("10", bare_text, 2);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->exponent, "");
    EXPECT_EQ(bare_text.substr(2 + bare->length), " M");
    EXPECT_FALSE(power_of_ten_tail("10", std::string_view("10^(pH - pK)"), 2));
    EXPECT_FALSE(power_of_ten_tail("100", std::string_view("100^2"), 3));
}

InputSpec integer_spec() {
    InputSpec spec;
    spec.symbol = "n";
    spec.type = "integer";
    return spec;
}

// A typed number input, a number with a unit and an integer input read each
// form as exactly the number its decimal gives.
TEST(PowerOfTen, TypedInputsReadTheDecimalsValueExactly) {
    for (const Written& w : forms) {
        const double expected = *parse_float(w.decimal);
        const auto plain = read_plain_number(InputValue::Text{w.text}, "mu");
        ASSERT_TRUE(plain) << w.text << ": " << plain.error();
        EXPECT_EQ(*plain, expected) << w.text;
        const auto quantity = read_quantity(InputValue::Text{std::string(w.text) + " mol/L"}, "M");
        ASSERT_TRUE(quantity) << w.text;
        EXPECT_EQ(quantity->number, expected) << w.text;
        EXPECT_EQ(quantity->unit, "mol/L") << w.text;
        const auto bare = read_quantity(InputValue::Text{w.text}, "M");
        ASSERT_TRUE(bare) << w.text;
        EXPECT_EQ(bare->number, expected) << w.text;
        EXPECT_EQ(bare->unit, "M") << w.text;
    }
    // An integer input takes "2 x 10^3" as it takes "2e3"; a fraction stays refused.
    const auto whole = coerce_input(integer_spec(), InputValue::Text{"2 x 10^3"});
    const auto minus = coerce_input(integer_spec(), InputValue::Text{"\u22122 x 10^3"});  // as "\u22122e3"
    ASSERT_TRUE(minus);
    EXPECT_EQ(minus->get_if<CoercedInput::Integer>()->value, -2000);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->get_if<CoercedInput::Integer>()->value, 2000);
    const auto bare = coerce_input(integer_spec(), InputValue::Text{"10^3"});
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->get_if<CoercedInput::Integer>()->value, 1000);
    const auto fraction = coerce_input(integer_spec(), InputValue::Text{"2.5 x 10^-1"});
    ASSERT_FALSE(fraction);
    EXPECT_EQ(fraction.error().message, "n: expected a whole number written exactly, got '2.5 x 10^-1'");
}

TEST(PowerOfTen, OtherTextsKeepTheirMessages) {
    for (const char* text : {"3 x 10", "3 x 10-6", "3 x 10^2.5", "3e2 x 10^3", "10-6", "10^x", "10^2.5"}) {
        const auto plain = read_plain_number(InputValue::Text{text}, "mu");
        ASSERT_FALSE(plain) << text;
        EXPECT_EQ(plain.error(), "mu='" + std::string(text) + "' is not a number");
    }
    // A mantissa whose power cannot be read is no quantity at all.
    EXPECT_FALSE(read_quantity(InputValue::Text{"3 x 10^2.5 M"}, "M"));
    EXPECT_FALSE(read_quantity(InputValue::Text{"3e2 x 10^3"}, "M"));
    EXPECT_FALSE(read_quantity(InputValue::Text{"10^2.5 M"}, "M"));
    const auto unread = coerce_input(integer_spec(), InputValue::Text{"2 x 10^2.5"});
    ASSERT_FALSE(unread);
    EXPECT_EQ(unread.error().message, "n: '2 x 10^2.5' is not a number");
    // A power too large for a double is refused as "2e999" is.
    EXPECT_FALSE(read_plain_number(InputValue::Text{"2 x 10^999"}, "mu"));
}

}  // namespace qo::power_of_ten_test
