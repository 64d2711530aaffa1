// Tests of the question tokenizer.
#include "ask/question_units.h"
#include "ask/tokenizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ask_test_support.h"
#include "qo/text/utf8.h"

namespace qo {
namespace {

using ask_test::summary;

struct TokenCase {
    const char* text;
    const char* tokens;
};

TEST(AskTokenizer, SplitsTextIntoWordsNumbersGroupsAndSymbols) {
    const TokenCase cases[] = {
        {"", ""},
        {"   \t\n", ""},
        {"x \u2264 5", "W:x S:< S:= N:5"},
        {"a \u2265 b", "W:a S:> S:= W:b"},
        {"2\u00d73", "N:2 S:* N:3"},
        {"-5 kg", "N:-5 W:kg"},
        {"a=-5", "W:a S:= N:-5"},
        {"x-5", "W:x S:- N:5"},
        {"2*-3", "N:2 S:* S:- N:3"},
        {"\u22125 and \u20143", "N:-5 W:and N:-3"},
        {"5kg", "N:5 W:kg"},
        {"1e5kg", "N:1 W:e5kg"},
        {"2.5E-3 M", "N:2.5E-3 W:M"},
        {"5.", "N:5 S:."},
        {".5", "N:.5"},
        {"1.5.2", "N:1.5 N:.2"},
        {"(1, 2.5)", "G:(1, 2.5)"},
        {"( 1 ,2.5 )", "G:(1, 2.5)"},
        {"(1)", "S:( N:1 S:)"},
        {"(1, 2,)", "S:( N:1 S:, N:2 S:, S:)"},
        {"(1,,2)", "S:( N:1 S:, S:, N:2 S:)"},
        {"(1e, 2)", "S:( N:1 W:e S:, N:2 S:)"},
        {"(a, b)", "S:( W:a S:, W:b S:)"},
        {"(1 2, 3)", "S:( N:1 N:2 S:, N:3 S:)"},
        {"((1, 2))", "S:( G:(1, 2) S:)"},
        {"[1, 2, [3, 4]]", "G:[1, 2, [3, 4]]"},
        {"[1, 2", "S:[ N:1 S:, N:2"},
        {"don't co-worker _x k_cat x2", "W:don't W:co-worker W:_x W:k_cat W:x2"},
        {"x-1 well-", "W:x S:- N:1 W:well S:-"},
        {"'tis e.g.", "S:' W:tis W:e S:. W:g S:."},
        {"a\u00a0b", "W:a W:b"},
        {"\u201cword\u201d it\u2019s", "S:\" W:word S:\" W:it's"},
        {"x\u00b2", "W:x\u00b2"},  // a superscript digit continues a word
        {"25 \u00b0C", "N:25 S:\u00b0 W:C"},
    };
    for (const TokenCase& c : cases) EXPECT_EQ(summary(c.text), c.tokens) << c.text;
}

// A number with a power of ten is one token with the value of its decimal
// ("3e-6"); a product of two stated values stays two numbers.
TEST(AskTokenizer, ReadsANumberWithAPowerOfTenAsOneNumber) {
    const TokenCase cases[] = {
        {"mu = 3 x 10^-6, s", "W:mu S:= N:3 x 10^-6 S:, W:s"},
        {"3x10^-6 M", "N:3x10^-6 W:M"},
        {"3\u00d710\u207b\u2076 mol/L", "N:3*10\u207b\u2076 W:mol S:/ W:L"},
        {"-2.5 \u00b7 10**(+3)kg", "N:-2.5 * 10**(+3) W:kg"},
        {"3 x 10 plates", "N:3 W:x N:10 W:plates"},
        {"3 x 10-6", "N:3 W:x N:10 S:- N:6"},
        {"2^10", "N:2 S:^ N:10"},
        {"3 x 10^2.5 M", "N:3 x 10^2.5 W:M"},
        {"3 x 10^(2.5)", "N:3 x 10^(2.5)"},
        // A bare 10 with a power is 1eN; without one, or before a formula, it stays.
        {"mu = 10^-6, s", "W:mu S:= N:10^-6 S:, W:s"},
        {"10\u207b\u2076 M", "N:10\u207b\u2076 W:M"},
        {"10 ** (-6)", "N:10 ** (-6)"},
        {"10 x 10^3 cells", "N:10 x 10^3 W:cells"},
        {"10 plates", "N:10 W:plates"},
        {"10-6", "N:10 S:- N:6"},
        {"x10", "W:x10"},
        {"10^x", "N:10 S:^ W:x"},
        {"10^2.5", "N:10^2.5"},
    };
    for (const TokenCase& c : cases) EXPECT_EQ(summary(c.text), c.tokens) << c.text;
    EXPECT_EQ(tokenize("3 x 10^-9")[0].value, 3e-9);
    EXPECT_EQ(tokenize("1.1\u00d710\u00b2\u00b3")[0].value, 1.1e23);
    EXPECT_EQ(tokenize("10^-6")[0].value, 1e-6);
    EXPECT_EQ(tokenize("-10\u207b\u00b2\u00b3")[0].value, -1e-23);
    EXPECT_EQ(tokenize("10 x 10^3")[0].value, 1e4);
    EXPECT_TRUE(std::isnan(tokenize("10^2.5")[0].value));
    // Unreadable as a whole: never the mantissa alone.
    EXPECT_TRUE(std::isnan(tokenize("3 x 10^2.5")[0].value));
    EXPECT_TRUE(std::isnan(tokenize("3e2 x 10^3")[0].value));
}

// A tight comma before three digits groups thousands; a list keeps its commas.
TEST(AskTokenizer, ReadsThousandsSeparators) {
    const TokenCase cases[] = {
        {"Ne of 12,000.", "W:Ne W:of N:12000 S:."},
        {"1,250,000 cells", "N:1250000 W:cells"},
        {"counts 12, 7, 3", "W:counts N:12 S:, N:7 S:, N:3"},
        {"1234,567", "N:1234 S:, N:567"},
        {"2,50", "N:2 S:, N:50"},
        {"2,5000", "N:2 S:, N:5000"},
        {"1.5,000", "N:1.5 S:, N:000"},
    };
    for (const TokenCase& c : cases) EXPECT_EQ(summary(c.text), c.tokens) << c.text;
    EXPECT_EQ(tokenize("12,000")[0].value, 12000.0);
}

// Digits grouped in threes, by tight commas or by spaces, are judged as a
// whole run: grouped throughout, one number; grouped otherwise, a list;
// grouped so that a list reads as well, one number of no value (the reader
// asks back).
TEST(AskTokenizer, JudgesARunOfDigitGroupsAsAWhole) {
    const TokenCase cases[] = {
        {"counts 110,220,330,4,1", "W:counts N:110 S:, N:220 S:, N:330 S:, N:4 S:, N:1"},
        {"5,12,500", "N:5 S:, N:12 S:, N:500"},  // a later piece of a list run is no number of its own
        {"12,500 and 1,250,000", "N:12500 W:and N:1250000"},
        {"110,220,330", "N:110,220,330"},
        {"Ne = 12 000", "W:Ne S:= N:12000"},
        {"1 250 000 cells", "N:1250000 W:cells"},
        {"12\u202f500", "N:12500"},  // a narrow no-break space groups only digits
        {"12 500", "N:12 500"},
        {"sizes 12 000, 800, 9 500", "W:sizes N:12000 S:, N:800 S:, N:9500"},  // grouped so elsewhere
        {"counts 3 1 1 2 6", "W:counts N:3 N:1 N:1 N:2 N:6"},
        {"12 000 5", "N:12 N:000 N:5"},
        {"2019 150 plants", "N:2019 N:150 W:plants"},
        {"12,000, 5", "N:12000 S:, N:5"},
        {"1,000,2,3", "N:1,000,2,3"},  // no list writes "000", nor is it grouped throughout
        {"p = 0,5", "W:p S:= N:0,5"},   // a decimal comma as well as a list
        {"0,1,2", "N:0 S:, N:1 S:, N:2"},
    };
    for (const TokenCase& c : cases) EXPECT_EQ(summary(c.text), c.tokens) << c.text;
    EXPECT_EQ(tokenize("1 250 000")[0].value, 1250000.0);
    EXPECT_TRUE(std::isnan(tokenize("110,220,330")[0].value));
    EXPECT_TRUE(std::isnan(tokenize("12 500")[0].value));
}

// Tight comma runs that halve into fractions ("0,1,0,9") write decimal
// commas: such a run, and every even run of the same question, is one number
// of no value with a note saying so. Whole-number runs of a question without
// one stay lists, as do runs whose pairs are no fractions ("0,0").
TEST(AskTokenizer, AsksAboutTightRunsThatHalveIntoDecimals) {
    const TokenCase cases[] = {
        {"FST for p = 0,1,0,9", "W:FST W:for W:p S:= N:0,1,0,9"},
        {"F=0,1,2,5 S=0,5,0,8,0,3", "W:F S:= N:0,1,2,5 W:S S:= N:0,5,0,8,0,3"},
        {"S=1,2,4,8 Y=0,1,0,3,0,6,0,9", "W:S S:= N:1,2,4,8 W:Y S:= N:0,1,0,3,0,6,0,9"},
        {"counts 0,1,2,5", "W:counts N:0 S:, N:1 S:, N:2 S:, N:5"},
        {"x=3,0,5,1 y=0,2,5,1", "W:x S:= N:3 S:, N:0 S:, N:5 S:, N:1 W:y S:= N:0 S:, N:2 S:, N:5 S:, N:1"},
        {"c = 0,0,0,1", "W:c S:= N:0 S:, N:0 S:, N:0 S:, N:1"},
        {"0,1,0,9,1 and [0,1,0,9]", "N:0 S:, N:1 S:, N:0 S:, N:9 S:, N:1 W:and G:[0,1,0,9]"},
    };
    for (const TokenCase& c : cases) EXPECT_EQ(summary(c.text), c.tokens) << c.text;
    const std::vector<Token> t = tokenize("F=0,1,2,5 S=0,5,0,8,0,3");
    EXPECT_TRUE(std::isnan(t[2].value));
    EXPECT_EQ(unreadable_number_note(t[2]), "0,1,2,5 may be written with decimal commas");
    EXPECT_EQ(unreadable_number_note(tokenize("p = 0,5")[2]), "0,5 may be written with decimal commas");
    EXPECT_EQ(unreadable_number_note(tokenize("1,000,2,3")[0]), "1,000,2,3 may be one number or a list of numbers");
}

// "4k", "2 thousand", "1.5 million", "3bn" and "5 lakh" multiply; the value
// is that of the decimal with its point moved, so 1.1 million is exactly
// 1100000.
TEST(AskTokenizer, ReadsMagnitudeWordsAsFactors) {
    const TokenCase cases[] = {
        {"Ne = 4k", "W:Ne S:= N:4000"},
        {"2 thousand", "N:2000"},
        {"1.5 million cells", "N:1500000 W:cells"},
        {"0.25 billion", "N:250000000"},
        {"12,000 thousand", "N:12000000"},
        {"5kg 4 k", "N:5 W:kg N:4 W:k"},  // "kg" is a unit, and "4 k" may be a symbol
        {"2 thousands", "N:2000"},
        {"2e3 million", "N:2e9"},
        {"3bn, 5 lakh and 2 mln", "N:3000000000 S:, N:500000 W:and N:2000000"},
        {"5 hundred thousand", "N:500000"},
        {"2 thousandths", "N:2 W:thousandths"},
        {"1.5 M and 300 K", "N:1.5 W:M W:and N:300 W:K"},
    };
    for (const TokenCase& c : cases) EXPECT_EQ(summary(c.text), c.tokens) << c.text;
    EXPECT_EQ(tokenize("1.1 million")[0].value, 1100000.0);
    EXPECT_EQ(tokenize("-0.5k")[0].value, -500.0);
}

TEST(AskTokenizer, FillsValuesLowerTextsAndSpacing) {
    const auto tokens = tokenize("Set x \u2264 -2.5E-3 kg [A, B] (1, 2) \u03a3\u0391\u03a3 1e999");
    ASSERT_EQ(tokens.size(), 10u);
    EXPECT_EQ(tokens[0].lower, "set");
    EXPECT_TRUE(tokens[0].space_before);
    EXPECT_TRUE(std::isnan(tokens[0].value));
    EXPECT_EQ(tokens[3].text, "=");
    EXPECT_FALSE(tokens[3].space_before);  // "<=" written as one character
    EXPECT_EQ(tokens[4].value, -0.0025);
    EXPECT_EQ(tokens[6].lower, "[a, b]");
    EXPECT_TRUE(std::isnan(tokens[6].value));
    EXPECT_EQ(tokens[7].lower, "(1, 2)");
    EXPECT_EQ(tokens[8].lower, "\u03c3\u03b1\u03c2");  // final sigma
    EXPECT_EQ(tokens[9].kind, TokenKind::Number);
    EXPECT_TRUE(std::isinf(tokens[9].value));
    const auto joined = tokenize("5kg");
    EXPECT_FALSE(joined[1].space_before);
    // A numeric tuple keeps its text as lower, upper-case exponents included.
    EXPECT_EQ(tokenize("(1E3, 2)")[0].lower, "(1E3, 2)");
}

TEST(AskTokenizer, StopsAtItsLimits) {
    std::string words;
    for (int i = 0; i < 450; ++i) words += "a ";
    EXPECT_EQ(tokenize(words).size(), tokenize_max_tokens);

    // 2500 characters: only the first 2000 are read (1000 two-character words).
    std::string long_text;
    for (int i = 0; i < 1250; ++i) long_text += "b ";
    EXPECT_EQ(tokenize(long_text).size(), 400u);
    std::string digits(2500, '7');
    const auto number = tokenize(digits);
    ASSERT_EQ(number.size(), 1u);
    EXPECT_EQ(number[0].text.size(), 2000u);

    // Characters, not bytes: 2000 copies of "é" and then a word.
    std::string accents;
    for (int i = 0; i < 2000; ++i) accents += "\u00e9";
    const auto accented = tokenize(accents + " tail");
    ASSERT_EQ(accented.size(), 1u);
    EXPECT_EQ(utf8::length(accented[0].text), 2000u);
}

TEST(AskTokenizer, ReadsIllFormedBytesAsReplacementCharacters) {
    const auto tokens = tokenize(std::string("\xff\xc3 ok \xe2\x82"));
    EXPECT_EQ(summary(tokens), "S:\ufffd S:\ufffd W:ok S:\ufffd S:\ufffd");
    for (const Token& t : tokens) EXPECT_TRUE(utf8::valid(t.text) && utf8::valid(t.lower));
    // An encoded surrogate and an overlong form are ill-formed too.
    EXPECT_EQ(summary(std::string("\xed\xa0\x80\xc0\xaf")), "S:\ufffd S:\ufffd S:\ufffd S:\ufffd S:\ufffd");
}

TEST(AskTokenizer, BracketsWithoutPartnerStayBoundedSymbols) {
    const std::string brackets(100000, '[');
    const auto tokens = tokenize(brackets);
    EXPECT_EQ(tokens.size(), tokenize_max_tokens);
    for (const Token& t : tokens) EXPECT_EQ(t.kind, TokenKind::Symbol);
    // A balanced group may span the whole text, even after "≤" doubled it.
    std::string nested = "[";
    for (int i = 0; i < 1998; ++i) nested += "≤";
    nested += "]";
    const auto group = tokenize(nested);
    ASSERT_EQ(group.size(), 1u);
    EXPECT_EQ(group[0].kind, TokenKind::Group);
    EXPECT_EQ(group[0].text.size(), 2u + 2 * 1998);
    EXPECT_EQ(tokenize(std::string(100000, '('))[0].kind, TokenKind::Symbol);
}

}  // namespace
}  // namespace qo
