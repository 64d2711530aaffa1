// Tests of format specifications.
#include "qo/py/format.h"

#include <gtest/gtest.h>

#include "qo/core/number_format.h"
#include "sample_values.h"

namespace qo {
namespace {

using namespace qo::test;

// One successful formatting. The expected text is the whole UTF-8 result, so padding, sign and
// suffix all count.
struct Case {
    PyValue value;
    std::string spec;
    std::string expected;
};

// A failed ASSERT returns from this helper alone, so one refused spec skips the remaining rows,
// while a wrong text is reported and the loop goes on. The spec is printed because a failure
// points at this helper and not at the table row.
void expect_formats(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        auto text = format(c.value, c.spec);
        ASSERT_TRUE(text.has_value()) << "spec '" << c.spec << "': " << text.error().debug_text();
        EXPECT_EQ(*text, c.expected) << "spec '" << c.spec << "'";
    }
}

struct ErrorCase {
    PyValue value;
    std::string spec;
    PyError error;
};

// The counterpart of expect_formats: a row passes only if format() gives an error equal to the
// stated one. Reading *text in the message is fine because the message is built only when the
// assertion fails, which means a text is present.
void expect_fails(const std::vector<ErrorCase>& cases) {
    for (const auto& c : cases) {
        auto text = format(c.value, c.spec);
        ASSERT_FALSE(text.has_value()) << "spec '" << c.spec << "' gave '" << *text << "'";
        EXPECT_EQ(text.error(), c.error) << "spec '" << c.spec << "'";
    }
}

// Shared by the rows for 10^5000, whose 5001 decimal digits are past the limit of 4300.
const std::string digit_limit_message =
    "Exceeds the limit (4300 digits) for integer string conversion; use sys.set_int_max_str_digits() to "
    "increase the limit";

// ---------------------------------------------------------------------------
// The spec parser

TEST(FormatSpecParse, ReadsEveryField) {
    // The fields stand in their fixed order: fill, alignment, sign, "z", "#", "0", width,
    // grouping, precision, type. The zero flag is still recorded here, but the explicit "*" and
    // "^" keep their place as fill and alignment.
    auto spec = parse_format_spec("*^+z#012,.3f");
    ASSERT_TRUE(spec);
    EXPECT_EQ(spec->fill, U'*');
    EXPECT_EQ(spec->align, '^');
    EXPECT_EQ(spec->sign, '+');
    EXPECT_TRUE(spec->alternate);
    EXPECT_TRUE(spec->zero);
    EXPECT_EQ(spec->width, 12u);
    EXPECT_EQ(spec->grouping, ',');
    EXPECT_EQ(spec->precision, 3u);
    EXPECT_EQ(spec->type, U'f');
}

TEST(FormatSpecParse, FillAlignmentAndZeroFlag) {
    // A leading 0 is the flag and not a digit of the width. With no alignment given it also sets
    // fill '0' and alignment '=', so that zeros go between the sign and the digits.
    auto zero = parse_format_spec("08");
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->fill, U'0');
    EXPECT_EQ(zero->align, '=');
    EXPECT_EQ(zero->width, 8u);

    auto aligned_zero = parse_format_spec("<08");  // an alignment keeps the space fill
    ASSERT_TRUE(aligned_zero);
    EXPECT_EQ(aligned_zero->fill, U' ');
    EXPECT_EQ(aligned_zero->align, '<');

    auto wide_fill = parse_format_spec("\xe2\x82\xac>5");  // a fill of three bytes is one character
    ASSERT_TRUE(wide_fill);
    EXPECT_EQ(wide_fill->fill, U'\u20ac');
    EXPECT_EQ(wide_fill->align, '>');

    // The second character has to be looked at first: when it is an alignment, whatever precedes
    // it is the fill, even another alignment character.
    auto fill_is_align = parse_format_spec("<<");
    ASSERT_TRUE(fill_is_align);
    EXPECT_EQ(fill_is_align->fill, U'<');

    // An empty spec is valid. Alignment 0, type 0 and an empty precision mean "not given", which
    // differs from any value that can be written.
    auto plain = parse_format_spec("");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->align, 0);
    EXPECT_FALSE(plain->precision);
    EXPECT_EQ(plain->type, 0u);
}

