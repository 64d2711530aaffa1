// Tests of reading decimal fractions.
#include "sym/decimal_fraction.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Feeds texts to the decimal fraction reader and checks either the exact rational or the error.
// Accepted rows give the text of the reduced result and Refused rows the error kind and whole
// message, so the wording is part of what is pinned. Two more tests build powers of ten with GMP
// and compare numerators and denominators, covering the ends of the exponent range and a fraction
// too small for a double.
struct Accepted {
    std::string_view text;
    const char* value;  // BigRational::to_string of the result
};

TEST(DecimalFractionParse, AcceptedTexts) {
    // Two shapes are read: digits/digits, or a decimal with an optional exponent, each with an
    // optional sign in front. Digits may be missing on one side of the point but not on both. The
    // value is the digits times ten to the written exponent less the number of fraction digits:
    // +.5e+1 is 5 * 10**(1 - 1) = 5, and 1.50 is 150/100, reduced to 3/2.
    const Accepted cases[] = {
        {"  -3/4 ", "-3/4"},
        {"6/8", "3/4"},
        {"+0/5", "0"},
        {"-0/5", "0"},
        {"0012/0008", "3/2"},
        {"1.50", "3/2"},
        {"-0.125", "-1/8"},
        {".5", "1/2"},
        {"5.", "5"},
        {"+.5e+1", "5"},
        {"6E+2", "600"},
        {"1e-3", "1/1000"},
        {"007", "7"},
        {"-0.0", "0"},
        {"000", "0"},
        {"2.5e0000000000000000000000001", "25"},  // leading zeros in the exponent
        {"0.1", "1/10"},                          // exact, never through a double
        {"123456789012345678901234567890", "123456789012345678901234567890"},
        {"\t\n 42 \r\v\f", "42"},
        // Unicode White_Space at the ends: no-break space, ideographic space,
        // line separator, next line.
        {"\u00a0\u30001.25\u2028\u0085", "5/4"},
    };
    for (const Accepted& c : cases) {
        const Result<BigRational> r = parse_decimal_fraction(c.text);
        // Stops the test at a refused text, because r holds no value to read after that.
        ASSERT_TRUE(r.has_value()) << c.text << ": " << r.error().message;
        EXPECT_EQ(r->to_string(), c.value) << c.text;
        EXPECT_GT(sgn(r->den()), 0) << c.text;
    }
}

TEST(DecimalFractionParse, ExponentBoundsAreInclusive) {
    const Result<BigRational> big = parse_decimal_fraction("1e100000");
    ASSERT_TRUE(big.has_value());
    mpz_class ten_to_100000;
    mpz_ui_pow_ui(ten_to_100000.get_mpz_t(), 10, 100000);
    EXPECT_EQ(big->num(), ten_to_100000);
    EXPECT_TRUE(big->is_integer());

    const Result<BigRational> small = parse_decimal_fraction("1e-100000");
    ASSERT_TRUE(small.has_value());
    EXPECT_EQ(small->num(), 1);
    EXPECT_EQ(small->den(), ten_to_100000);

    const Result<BigRational> shifted = parse_decimal_fraction("1.5e100000");  // effective 99999
    ASSERT_TRUE(shifted.has_value());
    // The digits 15 scaled by 10**99999; the division by ten is exact.
    EXPECT_EQ(shifted->num(), ten_to_100000 / 10 * 15);
}

// A text that must fail. A zero denominator has an empty message, so only its kind tells it apart.
struct Refused {
    std::string_view text;
    ErrorKind kind;
    const char* message;
};

