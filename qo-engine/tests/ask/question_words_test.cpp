// Tests of question words: stop words, Greek letters, plurals.
#include "ask/question_words.h"

#include "ask/reader_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qo {
namespace {

TEST(AskWords, StopWordsAreExactBytes) {
    EXPECT_EQ(STOP_WORDS.size(), 110u);
    EXPECT_TRUE(is_stop_word("the"));
    EXPECT_TRUE(is_stop_word("answer"));
    EXPECT_TRUE(is_stop_word("whats"));
    EXPECT_TRUE(is_stop_word("what's"));
    EXPECT_FALSE(is_stop_word("The"));
    EXPECT_FALSE(is_stop_word("thee"));
    EXPECT_FALSE(is_stop_word(""));
}

TEST(AskWords, NormalizesGreekLettersAndPlurals) {
    const std::pair<const char*, const char*> cases[] = {
        {"\u03c3", "sigma"}, {"\u00b5", "mu"},         {"\u03bc", "mu"},      {"\u0394", "delta"},
        {"\u03b4", "delta"}, {"\u03c0", "pi"},         {"\u03a3", "\u03a3"},  {"\u03bbmin", "\u03bbmin"},
        {"times", "times"},  {"lines", "line"},        {"gas", "gas"},        {"yes", "yes"},
        {"bias", "bia"},     {"dies", "die"},          {"series", "sery"},    {"studies", "study"},
        {"species", "specy"}, {"class", "class"},      {"virus", "virus"},    {"analysis", "analysis"},
        {"kinetics", "kinetic"}, {"cells", "cell"},    {"", ""},              {"\u03bcs", "\u03bcs"},
        {"\u00e9t\u00e9s", "\u00e9t\u00e9"},  // four characters, six bytes
        // only the twelve letters are named, and no short form is read here
        {"\u03c7", "\u03c7"}, {"freq", "freq"}, {"gens", "gen"}, {"does", "does"},
    };
    for (const auto& [word, expected] : cases) EXPECT_EQ(normalize_word(word), expected) << word;
}

TEST(AskWords, ContentWordsDropStopWordsAndSplitHyphens) {
    using WordList = std::vector<std::string>;
    EXPECT_EQ(content_words("What's the GC content of cells?"), (WordList{"gc", "content", "cell"}));
    EXPECT_EQ(content_words("cell-free extracts"), (WordList{"cell-free", "cell", "free", "extract"}));
    EXPECT_EQ(content_words("the of-the"), (WordList{"of-the"}));
    EXPECT_EQ(content_words("12 (3, 4) + x"), (WordList{"x"}));
    EXPECT_EQ(content_words(""), WordList{});
    EXPECT_EQ(content_words("\u03c3 and \u0394 rates"), (WordList{"sigma", "delta", "rate"}));
    // A word that only becomes a stop word once normalised is dropped too.
    EXPECT_EQ(content_words("values results"), WordList{});
    EXPECT_EQ(content_words("don't co-workers"), (WordList{"dont", "co-worker", "co", "worker"}));
}

// One plain word is read without the tokenizer; it must read as the
// tokenizer would ("x " goes the tokenizer's way).
TEST(AskWords, APlainWordReadsAsTheTokenizerReadsIt) {
    for (const char* w : {"species", "the", "times", "two", "alpha", "studies", "ne", "a", "hwe", "cells", "basis",
                          "end-to-end", "double-reciprocal", "bias-corrected", "semi-global", "the-end"}) {
        const std::string spaced = std::string(w) + " ";
        EXPECT_EQ(content_words(w), content_words(spaced)) << w;
        const std::vector<NameWordPair> fast = name_word_pairs(w), slow = name_word_pairs(spaced);
        ASSERT_EQ(fast.size(), slow.size()) << w;
        for (std::size_t i = 0; i < fast.size(); ++i) EXPECT_EQ(fast[i].word, slow[i].word) << w;
    }
}

}  // namespace
}  // namespace qo
