// Tests of Unicode properties and case mapping.
#include <string>

#include <gtest/gtest.h>

#include "qo/text/unicode.h"

namespace qo::unicode {
namespace {

TEST(Unicode, Properties) {
    struct Case {
        char32_t c;
        bool white, alpha, upper, lower;
    };
    const Case cases[] = {
        {U'a', false, true, false, true},   {U'Z', false, true, true, false},
        {U'5', false, false, false, false}, {U' ', true, false, false, false},
        {U'\t', true, false, false, false}, {0x1c, false, false, false, false},  // a separator, not White_Space
        {0x85, true, false, false, false},  {0xa0, true, false, false, false},
        {0x3000, true, false, false, false}, {0x2028, true, false, false, false},
        {0x200b, false, false, false, false},  // zero width space is not White_Space
        {U'ß', false, true, false, true},   {U'Σ', false, true, true, false},
        {0x01c5, false, true, false, false},  // titlecase Dž: neither upper nor lower
        {0x4e2d, false, true, false, false},  // a CJK ideograph is Alphabetic, uncased
        {0x0661, false, false, false, false},  // Arabic-Indic one
        {0x2160, false, true, true, false},    // Roman numeral one: Alphabetic and Uppercase
        {0x00aa, false, true, false, true},    // feminine ordinal: Lowercase, no case mapping
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<uint32_t>(c.c));
        EXPECT_EQ(is_white_space(c.c), c.white);
        EXPECT_EQ(is_alphabetic(c.c), c.alpha);
        EXPECT_EQ(is_uppercase(c.c), c.upper);
        EXPECT_EQ(is_lowercase(c.c), c.lower);
    }
}

TEST(Unicode, FullCaseMapping) {
    struct Case {
        const char* text;
        const char* upper;
        const char* lower;
    };
    const Case cases[] = {
        {"", "", ""},
        {"Hello, World 42", "HELLO, WORLD 42", "hello, world 42"},
        {"straße", "STRASSE", "straße"},
        {"ŉ", "ʼN", "ŉ"},                        // one character becomes two
        {"\u0390", "\u0399\u0308\u0301", "\u0390"},                        // and three
        {"\u039f\u0394\u039f\u03a3 \u039f\u0394\u039f\u03a3.", "\u039f\u0394\u039f\u03a3 \u039f\u0394\u039f\u03a3.", "\u03bf\u03b4\u03bf\u03c2 \u03bf\u03b4\u03bf\u03c2."},  // final sigma before a space and a full stop
        {"\u03a3\u0391", "\u03a3\u0391", "\u03c3\u03b1"},                        // not final at the start of a word
        {"\u03a3", "\u03a3", "\u03c3"},                           // nor alone
        {"\u0130", "\u0130", "i\u0307"},                          // root locale: dotted capital I keeps its dot
        {"ǅ", "Ǆ", "ǆ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(to_upper(c.text), c.upper);
        EXPECT_EQ(to_lower(c.text), c.lower);
    }
}

TEST(Unicode, Capitalize) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"", ""},
        {"hELLO wORLD", "Hello world"},
        {"ßa", "SSa"},          // the first character by its full upper mapping
        {"ŉX", "ʼNx"},
        {"\u0391\u03a3", "\u0391\u03c2"},           // the upper-cased first letter still makes the sigma final
        {"éCOLE", "École"},
        {"1ABC", "1abc"},
    };
    for (const Case& c : cases) EXPECT_EQ(capitalize(c.text), c.expected) << c.text;
}

TEST(Unicode, TrimWhiteSpace) {
    EXPECT_EQ(trim_white_space(" \t\u3000a b\u00a0\n"), "a b");
    EXPECT_EQ(trim_white_space("\u2028\u2029"), "");
    EXPECT_EQ(trim_white_space("\u200bx\u200b"), "\u200bx\u200b");
    EXPECT_EQ(trim_white_space(""), "");
}

// Texts longer than one ICU call takes (16 MiB) are mapped in pieces. Here a
// capital sigma starts right at 16 MiB, after a capital Y: a cut there would
// lose the letter before it and make it a non-final sigma.
TEST(Unicode, LongTextsMapLikeShortOnes) {
    const size_t piece = size_t{1} << 24;
    std::string text(piece - 100, 'x');
    text += ' ';
    text += std::string(99, 'Y');
    text += "\u03a3 \u0391\u03a3\u00c9";
    ASSERT_EQ(text.substr(piece, 2), "\u03a3");
    std::string expected(piece - 100, 'x');
    expected += ' ';
    expected += std::string(99, 'y');
    expected += "\u03c2 \u03b1\u03c3\u00e9";
    EXPECT_TRUE(to_lower(text) == expected);
    std::string upper(piece - 100, 'X');
    upper += ' ';
    upper += std::string(99, 'Y');
    upper += "\u03a3 \u0391\u03a3\u00c9";
    EXPECT_TRUE(to_upper(expected) == upper);
}

}  // namespace
}  // namespace qo::unicode
