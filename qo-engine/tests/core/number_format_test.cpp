// Tests of significant-figure and repr number texts.
#include "qo/core/number_format.h"
#include "core/unit_chars.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace qo {
namespace {

// Pins the exact texts that format_sig, float_repr, json_double_text and unit_char_text produce.
// Small tables fix chosen values and borders, while large random samples compare format_sig with
// the C library's %g and check that repr and JSON texts parse back to the same bits. Both
// round-trip tests draw on round_trip_sample and judge with reads_back. The generators have fixed
// seeds, so a failing value turns up again on the next run.
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct TextCase {
    double x;
    const char* sig4;
    const char* sig6;
    const char* repr;
};

TEST(NumberFormatTable, SigFiguresAndRepr) {
    const TextCase cases[] = {
        {0.0, "0", "0", "0.0"},
        {-0.0, "-0", "-0", "-0.0"},
        {100.0, "100", "100", "100.0"},
        {1234.5678, "1235", "1234.57", "1234.5678"},
        {12345.6789, "1.235e+04", "12345.7", "12345.6789"},
        {0.000123456, "0.0001235", "0.000123456", "0.000123456"},
        {0.00001234, "1.234e-05", "1.234e-05", "1.234e-05"},
        {123456789.0, "1.235e+08", "1.23457e+08", "123456789.0"},
        {9.99996, "10", "9.99996", "9.99996"},
        {99999.5, "1e+05", "99999.5", "99999.5"},
        {0.1 + 0.2, "0.3", "0.3", "0.30000000000000004"},
        {1e16, "1e+16", "1e+16", "1e+16"},
        {1e15, "1e+15", "1e+15", "1000000000000000.0"},
        {5e-324, "4.941e-324", "4.94066e-324", "5e-324"},
        {1.7976931348623157e308, "1.798e+308", "1.79769e+308", "1.7976931348623157e+308"},
        // Beyond the published table: signs, the -4 / 16 borders, padding.
        {-1234.5678, "-1235", "-1234.57", "-1234.5678"},
        {1.0, "1", "1", "1.0"},
        {0.0001, "0.0001", "0.0001", "0.0001"},
        {0.00001, "1e-05", "1e-05", "1e-05"},
        {1.5e-5, "1.5e-05", "1.5e-05", "1.5e-05"},
        {9999.5, "1e+04", "9999.5", "9999.5"},
        {123456.0, "1.235e+05", "123456", "123456.0"},
        {1e100, "1e+100", "1e+100", "1e+100"},
        {2.5e-7, "2.5e-07", "2.5e-07", "2.5e-07"},
        {9999999999999998.0, "1e+16", "1e+16", "9999999999999998.0"},
        {0.5, "0.5", "0.5", "0.5"},
        {inf, "inf", "inf", "inf"},
        {-inf, "-inf", "-inf", "-inf"},
        {nan, "nan", "nan", "nan"},
        {-nan, "nan", "nan", "nan"},
    };
    // The exponent that picks the notation is taken after rounding: 9999.5 at four figures becomes
    // 10000, whose exponent 4 is not below the count 4, so it reads "1e+04", while six figures
    // keep "9999.5". The repr switches at 16 whatever the digit count, so 1e15 is written out and
    // 1e16 is not.
    for (const TextCase& c : cases) {
        EXPECT_EQ(format_sig(c.x, 4), c.sig4) << c.repr;
        EXPECT_EQ(format_sig(c.x, 6), c.sig6) << c.repr;
        EXPECT_EQ(float_repr(c.x), c.repr) << c.repr;
    }
}

// As with %g, a precision of 0 counts as 1. 100.0 then has exponent 2, which is not below 1, so it
// takes the exponent form.
TEST(NumberFormatSig, ZeroFiguresActAsOne) {
    EXPECT_EQ(format_sig(100.0, 0), "1e+02");
    EXPECT_EQ(format_sig(0.67, 0), "0.7");
    EXPECT_EQ(format_sig(0.67, 1), "0.7");
}

TEST(NumberFormatSig, RoundsTheExactBinaryValue) {
    // The double nearest 2.5e-7 lies just below it, so one figure rounds down;
    // 0.125 is exact, so its tie goes to the even digit.
    EXPECT_EQ(format_sig(-2.5e-7, 1), "-2e-07");
    EXPECT_EQ(format_sig(0.125, 2), "0.12");
    // Also an exact tie, but here the even neighbour is the upper one, so cutting digits off
    // instead of rounding would fail.
    EXPECT_EQ(format_sig(0.375, 2), "0.38");
    EXPECT_EQ(format_sig(2.5, 1), "2");
    EXPECT_EQ(format_sig(0.1, 17), "0.10000000000000001");
    EXPECT_EQ(format_sig(0.1, 25), "0.1000000000000000055511151");
}

TEST(NumberFormatSig, LargeCountsAreExactAndBounded) {
    // 2^-1074 has 751 significant digits; past them come zeros, trimmed away.
    const std::string tiny = format_sig(5e-324, 1000);
    EXPECT_EQ(tiny.substr(0, 20), "4.940656458412465441");
    EXPECT_EQ(tiny.size(), 751u + 1 + 5);  // digits, point, "e-324"
    // A count beyond the bound is taken as the bound, not as a buffer size.
    EXPECT_EQ(format_sig(1.0 / 3, UINT32_MAX), format_sig(1.0 / 3, 100));
    // Counts past 17 show the binary value's exact decimal expansion.
    char expected[1200];
    // The values cover exponent and fixed notation, including two subnormals. The longest request,
    // 800 digits plus sign, point and exponent, fits the 1200-byte buffer.
    for (double x : {1e300, 1.0 / 3, 5e-324, 123456.789, 2.0e-310})
        for (int n : {18, 25, 100, 400, 800}) {
            std::snprintf(expected, sizeof expected, "%.*g", n, x);
            EXPECT_EQ(format_sig(x, static_cast<unsigned>(n)), expected) << n;
        }
}

TEST(NumberFormatSig, AgreesWithCPrintfG) {
    std::mt19937_64 rng(20240611);
    std::vector<double> values;
    for (int i = 0; i < 20000; ++i) {
        // Every bit pattern: all magnitudes, subnormals included.
        double x = std::bit_cast<double>(rng());
        // Infinities and NaNs are left to the table above: printf may write a NaN's sign, whereas
        // format_sig is expected to give plain "nan".
        if (std::isfinite(x)) values.push_back(x);
    }
    for (int i = 0; i < 20000; ++i) {
        // Short decimals, which put many digits right at a rounding tie.
        const auto mantissa = static_cast<int64_t>(rng() % 2000001) - 1000000;
        const int exponent = static_cast<int>(rng() % 41) - 20;
        // The product may land on a neighbour of the intended decimal. That does no harm, because
        // both formatters are given the same double.
        values.push_back(static_cast<double>(mantissa) * std::pow(10.0, exponent));
    }
    char expected[128];
    for (double x : values) {
        for (unsigned n = 1; n <= 17; ++n) {
            std::snprintf(expected, sizeof expected, "%.*g", static_cast<int>(n), x);
            // ASSERT stops at the first mismatch; EXPECT could report hundreds of thousands of
            // them.
            ASSERT_EQ(format_sig(x, n), expected) << "n=" << n << " x=" << float_repr(x);
        }
    }
}

// Whether text reads back to exactly the bits of x.
bool reads_back(const std::string& text, double x) {
    double y = 0;
    // from_chars ignores the locale and stops at the first character it cannot use, so the end
    // pointer must be checked too or trailing characters would pass.
    auto res = std::from_chars(text.data(), text.data() + text.size(), y);
    return res.ec == std::errc() && res.ptr == text.data() + text.size() &&
           std::bit_cast<uint64_t>(y) == std::bit_cast<uint64_t>(x);
}

// Each call seeds its own generator, so both round-trip tests see the same list. Random bit
// patterns have a zero exponent field only about once in 2048, which is why subnormals get a loop
// of their own.
std::vector<double> round_trip_sample() {
    std::mt19937_64 rng(7);
    std::vector<double> values;
    for (int i = 0; i < 200000; ++i) {
        double x = std::bit_cast<double>(rng());
        if (std::isfinite(x)) values.push_back(x);
    }
    for (int i = 0; i < 50000; ++i) {
        // Subnormals: exponent field zero, any sign and fraction.
        const uint64_t bits = rng() & 0x800F'FFFF'FFFF'FFFFull;
        // The shift drops the sign bit, so both zeros are skipped; they have no significant digit
        // to count.
        if (bits << 1 != 0) values.push_back(std::bit_cast<double>(bits));
    }
    return values;
}

TEST(NumberFormatRepr, ShortestRoundTrip) {
    char shorter[64];
    for (double x : round_trip_sample()) {
        const std::string text = float_repr(x);
        ASSERT_TRUE(reads_back(text, x)) << text;
        // Minimal: one significant digit fewer does not read back. D is the
        // mantissa's digits without leading zeros or a whole number's zeros.
        std::string d;
        // Without an 'e', find returns npos and substr takes the whole text.
        for (char c : text.substr(0, text.find('e')))
            if (c >= '0' && c <= '9') d += c;
        d.erase(0, d.find_first_not_of('0'));
        // "100.0" gives the digits 1000 and is cut to 1; "0.00123" gives 000123 and has already
        // lost its leading zeros above.
        d.erase(d.find_last_not_of('0') + 1);
        const auto digits = static_cast<int>(d.size());
        // A single digit cannot be shortened, and the precision below would be negative.
        if (digits > 1) {
            // %e prints one digit before the point, so digits - 2 after it makes digits - 1 in
            // all: 1234.5678 has 8 digits and is tried as 1.234568e+03.
            std::snprintf(shorter, sizeof shorter, "%.*e", digits - 2, x);
            ASSERT_FALSE(reads_back(shorter, x)) << text << " vs " << shorter;
        }
    }
}

TEST(NumberFormatJsonDouble, Texts) {
    struct Case {
        double x;
        const char* text;
    };
    // Differs from repr in four ways: negative zero loses its sign, 1e-5 is still written out,
    // exponents are not padded to two digits, and non-finite values become null. 9007199254740993
    // is 2^53 + 1, which no double holds, so the literal itself is already 2^53.
    const Case cases[] = {
        {0.0, "0.0"},
        {-0.0, "0.0"},
        {1e16, "1e+16"},
        {1e15, "1000000000000000.0"},
        {1e-5, "0.00001"},
        {1.5e-5, "0.000015"},
        {1e-6, "1e-6"},
        {1.5e-7, "1.5e-7"},
        {2.5, "2.5"},
        {100.0, "100.0"},
        {-123.45, "-123.45"},
        {1.0 / 3, "0.3333333333333333"},
        {1e100, "1e+100"},
        {-1.5e300, "-1.5e+300"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {9007199254740993.0, "9007199254740992.0"},
        {nan, "null"},
        {-inf, "null"},
    };
    for (const Case& c : cases) EXPECT_EQ(json_double_text(c.x), c.text) << c.text;
}

TEST(NumberFormatJsonDouble, RoundTrip) {
    for (double x : round_trip_sample()) {
        const std::string text = json_double_text(x);
        // Bits are compared, so a negative zero, written as "0.0", has to be expected as positive
        // zero.
        ASSERT_TRUE(reads_back(text, x == 0 ? 0.0 : x)) << text;
    }
}

// Only some characters are rewritten to ASCII; others come out as their UTF-8 bytes, as
// superscript zero does. A surrogate or a value above 0x10FFFF is no character and gives the bytes
// of U+FFFD.
TEST(NumberFormatUnitChar, Normalises) {
    struct Case {
        char32_t c;
        const char* text;
    };
    const Case cases[] = {
        {U'\u00B2', "^2"}, {U'\u00B3', "^3"},   {U'\u00B7', "*"},
        {U'\u22C5', "*"},  {U'\u2212', "-"},    {U'm', "m"},
        {U'\u00B5', "\xc2\xb5"},  // micro sign stays
        {U'\u2070', "\xe2\x81\xb0"}, {U'\U0001F600', "\xf0\x9f\x98\x80"},
        {char32_t{0xD800}, "\xef\xbf\xbd"}, {char32_t{0x110000}, "\xef\xbf\xbd"},
    };
    for (const Case& c : cases) EXPECT_EQ(unit_char_text(c.c), c.text) << static_cast<uint32_t>(c.c);
}

}  // namespace
}  // namespace qo