TEST(FormatSpecParse, InvalidSpecs) {
    // The largest width is accepted and one more is refused.
    EXPECT_TRUE(parse_format_spec("1048576"));
    // Numbers too long for an integer must be refused and not wrap round to a small width or
    // precision. A point needs digits after it, and the type is a single character, so "ff" and
    // "5.2ff" have one left over.
    for (const char* text : {"1048577", "99999999999999999999999", ".f", ".", "abc", "ff", "5.2ff",
                             ".99999999999999999999999f"}) {
        EXPECT_FALSE(parse_format_spec(text)) << text;
    }
}

// ---------------------------------------------------------------------------
// Floats

TEST(FormatFloat, CommonSpecs) {
    // Padding rows can be checked by counting. For "*=+12,.1f" the text "+1,234.5" has 8
    // characters, so 4 stars go between sign and digits. When centring leaves an odd number, the
    // extra fill goes to the right: "-1.5" in width 9 gets 2 before and 3 after. A negative value
    // that rounds to zero keeps its sign, and the types "E" and "G" still write a small "e".
    expect_formats({
        {float_(3.14159), "", "3.14159"},
        {float_(3.14159), ".2f", "3.14"},
        {float_(3.14159), ".3f", "3.142"},
        {float_(3.14159), "8.3f", "   3.142"},
        {float_(-3.14159), "08.2f", "-0003.14"},
        {float_(3.14159), ">10", "   3.14159"},
        {float_(3.14159), "^8", "3.14159 "},
        {float_(3.14159), "^9", " 3.14159 "},
        {float_(1234.5), "*<10.1f", "1234.5****"},
        {float_(1234.5), "*=+12,.1f", "+****1,234.5"},
        {float_(-1.5), "\xe2\x82\xac^9.1f", "\xe2\x82\xac\xe2\x82\xac-1.5\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac"},
        {float_(1234567.891), ",.2f", "1,234,567.89"},
        {float_(0.256), ".1%", "25.6%"},
        {float_(12345.678), ",.1%", "1,234,567.8%"},
        {float_(12345.678), ".2e", "1.23e+04"},
        {float_(12345.678), ".2E", "1.23e+04"},
        {float_(12345.678), "e", "1.234568e+04"},
        {float_(0.0), "e", "0.000000e+00"},
        {float_(1.0), ".0e", "1e+00"},
        {float_(1234567.0), "g", "1.23457e+06"},
        {float_(1e-5), "G", "1e-05"},
        {float_(1e22), ",.0f", "10,000,000,000,000,000,000,000"},
        {float_(-0.001), ".2f", "-0.00"},
        {float_(-0.0), ".1f", "-0.0"},
    });
}

TEST(FormatFloat, RoundsHalfToEvenOnTheExactValue) {
    // 0.5, 0.125 and 0.375 are exact in binary, so they are true ties and go to the even digit:
    // 0.125 gives 0.12, but 0.375 gives 0.38.
    expect_formats({
        {float_(0.5), ".0f", "0"},
        {float_(1.5), ".0f", "2"},
        {float_(2.5), ".0f", "2"},
        {float_(2.675), ".2f", "2.67"},  // the double lies below 2.675
        {float_(0.125), ".2f", "0.12"},
        {float_(0.375), ".2f", "0.38"},
    });
}

TEST(FormatFloat, TwelveFiguresIsFormatSig) {
    // The two routes must give the same text for thirds, negative zero, the smallest subnormal and
    // values that need an exponent.
    for (double x : {0.1, 1.0 / 3, 2.0 / 3, 1e-7, 123456789012345.0, 6.02214076e23, -0.0, 5e-324, 1e300})
        EXPECT_EQ(*format(float_(x), ".12g"), format_sig(x, 12)) << x;
    // The general type switches to an exponent once the value has more whole digits than the
    // precision. 1e20 does so with 12 figures, leaving one digit before the exponent and nothing
    // to group, while 1234567 stays positional and gets its commas.
    expect_formats({
        {float_(0.1), ".12g", "0.1"},
        {float_(1.0 / 3), ".12g", "0.333333333333"},
        {int_(5), ".12g", "5"},
        {float_(1234567.0), ",.12g", "1,234,567"},
        {float_(1e20), ",.12g", "1e+20"},
    });
}

TEST(FormatFloat, SignsAndNonFinite) {
    // Non-finite values take sign, width and the "%" suffix like other numbers, and nan counts as
    // positive for "+". Zero padding applies to them too: "010f" puts 7 zeros before "inf".
    expect_formats({
        {float_(3.0), "+", "+3"},  // empty type: 12 significant figures
        {float_(3.0), " .1f", " 3.0"},
        {float_(-3.0), " .1f", "-3.0"},
        {float_(nan()), "f", "nan"},
        {float_(nan()), "+.2f", "+nan"},
        {float_(inf()), "+e", "+inf"},
        {float_(inf()), "%", "inf%"},
        {float_(-inf()), "10.2f", "      -inf"},
        {float_(inf()), "010f", "0000000inf"},
    });
}

