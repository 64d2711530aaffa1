// Tests of counts written in words with a magnitude.
#include "ask/number_words.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ask/tokenizer.h"

namespace qo {
namespace {

// One row of the table: a question and what the pass should leave of it. No row expects more than
// one Number token.
struct Case {
    const char* question;
    const char* number;  // the text of the one Number token, "" when none
    double value;        // NaN: a number of no value
    std::size_t tokens;  // tokens after the pass
};

TEST(AskNumberWords, ReadsAWholePhraseOrNone) {
    const double nan = std::nan("");
    // A phrase read in full becomes one token with its digits as text: "half a million" gives
    // 500000. A phrase that cannot be read in full also becomes one token, but keeps its words and
    // has the value NaN, so "two hundred and fifty" is not taken for 200.
    const Case cases[] = {
        {"ten thousand males", "10000", 10000, 2},
        {"twelve hundred males", "1200", 1200, 2},
        {"two million males", "2000000", 2e6, 2},
        {"a thousand males", "1000", 1000, 2},
        {"half a million males", "500000", 5e5, 2},
        {"twenty-five thousand", "25000", 25000, 1},
        {"five hundred thousand", "500000", 5e5, 1},
        {"Two Thousand males", "2000", 2000, 2},
        {"two hundred and fifty males", "two hundred and fifty", nan, 2},
        {"twenty five thousand males", "twenty five thousand", nan, 2},
        {"two hundred 50", "two hundred 50", nan, 1},
        {"one in a thousand", "", 0, 4},  // a rate, left as written
        {"two males", "", 0, 2},
        {"thousands of males", "", 0, 3},
    };
    for (const Case& c : cases) {
        const std::vector<Token> t = read_number_words(tokenize(c.question));
        EXPECT_EQ(t.size(), c.tokens) << c.question;
        std::vector<const Token*> numbers;
        for (const Token& token : t)
            if (token.kind == TokenKind::Number) numbers.push_back(&token);
        // Rows without a number end here, before the demand for exactly one token.
        if (std::string(c.number).empty()) {
            EXPECT_TRUE(numbers.empty()) << c.question;
            continue;
        }
        ASSERT_EQ(numbers.size(), 1u) << c.question;
        EXPECT_EQ(numbers[0]->text, c.number);
        // NaN is unequal even to itself, so EXPECT_EQ would fail on it and isnan is needed.
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(numbers[0]->value)) << c.question;
        else
            EXPECT_EQ(numbers[0]->value, c.value) << c.question;
    }
}

}  // namespace
}  // namespace qo
