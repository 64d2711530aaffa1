// Tests of context words and the assignment of values.
#include <gtest/gtest.h>

#include "ask/context_words.h"
#include "ask/tokenizer.h"

namespace qo {
namespace {

// Checks how the words around a number are gathered and weighted, how those weights are scored
// against a vocabulary, and how a score matrix is turned into pairs. The helper here joins words
// and weights into one line, so a single comparison covers the words, their order and their
// weights. It cuts each weight to three characters, so 0.8 prints as "0.8" whatever digits follow.
std::string described(const std::vector<ContextWord>& words) {
    std::string out;
    for (const ContextWord& w : words) out += (out.empty() ? "" : " ") + w.word + ":" + std::to_string(w.weight).substr(0, 3);
    return out;
}

TEST(AskReaderContext, WordsOfText) {
    EXPECT_EQ(words_of_text("Half-life_of X"), (std::vector<std::string>{"half", "life", "of", "x"}));
    EXPECT_TRUE(words_of_text("").empty());
}

TEST(AskReaderContext, ContextWordsWeighNearerWordsMore) {
    const auto t = tokenize("x = 3");
    EXPECT_EQ(described(context_words(t, 2, 0)), "x:1.0");
    // The "and" right before the number cuts off "marked", so nothing is left to name 30.
    const auto a = tokenize("marked and 30");
    EXPECT_TRUE(context_words(a, 2, 0).empty());
    // Six words back (the hyphenated one counts once), three forward.
    const auto b = tokenize("omega alpha beta gamma delta rate-limiting step 12 cells total counted here");
    EXPECT_EQ(described(context_words(b, 7, 0)),
              "step:1.0 rate:1.0 limiting:1.0 delta:0.8 gamma:0.8 beta:0.8 alpha:0.8 cell:1.5 total:0.5 counted:0.5");
    // The unit's tokens are skipped.
    const auto c = tokenize("speed 3 m s more");
    // The last argument counts the unit's tokens: with 1, only "m" is skipped, and "s" gets the
    // 1.5 of the word right after.
    EXPECT_EQ(described(context_words(c, 1, 1)), "speed:1.0 s:1.5 more:0.5");
}

TEST(AskReaderContext, ContextScoreCountsEachWordOnce) {
    const std::vector<ContextWord> ctx = {{"rate", 1.0f}, {"rate", 1.0f}, {"dose", 0.8f}, {"other", 1.0f}};
    const TextSet vocab = {"rate", "dose"};
    TextMap<float> weights;
    weights["rate"] = 0.2f;  // below the floor of 0.5
    weights["dose"] = 2.0f;
    // The second "rate" adds nothing and "other" is not in the vocabulary, so the sum is 0.5 + 1.6
    // = 2.1.
    EXPECT_FLOAT_EQ(context_score(ctx, vocab, weights), 1.0f * 0.5f + 0.8f * 2.0f);
    EXPECT_EQ(context_score({}, vocab, weights), 0.0f);
}

TEST(AskReaderContext, AssignGreedyTakesOnlyClearPairs) {
    struct Row {
        ScoreMatrix scores;
        std::vector<std::pair<std::size_t, std::size_t>> pairs;
        std::vector<std::size_t> free_rows, free_columns;
    };
    const std::vector<Row> cases = {
        {{{1.0f, 0.9f}}, {}, {0}, {0, 1}},
        {{{1.0f, 0.5f}}, {{0, 0}}, {}, {1}},
        {{{1.0f}, {0.9f}}, {}, {0, 1}, {0}},
        {{{0.0f, 0.0f}, {0.0f, 0.0f}}, {}, {0, 1}, {0, 1}},
        {{}, {}, {}, {}},
        {{{2.0f, 0.1f}, {0.1f, 1.0f}}, {{0, 0}, {1, 1}}, {}, {}},
    };
    for (const Row& c : cases) {
        // A pair must beat its rivals in both row and column by the factor 1.25: 1.0 against 0.9
        // is only 1.11 and stays free, 1.0 against 0.5 is 2 and is taken.
        const Assignment a = assign_greedy(c.scores, 1.25f);
        EXPECT_EQ(a.pairs, c.pairs);
        EXPECT_EQ(a.free_rows, c.free_rows);
        EXPECT_EQ(a.free_columns, c.free_columns);
    }
}

}  // namespace
}  // namespace qo