TEST(FormatFloat, LenientCoreReader) {
    // A type that does not suit a float is ignored and not refused, so "d" and "xyz" both give the
    // plain text. A plus sign before the precision digits is accepted as well.
    expect_formats({
        {float_(2.5), "#.2f", "2.500000"},  // "#" unknown to the core reader: precision unset
        {float_(2.5), "#10.2f", "      2.50"},  // padded specs are reduced first
        {float_(2.5), "10", "       2.5"},
        {float_(2.5), "d", "2.5"},
        {float_(2.5), "xyz", "2.5"},
        {float_(2.5), ".+2f", "2.50"},
    });
}

TEST(FormatFloat, PrecisionBounds) {
    // The size is "1." plus 65535 decimals, the most that are allowed.
    EXPECT_EQ(format(float_(1.0), ".65535f")->size(), 65537u);
    // 1e308 has 309 digits before the point, so the buffer must allow for the whole part on top of
    // the decimals.
    EXPECT_EQ(format(float_(1e308), ".65535f")->size(), 309u + 1 + 65535);
    // The general type allows one more than the others because its precision counts the figure
    // before the point too.
    EXPECT_EQ(*format(float_(1.0), ".65536g"), "1");
    const PyError too_many = PyError::value("Too many decimal digits in format string");
    // The limit holds with or without a width, and for an integer that is formatted as a float. A
    // precision too long for any integer type gives the same error as one just past the bound.
    expect_fails({
        {float_(1.0), ".65536f", too_many},
        {float_(1.0), ".65536e", too_many},
        {float_(1.0), ".65536%", too_many},
        {float_(1.0), "20.65536%", too_many},
        {float_(1.0), ".65537g", too_many},
        {float_(1.0), ".99999999999999999999999f", too_many},
        {int_(5), ".70000f", too_many},
    });
    // A width past the bound invalidates the spec; the core reader then sees no type.
    EXPECT_EQ(*format(int_(5), "1048577"), "5");
    // The widest allowed width really is padded out in full.
    EXPECT_EQ(format(int_(5), "1048576")->size(), 1048576u);
}

// ---------------------------------------------------------------------------
// Integers

TEST(FormatInt, BasesGroupingAndPrefixes) {
    // The width covers sign and prefix: "#010x" of -255 is "-0x", 5 zeros and "ff", 10 characters
    // in all. "_" separates groups of three digits in decimal but of four in hexadecimal and
    // octal, so ffff gets no separator. The INT64_MIN rows matter because its magnitude, 2^63,
    // does not fit in int64_t, so a plain negation would overflow.
    expect_formats({
        {int_(255), "x", "ff"},
        {int_(255), "#X", "0XFF"},
        {int_(255), "08b", "11111111"},
        {int_(-255), "#010x", "-0x00000ff"},
        {int_(0), "#b", "0b0"},
        {int_(8), "#o", "0o10"},
        {int_(1234567), ",", "1,234,567"},
        {int_(1234567), "+,d", "+1,234,567"},
        {int_(1234567), "_", "1_234_567"},
        {int_(65535), "_x", "ffff"},
        {int_(1048575), "_x", "f_ffff"},
        {int_(123456789), "_o", "7_2674_6425"},
        {int_(1234), "010,", "000001,234"},  // padding zeros are not grouped
        {int_(42), " d", " 42"},
        {int_(42), "^8", "   42   "},
        {int_(42), "*<6", "42****"},
        {int_(10), "n", "10"},
        {int_(INT64_MIN), "", "-9223372036854775808"},
        {int_(INT64_MIN), "#x", "-0x8000000000000000"},
    });
}

TEST(FormatInt, CharacterType) {
    // The character type drops sign, "#" and grouping. Without an alignment it pads on the right,
    // as text does, whereas numbers are padded on the left.
    expect_formats({
        {int_(65), "c", "A"},
        {int_(65), ">3c", "  A"},
        {int_(65), "3c", "A  "},
        {int_(65), "+#,c", "A"},
        {int_(0xE9), ">3c", "  \xc3\xa9"},  // width counts characters
        {int_(0x1F600), "c", "\xf0\x9f\x98\x80"},
    });
}

