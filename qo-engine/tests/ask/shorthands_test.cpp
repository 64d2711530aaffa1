// Tests of the shorthands read as whole words: "w/", "w/o", "p value",
// "no.", "pH7.4", and of abbreviations' full stops.
#include "ask/shorthands.h"

#include "ask/tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace qo {
namespace {

std::string read(std::string_view text) {
    std::string out;
    for (const Token& t : expand_shorthands(tokenize(text))) out += (out.empty() ? "" : "|") + t.text;
    return out;
}

TEST(AskShorthands, ReadAsTheirWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"score w/ affine gaps", "score|with|affine|gaps"},
        {"freq w/o mutation", "freq|without|mutation"},
        {"what is the p value?", "what|is|the|p-value|?"},
        {"p values please", "p-value|please"},
        // A ratio or a symbol stays as written.
        {"5% w/v agarose", "5|%|w|/|v|agarose"},
        {"p = 0.3 and w = 2", "p|=|0.3|and|w|=|2"},
        {"ends in w/", "ends|in|with"},
        {"expected no. of species", "expected|number|of|species"},
        {"species no. 10, 17", "species|number|10|,|17"},
        {"I said no. Then", "I|said|no|.|Then"},
        // An abbreviation's full stop goes; a sentence's stays.
        {"starts at freq. 0.01", "starts|at|freq|0.01"},
        {"glucose conc. 5 g/L", "glucose|conc|5|g|/|L"},
        {"at this freq. Then", "at|this|freq|.|Then"},
        {"(glucose conc.) 5 g/L", "(|glucose|conc|)|5|g|/|L"},
        {"glucose conc., 5 g/L", "glucose|conc|,|5|g|/|L"},
        // The pH written tight before its value.
        {"charge at pH7.4 of", "charge|at|pH|7.4|of"},
        {"@pH7 seq", "@|pH|7|seq"},
        {"pH 7.4 and pH=8", "pH|7.4|and|pH|=|8"},
        {"phosphate ph2a", "phosphate|ph2a"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(read(text), expected) << text;
}

// Short forms keep their text and read as their words, in hyphened words too.
TEST(AskShorthands, ShortFormsReadAsTheirWords) {
    const auto lower = [](std::string_view text) {
        std::string out;
        for (const Token& t : expand_shorthands(tokenize(text))) out += (out.empty() ? "" : "|") + t.lower;
        return out;
    };
    const std::pair<const char*, const char*> cases[] = {
        {"allele freq 0.2", "allele|frequency|0.2"},
        {"het after 10 gens", "heterozygosity|after|10|generation"},
        {"mut-sel balance", "mutation-selection|balance"},
        {"hw chisq, nonlin fit", "hw|chi|,|nonlinear|fit"},
        {"\u03c7\u00b2 test, chi2 or \u03c7", "chi|test|,|chi|or|chi"},
        {"popular freqency", "popular|freqency"},
        {"what's P(nn)?", "what's|probability|(|nn|)|?"},
        {"p (of aa) and p = 0.2", "p|(|of|aa|)|and|p|=|0.2"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(lower(text), expected) << text;
    EXPECT_EQ(read("allele freq 0.2"), "allele|freq|0.2");
}

}  // namespace
}  // namespace qo