TEST(DecimalFractionParse, RefusedTexts) {
    const char* beyond = "a decimal exponent beyond 100000";
    // An exponent that fits int64 but goes past the bound is Unsupported, while one that does not
    // fit is reported as an invalid literal. In 0.5e-9223372036854775807 taking off the one
    // fraction digit gives -2**63, the lowest int64. A slash form has its digits checked first, so
    // -0/000 divides by zero but 1/0x is invalid.
    const Refused cases[] = {
        {"1/0", ErrorKind::ZeroDivision, ""},
        {"-0/000", ErrorKind::ZeroDivision, ""},
        {"1/-2", ErrorKind::Value, "Invalid literal for Fraction: '1/-2'"},
        {"1.5/2", ErrorKind::Value, "Invalid literal for Fraction: '1.5/2'"},
        {"1/2/3", ErrorKind::Value, "Invalid literal for Fraction: '1/2/3'"},
        {"/2", ErrorKind::Value, "Invalid literal for Fraction: '/2'"},
        {"2/", ErrorKind::Value, "Invalid literal for Fraction: '2/'"},
        {"1 / 2", ErrorKind::Value, "Invalid literal for Fraction: '1 / 2'"},
        {"1/0x", ErrorKind::Value, "Invalid literal for Fraction: '1/0x'"},  // digits checked before zero
        {"", ErrorKind::Value, "Invalid literal for Fraction: ''"},
        {"+", ErrorKind::Value, "Invalid literal for Fraction: '+'"},
        {"-", ErrorKind::Value, "Invalid literal for Fraction: '-'"},
        {".", ErrorKind::Value, "Invalid literal for Fraction: '.'"},
        {"e5", ErrorKind::Value, "Invalid literal for Fraction: 'e5'"},
        {"1e", ErrorKind::Value, "Invalid literal for Fraction: '1e'"},
        {"1e+", ErrorKind::Value, "Invalid literal for Fraction: '1e+'"},
        {"1e2.5", ErrorKind::Value, "Invalid literal for Fraction: '1e2.5'"},
        {"1e5e3", ErrorKind::Value, "Invalid literal for Fraction: '1e5e3'"},
        {"1.2.3", ErrorKind::Value, "Invalid literal for Fraction: '1.2.3'"},
        {"--5", ErrorKind::Value, "Invalid literal for Fraction: '--5'"},
        {"- 5", ErrorKind::Value, "Invalid literal for Fraction: '- 5'"},
        {"1_000", ErrorKind::Value, "Invalid literal for Fraction: '1_000'"},
        {"inf", ErrorKind::Value, "Invalid literal for Fraction: 'inf'"},
        {"nan", ErrorKind::Value, "Invalid literal for Fraction: 'nan'"},
        {"\u0661", ErrorKind::Value, "Invalid literal for Fraction: '\u0661'"},  // Arabic-Indic one
        {"  5 x ", ErrorKind::Value, "Invalid literal for Fraction: '  5 x '"},  // quoted untrimmed
        // Broken UTF-8 at either end is not white space; the message quotes
        // its bytes escaped.
        {"\xe3\x80" "5\xff", ErrorKind::Value, "Invalid literal for Fraction: '\\xe3\\x805\\xff'"},
        {"1e100001", ErrorKind::Unsupported, beyond},
        {"0.000001e-99995", ErrorKind::Unsupported, beyond},  // effective exponent -100001
        {"0e200000", ErrorKind::Unsupported, beyond},         // refused whatever the digits
        {"1e9223372036854775807", ErrorKind::Unsupported, beyond},
        {"0.5e-9223372036854775807", ErrorKind::Unsupported, beyond},  // no wrap below int64
        {"1e9223372036854775808", ErrorKind::Value, "Invalid literal for Fraction: '1e9223372036854775808'"},
        {"1e-99999999999999999999", ErrorKind::Value, "Invalid literal for Fraction: '1e-99999999999999999999'"},
    };
    for (const Refused& c : cases) {
        const Result<BigRational> r = parse_decimal_fraction(c.text);
        // to_string here runs only when the assertion fails, which is when r does hold a value.
        ASSERT_FALSE(r.has_value()) << c.text << " gave " << r->to_string();
        EXPECT_EQ(r.error().kind, c.kind) << c.text;
        EXPECT_EQ(r.error().message, c.message) << c.text;
    }
}

TEST(DecimalFractionParse, LongFractionDigitsStayExact) {
    // 400 fraction digits: the effective exponent is -400, the value exact.
    std::string text = "0." + std::string(399, '0') + "3";
    // The value is 3/10**400, which a double would flush to zero. 3 shares no factor with 10, so
    // nothing cancels and both parts can be checked as written.
    const Result<BigRational> r = parse_decimal_fraction(text);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->num(), 3);
    mpz_class ten_to_400;
    mpz_ui_pow_ui(ten_to_400.get_mpz_t(), 10, 400);
    EXPECT_EQ(r->den(), ten_to_400);
}

}  // namespace
}  // namespace qo