TEST(FormatInt, FloatTypesGoThroughTheDouble) {
    // Any type that is not an integer type sends the value through a double, even an unknown one,
    // which is why "s" and "abc" give "5.0" and not "5".
    expect_formats({
        {int_(5), ".2f", "5.00"},
        {int_(5), "s", "5.0"},
        {int_(5), "abc", "5.0"},
        {int_(10), "%", "1000.000000%"},
        {int_(123456789), ".3e", "1.235e+08"},
    });
}

TEST(FormatInt, Errors) {
    // One message serves negative numbers, both ends of the surrogate range D800 to DFFF, the
    // first number past Unicode, and integers beyond 64 bits.
    const PyError not_in_range = PyError::value("%c arg not in range(0x110000)");
    // A precision of 0 still counts as given. The comma is for decimal only, while "_" is accepted
    // with "x".
    expect_fails({
        {int_(5), ".2d", PyError::value("Precision not allowed in integer format specifier")},
        {int_(5), ".0x", PyError::value("Precision not allowed in integer format specifier")},
        {int_(5), ",x", PyError::value("Cannot specify ',' with 'x'.")},
        {int_(5), ",b", PyError::value("Cannot specify ',' with 'b'.")},
        {int_(-1), "c", not_in_range},
        {int_(0xD800), "c", not_in_range},
        {int_(0xDFFF), "c", not_in_range},
        {int_(0x110000), "c", not_in_range},
        {big(pow2(64)), "c", not_in_range},
    });
}

TEST(FormatBool, AsIntOrWord) {
    // Only the empty spec gives the word. An alignment and width alone already turn the value into
    // a number, as ">3" shows.
    expect_formats({
        {boolean(true), "", "True"},
        {boolean(false), "", "False"},
        {boolean(true), "d", "1"},
        {boolean(false), ">3", "  0"},
        {boolean(true), ".1f", "1.0"},
    });
}

TEST(FormatBigInt, DigitsLimitAndOverflow) {
    // 10^400 lies beyond the largest double, near 1.8e308, so the decimal rows can pass only if
    // the digits come from the integer itself.
    const std::string digits401 = "1" + std::string(400, '0');
    // With ">30_" the sign, 21 digits and 6 separators make 28 characters, hence 2 spaces.
    expect_formats({
        {big(pow10(400)), "d", digits401},
        {big(pow10(400)), "", digits401},
        {big(pow10(20)), ",", "100,000,000,000,000,000,000"},
        {big(-pow10(20)), ",d", "-100,000,000,000,000,000,000"},
        {big(pow10(20)), "_", "100_000_000_000_000_000_000"},
        {big(-pow10(20)), ">30_", "  -100_000_000_000_000_000_000"},
        {big(pow2(64)), "#x", "0x10000000000000000"},
        {big(pow10(20)), ".3e", "1.000e+20"},
    });
    // The digit limit is for decimal text: the same number that fails with "d" below is written in
    // hexadecimal without error.
    EXPECT_EQ(*format(big(pow10(5000)), "x"), pow10(5000).get_str(16));
    // Grouping does not get round the digit limit. A float type needs the value as a double, so
    // 10^400 overflows there although it has far fewer than 4300 digits.
    expect_fails({
        {big(pow10(5000)), "d", PyError::value(digit_limit_message)},
        {big(pow10(5000)), "", PyError::value(digit_limit_message)},
        {big(pow10(5000)), ",", PyError::value(digit_limit_message)},
        {big(pow10(5000)), "_", PyError::value(digit_limit_message)},
        {big(pow10(400)), ".3e", PyError::overflow()},
        {big(pow10(20)), ".2d", PyError::value("Precision not allowed in integer format specifier")},
    });
}

// ---------------------------------------------------------------------------
// Fractions, complex numbers and other kinds

TEST(FormatFraction, ExactFixedPoint) {
    // Ties are decided on the fraction itself and go to the even digit: 1/8 gives 0.12, 3/8 gives
    // 0.38 and -5/2 gives -2. A negative fraction that rounds to zero keeps its sign.
    expect_formats({
        {frac(1, 3), "", "1/3"},
        {frac(3, 1), "", "3"},
        {frac(1, 3), ".5f", "0.33333"},
        {frac(1, 8), ".2f", "0.12"},
        {frac(3, 8), ".2f", "0.38"},
        {frac(-1, 8), ".2f", "-0.12"},
        {frac(-1, 1000), ".2f", "-0.00"},
        {frac(2, 3), ".0f", "1"},
        {frac(-5, 2), ".0f", "-2"},
        {frac(1, 7), ".20f", "0.14285714285714285714"},  // exact, not through the double
        {frac(1, 3), ".+2f", "0.33"},
        {frac(1, 3), ".3g", "0.333"},        // other specs use the nearest double
        {frac(1, 3), "10.2f", "      0.33"},
        {frac(1, 3), ".-2f", "0.333333"},     // declined, then the core reader
    });
    // The double nearest to 1/3 departs from the true value after sixteen threes, so this passes
    // only with exact arithmetic.
    EXPECT_EQ(*format(frac(1, 3), ".100f"), "0." + std::string(100, '3'));
}

