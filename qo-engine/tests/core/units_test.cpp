// Tests of the unit reader.
#include "qo/core/units.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "qo/core/math_kernels.h"
#include "qo/text/utf8.h"

namespace qo {

// Readable failure output for units and exponents.
void PrintTo(const DimExponent& e, std::ostream* os) { *os << e.num << '/' << e.den; }
void PrintTo(const Unit& u, std::ostream* os) {
    *os << "{factor " << u.factor << ", offset " << u.offset << ", exponents";
    for (const DimExponent& e : u.exponents) *os << ' ' << e.num << '/' << e.den;
    *os << '}';
}

namespace {

constexpr const char* base_names[] = {"kg", "m", "s", "A", "K", "mol", "cd", "rad"};

// "kg m^2 s^-2 m^1/2" -> a Dimension; written independently of the reader.
Dimension dim(const std::string& text) {
    Dimension d{};
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        const size_t caret = word.find('^');
        const std::string name = word.substr(0, caret);
        int64_t num = 1, den = 1;
        if (caret != std::string::npos) {
            const std::string power = word.substr(caret + 1);
            const size_t slash = power.find('/');
            num = std::stoll(power.substr(0, slash));
            if (slash != std::string::npos) den = std::stoll(power.substr(slash + 1));
        }
        size_t place = 0;
        while (name != base_names[place]) ++place;
        d[place] = DimExponent{num, den};
    }
    return d;
}

Unit unit(const std::string& dimension, double factor, double offset = 0.0) {
    return Unit{dim(dimension), factor, offset};
}

struct UnitCase {
    const char* text;
    Unit expected;
};

// ---- Accepted texts ---------------------------------------------------------

TEST(UnitsParse, AcceptedTexts) {
    const double milli = 1e-3;
    const UnitCase cases[] = {
        // Concentrations and compound units, normalised characters.
        {"mmol/L", unit("mol m^-3", 1.0)},
        {"mg/mL", unit("kg m^-3", 1.0)},
        {"kg\u00B7m\u00B2/s\u00B2", unit("kg m^2 s^-2", 1.0)},
        {"kg*m**2/s^2", unit("kg m^2 s^-2", 1.0)},
        {"kg\u22C5m\u00B3", unit("kg m^3", 1.0)},
        {"m^\u22121", unit("m^-1", 1.0)},
        {"  mmHg\t", unit("kg m^-1 s^-2", 133.322387415)},
        {"h", unit("s", 3600)},
        {"rpm", unit("s^-1 rad", 0.10471975511965977)},
        {"rev/min", unit("s^-1 rad", 0.10471975511965977)},
        {"%", unit("", 0.01)},
        {"1", unit("", 1.0)},
        {"1/m", unit("m^-1", 1.0)},
        {"1 / s", unit("s^-1", 1.0)},
        // Temperatures and angles.
        {"\u00B0C", unit("K", 1.0, 273.15)},
        {"degC", unit("K", 1.0, 273.15)},
        {"K/min", unit("K s^-1", 1.0 / 60.0)},
        {"\u00B0", unit("rad", 0.017453292519943295)},
        {"deg", unit("rad", 0.017453292519943295)},
        {"rev", unit("rad", 6.283185307179586)},
        // Powers.
        {"m^2", unit("m^2", 1.0)},
        {"m^-1", unit("m^-1", 1.0)},
        {"m^(1/2)", unit("m^1/2", 1.0)},
        {"m^( -3 / 2 )", unit("m^-3/2", 1.0)},
        {"Hz^0.5", unit("s^-1/2", 1.0)},
        {"km^2", unit("m^2", kernel::pow(1e3, 2.0))},
        {"cm^3", unit("m^3", kernel::pow(1e-2, 3.0))},
        {"(km/h)^2", unit("m^2 s^-2", kernel::pow(1e3 / 3600, 2.0))},
        {"m^0", unit("", 1.0)},
        {"1^2", unit("", 1.0)},
        // Left-to-right products and parentheses.
        {"m/s/s", unit("m s^-2", 1.0)},
        {"m/(s*s)", unit("m s^-2", 1.0)},
        {"((m))", unit("m", 1.0)},
        {"N*m/rad", unit("kg m^2 s^-2 rad^-1", 1.0)},
        // Table symbols before prefixes, prefixes before prefixable symbols.
        {"kg", unit("kg", 1.0)},
        {"min", unit("s", 60)},
        {"mm", unit("m", milli)},
        {"kPa", unit("kg m^-1 s^-2", 1e3)},
        {"mL", unit("m^3", 0.001 * milli)},
        {"\u00B5mol", unit("mol", 1e-6)},
        {"kcal", unit("kg m^2 s^-2", 4.184 * 1e3)},
        {"kWh", unit("kg m^2 s^-2", 3600 * 1e3)},
        {"MHz", unit("s^-1", 1e6)},
        {"ms", unit("s", milli)},
        {"GW", unit("kg m^2 s^-3", 1e9)},
        {"nm", unit("m", 1e-9)},
        {"pF", unit("kg^-1 m^-2 s^4 A^2", 1e-12)},
        {"fmol", unit("mol", 1e-15)},
        {"k\u03A9", unit("kg m^2 s^-3 A^-2", 1e3)},
        {"meV", unit("kg m^2 s^-2", 1.602176634e-19 * milli)},
        {"um", unit("m", 1e-6)},
        {"\u00B5m", unit("m", 1e-6)},
        {"\u03BCm", unit("m", 1e-6)},
        {"mbar", unit("kg m^-1 s^-2", 100000 * milli)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto got = parse_unit(c.text);
        ASSERT_TRUE(got.has_value()) << got.error();
        EXPECT_EQ(*got, c.expected);
    }
}

// A unit's size must be a finite, non-zero double: a power or product that
// overflows or underflows is refused, not read as a factor of 0 or infinity.
TEST(UnitsParse, FactorsBeyondDoublesAreRefused) {
    for (const char* text : {"mm^246", "mm\u00B2""46", "km^400", "Gm^20*Gm^20", "(fm^20)/(km^100)"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parse_unit(text), std::unexpected("not a unit: " + std::string(text)));
    }
    EXPECT_TRUE(parse_unit("mm^100").has_value());
}

TEST(UnitsParse, LengthCountsNormalisedCharacters) {
    // "m²" counts as the three characters of "m^2"; white space at the ends
    // is trimmed before counting.
    std::string body = "kg*s*";
    for (int i = 0; i < 26; ++i) body += "m*";
    const std::string sixty = body + "m\u00B2";
    ASSERT_EQ(normalise_unit_text(sixty).size(), 60u);
    auto at_limit = parse_unit(" \t" + sixty + "\u00A0");
    ASSERT_TRUE(at_limit.has_value()) << at_limit.error();
    EXPECT_EQ(*at_limit, unit("kg s m^28", 1.0));

    const std::unexpected<std::string> oversized(std::string("empty or oversized unit"));
    EXPECT_EQ(parse_unit(body + "mm\u00B2"), oversized);
    EXPECT_EQ(parse_unit(""), oversized);
    EXPECT_EQ(parse_unit("   "), oversized);
    EXPECT_EQ(parse_unit("\u2003"), oversized);
}

// ---- Refused texts ----------------------------------------------------------

struct RefusedCase {
    const char* text;
    const char* message;
};

TEST(UnitsParse, RefusedTexts) {
    const RefusedCase cases[] = {
        {"\u00B0C/min", "an offset unit cannot be combined with another unit"},
        {"m*degC", "an offset unit cannot be combined with another unit"},
        {"(\u00B0C)^2", "an offset unit cannot be raised to a power"},
        {"\u00B0C^2", "an offset unit cannot be raised to a power"},
        {"m2", "not a unit: m2"},
        {"m s", "not a unit: m s"},
        {"(m", "unbalanced parenthesis"},
        {"(m s", "unbalanced parenthesis"},
        {"m)", "not a unit: m)"},
        {"()", "not a unit: ()"},
        {"m/", "not a unit: m/"},
        {"*m", "not a unit: *m"},
        {"^2", "not a unit: ^2"},
        {"m^2^3", "not a unit: m^2^3"},
        {"12", "not a unit: 12"},
        {"1m", "not a unit: 1m"},
        {"1.5", "not a unit: 1.5"},
        {"m^+2", "not a unit: m^+2"},
        {"m^", "not a unit: m^"},
        {"m^2.", "not a unit: m^2."},
        {"m^(1.5)", "not a unit: m^(1.5)"},
        {"m^(1/0)", "not a unit: m^(1/0)"},
        {"m^99999999999999999999", "not a unit: m^99999999999999999999"},
        {"m-1", "not a unit: m-1"},
        {"m\u00B7\u00B7s", "not a unit: m\u00B7\u00B7s"},  // the message quotes the text as given
        {"kkg", "unknown unit: kkg"},
        {"mkg", "unknown unit: mkg"},
        {"kmin", "unknown unit: kmin"},
        {"kh", "unknown unit: kh"},
        {"Tm", "unknown unit: Tm"},
        {"M", "unknown unit: M"},
        {"kt", "unknown unit: kt"},
        {"mh", "unknown unit: mh"},
        {"ckg", "unknown unit: ckg"},
        {"kdeg", "unknown unit: kdeg"},
        {"m/foo", "unknown unit: foo"},
        {"\xFFm", "not a unit: \xFFm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_unit(c.text), std::unexpected(std::string(c.message)));
    }
}

// Exponent arithmetic past 64 bits is refused, never wrapped.
TEST(UnitsParse, ExponentOverflowIsRefused) {
    const char* texts[] = {
        "m^9223372036854775807*m",
        "m^9223372036854775807/m^-1",
        "m^(-9223372036854775807)/m^2",
        "(m^9223372036854775807)^2",
        "(m^(1/9223372036854775807))^(1/2)",
        "m^(1/9223372036854775807)*m^(1/9223372036854775806)",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parse_unit(text), std::unexpected("not a unit: " + std::string(text)));
    }
    // The largest exponents themselves are fine, and exact sums that reduce
    // back into range are kept.
    auto largest = parse_unit("s^9223372036854775807");
    ASSERT_TRUE(largest.has_value()) << largest.error();
    EXPECT_EQ(exponent_of(largest->exponents, BaseQuantity::s), (DimExponent{INT64_MAX, 1}));
    auto cancelled = parse_unit("m^9223372036854775807/m^9223372036854775807");
    ASSERT_TRUE(cancelled.has_value()) << cancelled.error();
    EXPECT_EQ(cancelled->exponents, Dimension{});
}

// The product level stops at a token it does not own and leaves it.
TEST(UnitsParse, ProductLeavesForeignTokens) {
    auto tokens = tokenize_unit("m/s)^2", "m/s)^2");
    ASSERT_TRUE(tokens.has_value());
    ASSERT_EQ(tokens->size(), 5u);
    EXPECT_EQ((*tokens)[4], (UnitToken{UnitTokenKind::Power, "^2"}));
    size_t pos = 0;
    auto product = parse_unit_product(*tokens, pos, "m/s)^2");
    ASSERT_TRUE(product.has_value());
    EXPECT_EQ(pos, 3u);
    EXPECT_EQ(*product, unit("m s^-1", 1.0));
}

TEST(UnitsTokens, PowerAndOneForms) {
    auto tokens = tokenize_unit("1/m^( -3 / 2 )\u2009*s^0.25", "t");
    ASSERT_TRUE(tokens.has_value()) << tokens.error();
    const std::vector<UnitToken> expected = {
        {UnitTokenKind::One, "1"},          {UnitTokenKind::Divide, "/"},
        {UnitTokenKind::Word, "m"},         {UnitTokenKind::Power, "^( -3 / 2 )"},
        {UnitTokenKind::Times, "*"},        {UnitTokenKind::Word, "s"},
        {UnitTokenKind::Power, "^0.25"},
    };
    EXPECT_EQ(*tokens, expected);
    // "1" before a letter, digit, point, underscore or other alphanumeric
    // character begins something that is not a unit.
    for (const char* text : {"1_", "1x", "1\u00E9", "1\u0663"})
        EXPECT_EQ(tokenize_unit(text, text), std::unexpected("not a unit: " + std::string(text))) << text;
}

// ---- Exact fractions ----------------------------------------------------------

TEST(UnitsRatio, ReadsIntegersDecimalsAndFractions) {
    struct Row {
        const char* text;
        std::optional<DimExponent> expected;
    };
    const Row cases[] = {
        {"1/2", DimExponent{1, 2}},
        {"-2/4", DimExponent{-1, 2}},
        {"2/-4", DimExponent{-1, 2}},
        {" 6 / 4 ", DimExponent{3, 2}},
        {"+3/+6", DimExponent{1, 2}},
        {"0/7", DimExponent{0, 1}},
        {"0.25", DimExponent{1, 4}},
        {"-1.5", DimExponent{-3, 2}},
        {".5", DimExponent{1, 2}},
        {"2.", DimExponent{2, 1}},
        {"-0.0", DimExponent{0, 1}},
        {"0.000000000000000001", DimExponent{1, 1000000000000000000}},
        {"3", DimExponent{3, 1}},
        {"-9223372036854775808", DimExponent{INT64_MIN, 1}},
        {"\u00A03\u2003", DimExponent{3, 1}},
        {"1/0", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"a", std::nullopt},
        {"1e3", std::nullopt},
        {"1/2/3", std::nullopt},
        {"1/", std::nullopt},
        {"+", std::nullopt},
        {".", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1 .5", std::nullopt},
        {"9223372036854775808", std::nullopt},
        {"0.0000000000000000001", std::nullopt},  // 10^19 leaves 64 bits
        {"1/-9223372036854775808", std::nullopt},  // its negation does too
        {"-9223372036854775808/-1", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_ratio(c.text), c.expected);
    }
    EXPECT_EQ(parse_ratio("-9223372036854775808/2"), (DimExponent{-4611686018427387904, 1}));
}

TEST(UnitsDimension, ExactArithmetic) {
    const DimExponent half{1, 2}, third{1, 3};
    EXPECT_EQ(add_exponent(half, third), (DimExponent{5, 6}));
    EXPECT_EQ(subtract_exponent(third, half), (DimExponent{-1, 6}));
    EXPECT_EQ(subtract_exponent(half, half), (DimExponent{0, 1}));
    EXPECT_EQ(make_exponent(4, -6), (DimExponent{-2, 3}));
    EXPECT_EQ(make_exponent(INT64_MIN, -1), std::nullopt);
    EXPECT_EQ(make_exponent(1, 0), std::nullopt);
    // The cross-multiplied denominator leaves 64 bits but the reduced sum fits.
    const DimExponent big{1, 3037000500};
    EXPECT_EQ(add_exponent(big, big), (DimExponent{1, 1518500250}));
    EXPECT_EQ(add_exponent(DimExponent{INT64_MAX, 1}, DimExponent{1, 1}), std::nullopt);
    EXPECT_EQ(subtract_exponent(DimExponent{INT64_MIN, 1}, DimExponent{1, 1}), std::nullopt);

    EXPECT_EQ(scale_exponents(dim("kg m^2 s^-3"), DimExponent{-1, 2}), dim("kg^-1/2 m^-1 s^3/2"));
    EXPECT_EQ(scale_exponents(dim("m^2/3"), DimExponent{3, 4}), dim("m^1/2"));
    EXPECT_EQ(scale_exponents(dim("m^4611686018427387904"), DimExponent{2, 1}), std::nullopt);
}

TEST(UnitsTable, LookupIsExactAndCaseSensitive) {
    auto mmhg = lookup_unit_symbol("mmHg");
    ASSERT_TRUE(mmhg.has_value());
    EXPECT_EQ(mmhg->factor, 133.322387415);
    EXPECT_FALSE(mmhg->prefixable);
    EXPECT_EQ(to_dimension(mmhg->exponents), dim("kg m^-1 s^-2"));
    auto cal = lookup_unit_symbol("Cal");
    ASSERT_TRUE(cal.has_value());
    EXPECT_EQ(cal->factor, 4184);
    EXPECT_TRUE(lookup_unit_symbol("cal")->prefixable);
    for (const char* unknown : {"", "MMHG", "kgs", "deg", "\u00B0C", "Ohm", "l", "sec"})
        EXPECT_FALSE(lookup_unit_symbol(unknown).has_value()) << unknown;
    EXPECT_EQ(lookup_unit_prefix("\u00B5"), 1e-6);
    for (const char* none : {"T", "h", "da", "d", "a", "K", ""})
        EXPECT_FALSE(lookup_unit_prefix(none).has_value()) << none;
}

// ---- Property test over generated texts ------------------------------------

// Unit-like texts from table symbols, prefixes, operators, powers, typographic
// characters and raw junk bytes. mt19937_64's sequence is fixed by the
// standard, so the texts are the same on every run and machine.
class UnitTextGenerator {
public:
    explicit UnitTextGenerator(uint64_t seed) : rng_(seed) {}

    std::string next() {
        std::string text;
        const size_t pieces = pick(12) + 1;
        for (size_t i = 0; i < pieces; ++i) text += piece();
        return text;
    }

private:
    size_t pick(size_t n) { return static_cast<size_t>(rng_() % n); }

    std::string piece() {
        static const char* const parts[] = {
            "m", "s", "kg", "g", "mol", "L", "K", "A", "Hz", "Pa", "J", "W", "eV", "h", "min", "rpm", "mmHg",
            "%", "1", "\u00B0", "\u00B0C", "degC", "deg", "rev", "\u03A9", "ohm", "k", "m", "\u00B5", "\u03BC",
            "u", "n", "G", "c", "f", "*", "/", "**", "\u00B7", "\u22C5", "(", ")", "^", "^2", "^-1", "^0.5",
            "^(1/2)", "^( -3 / 2 )", "^(", "\u00B2", "\u00B3", "\u2212", "-", ".", "+", " ", "\t", "\u00A0",
            "2", "0", "9223372036854775807", "^9223372036854775807", "^(1/9223372036854775807)",
            "^-9223372036854775808", "_", "e", "x",
        };
        constexpr size_t part_count = sizeof(parts) / sizeof(parts[0]);
        if (pick(10) == 0) return std::string(1, static_cast<char>(rng_() & 0xFF));  // junk byte
        return parts[pick(part_count)];
    }

    std::mt19937_64 rng_;
};

bool known_failure(const std::string& text, const std::string& message) {
    return message == "empty or oversized unit" || message == "not a unit: " + text ||
           message.starts_with("unknown unit: ") || message == "unbalanced parenthesis" ||
           message == "an offset unit cannot be combined with another unit" ||
           message == "an offset unit cannot be raised to a power";
}

bool reduced(const DimExponent& e) {
    if (e.den <= 0) return false;
    if (e.num == 0) return e.den == 1;
    uint64_t a = e.num < 0 ? 0 - static_cast<uint64_t>(e.num) : static_cast<uint64_t>(e.num);
    uint64_t b = static_cast<uint64_t>(e.den);
    while (b != 0) {
        uint64_t r = a % b;
        a = b;
        b = r;
    }
    return a == 1;
}

TEST(UnitsProperty, GeneratedTextsParseOrFailCleanly) {
    UnitTextGenerator generator(20240611);
    size_t accepted = 0;
    for (int i = 0; i < 60000; ++i) {
        const std::string text = generator.next();
        SCOPED_TRACE(text);
        auto got = parse_unit(text);
        if (!got) {
            ASSERT_TRUE(known_failure(text, got.error())) << got.error();
            continue;
        }
        ++accepted;
        for (const DimExponent& e : got->exponents) ASSERT_TRUE(reduced(e));
        ASSERT_TRUE(got->offset == 0.0 || got->offset == 273.15);
        // Wrapping an accepted unit in parentheses changes nothing.
        const std::string normalised = normalise_unit_text(text);
        if (utf8::length(normalised) <= 58) {
            auto wrapped = parse_unit("(" + normalised + ")");
            ASSERT_TRUE(wrapped.has_value()) << wrapped.error();
            EXPECT_EQ(*wrapped, *got);
        }
    }
    // The generator reaches the reader's accepting paths, not only its refusals.
    EXPECT_GT(accepted, 1000u);
}

}  // namespace
}  // namespace qo