TEST(FormatComplex, BothPartsUnderOneSpec) {
    // The width applies to each part by itself. The plus that joins the parts is put in front of
    // the padded imaginary part and is not counted in its width: "6.1f" gives "   1.0", "+" and "
    // 2.0". Parentheses appear only for the empty spec, and there a zero real part is left out
    // together with them.
    expect_formats({
        {complex_(1, -2), ".1f", "1.0-2.0j"},
        {complex_(1, 2), ".1f", "1.0+2.0j"},
        {complex_(1, 2), "6.1f", "   1.0+   2.0j"},
        {complex_(1, -2), "+.1f", "+1.0-2.0j"},
        {complex_(0, 0), "", "0j"},
        {complex_(1.5, -0.5), "", "(1.5-0.5j)"},
    });
}

TEST(FormatOtherKinds, PlainTextOrUnsupported) {
    // The empty spec gives the plain text, in which items inside a list are still quoted.
    expect_formats({
        {str("abc"), "", "abc"},
        {none(), "", "None"},
        {list({int_(1), str("a")}), "", "[1, 'a']"},
        {symbol("x"), "", "x"},
    });
    // Any other spec is refused for these kinds, even ">5" for a string, and the message repeats
    // the spec as it was written.
    expect_fails({
        {str("abc"), ">5", PyError::unsupported("format spec >5 for this value")},
        {none(), "d", PyError::unsupported("format spec d for this value")},
        {list({}), "s", PyError::unsupported("format spec s for this value")},
        {symbol("x"), ".2f", PyError::unsupported("format spec .2f for this value")},
    });
}

// ---------------------------------------------------------------------------
// Building blocks

TEST(FormatBlocks, GroupThousands) {
    // Only the digits before the first other character are grouped, so decimals and exponents stay
    // as they are. A leading minus is skipped but a plus is not, which leaves "+1234" unchanged: a
    // caller has to group first and add the plus afterwards.
    struct Text {
        const char* in;
        const char* out;
    } const cases[] = {
        {"1234567.5", "1,234,567.5"}, {"-1234e+05", "-1,234e+05"}, {"123", "123"}, {"1234", "1,234"},
        {"-0", "-0"},                 {"nan", "nan"},              {"", ""},       {"+1234", "+1234"},
    };
    for (const auto& c : cases) EXPECT_EQ(group_thousands(c.in), c.out) << c.in;
}

TEST(FormatBlocks, FormatFixedClampsDecimals) {
    // The last argument turns grouping on. Rounding is half to even here too, so -1234.5 without
    // decimals becomes -1,234.
    EXPECT_EQ(format_fixed(0.125, 2, false), "0.12");
    EXPECT_EQ(format_fixed(-1234.5, 0, true), "-1,234");
    EXPECT_EQ(format_fixed(inf(), 2, false), "inf");
    // Too many decimals are cut to the maximum and are no error at this level, unlike in format().
    // The 2 counts "1.".
    EXPECT_EQ(format_fixed(1.0, 1'000'000'000, false).size(), 2u + format_max_decimals);
}

TEST(FormatBlocks, PadFormattedCountsCharacters) {
    FormatSpec spec;
    spec.width = 6;
    EXPECT_EQ(pad_formatted(spec, "-", "0x", "\xc3\xa9", '>'), "  -0x\xc3\xa9");
    // An alignment in the spec wins over the argument, and '=' puts the fill between prefix and
    // digits.
    spec.align = '=';
    spec.fill = U'\u00b7';
    // The literal is split before "f" because the hex escape would otherwise take it as another
    // digit.
    EXPECT_EQ(pad_formatted(spec, "-", "0x", "f", '>'), "-0x\xc2\xb7\xc2\xb7" "f");
    // A width below the length of the text adds nothing and cuts nothing.
    spec.width = 2;
    EXPECT_EQ(pad_formatted(spec, "+", "", "12", '>'), "+12");
}

}  // namespace
}  // namespace qo
