#include "ask/capability_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ask_test_support.h"
#include "json/json_writer.h"
#include "text/utf8.h"

namespace qo {
namespace {

using ask_test::json_of;
using ask_test::pack_of;

const Pack& search_pack() {
    static const Pack pack = ask_test::load_fixture("search_pack.json");
    return pack;
}

const AskIndex& search_index() { return *ask_index(search_pack()); }

std::vector<std::string> keys_of(std::string_view query, std::size_t limit = 60) {
    std::vector<std::string> keys;
    for (const SearchHit& hit : search_capabilities(search_index(), query, limit)) keys.push_back(hit.key);
    return keys;
}

bool finds(std::string_view query, std::string_view key) {
    const auto keys = keys_of(query);
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::vector<std::string> words_of(const std::vector<WordMatch>& matches) {
    std::vector<std::string> out;
    for (const WordMatch& m : matches) out.push_back(m.word + "=" + std::to_string(m.similarity).substr(0, 4));
    return out;
}

using Words = std::vector<std::string>;

TEST(AskSearch, WritesRankedHitsWithTheirBonuses) {
    // Every word but "bio" is in one capability: ln 3 each; "bio" ln 2.
    // "bio gc content": 3.5 ln 2 + 4 ln 3 + 4 ln 3 (fields), + 4 (the whole
    // name typed), + 3 (name words matched), + 10 (the key spelled out).
    static const Pack pack = pack_of(R"({"kinds": {}, "relations": [], "procedures": [
        {"key": "bio_gc_content", "name": "GC content"}, {"key": "bio_other", "name": "Other"}]})");
    EXPECT_EQ(rank_capabilities(pack, "bio gc content", 60),
              R"([{"key":"bio_gc_content","name":"GC content","kind":"procedure","topic":"other",)"
              R"("score":28.215,"snippet":""},{"key":"bio_other","name":"Other","kind":"procedure",)"
              R"("topic":"other","score":2.426,"snippet":""}])");
    // Inside the name instead of the key: + 3 for the substring.
    EXPECT_EQ(rank_capabilities(pack, "  GC content", 60),
              R"([{"key":"bio_gc_content","name":"GC content","kind":"procedure","topic":"other",)"
              R"("score":18.789,"snippet":""}])");
    EXPECT_EQ(rank_capabilities(pack, "bio gc content", 1).find("bio_other"), std::string::npos);
}

TEST(AskSearch, EmptyQueriesLimitsAndStopWords) {
    EXPECT_EQ(rank_capabilities(search_pack(), "", 60), "[]");
    EXPECT_EQ(rank_capabilities(search_pack(), "   ", 60), "[]");
    EXPECT_EQ(rank_capabilities(search_pack(), "theta", 0), "[]");
    EXPECT_EQ(rank_capabilities(search_pack(), "the ", 60), "[]");  // a finished stop word
    EXPECT_TRUE(finds("the", "bio_theta_watterson"));                  // still typed: "theta"
    EXPECT_EQ(keys_of("bio", 1000).size(), 8u);                        // every procedure
    EXPECT_EQ(keys_of("bio", 3).size(), 3u);
}

TEST(AskSearch, ShortWordsGrowOnlyWhileTyped) {
    EXPECT_EQ(keys_of("pk"), (Words{"bio_pk_table", "bio_theta_watterson"}));  // "pk" and "pka"
    EXPECT_EQ(keys_of("pk "), (Words{"bio_pk_table"}));
    EXPECT_TRUE(finds("enzime", "bio_michaelis_menten"));  // one edit
    EXPECT_TRUE(finds("\u03b8", "bio_theta_watterson"));   // a Greek letter by its name
    EXPECT_TRUE(finds("Exponential", "fx_growth"));
    EXPECT_TRUE(finds("enz ", "bio_michaelis_menten"));    // three letters grow even when finished
}

TEST(AskSearch, SimilarWordsByPrefixAndEditDistance) {
    const Words vocabulary = {"enzyme", "enzymes", "mich", "michaelis", "micro", "theta"};
    EXPECT_EQ(words_of(similar_words(vocabulary, "enzime", false)), (Words{"enzyme=0.65"}));
    EXPECT_EQ(words_of(similar_words(vocabulary, "michaelsi", false)), (Words{"michaelis=0.50"}));
    EXPECT_EQ(words_of(similar_words(vocabulary, "mic", true)), (Words{"mich=0.85", "michaelis=0.85", "micro=0.85"}));
    EXPECT_EQ(words_of(similar_words(vocabulary, "mic", false)), (Words{"mich=0.70", "michaelis=0.70", "micro=0.70"}));
    EXPECT_EQ(words_of(similar_words(vocabulary, "mi", true)), (Words{"mich=0.85", "michaelis=0.85", "micro=0.85"}));
    EXPECT_TRUE(similar_words(vocabulary, "mi", false).empty());
    EXPECT_TRUE(similar_words(vocabulary, "m", true).empty());
    EXPECT_EQ(words_of(similar_words(vocabulary, "mich", false)), (Words{"mich=1.00", "michaelis=0.70"}));
    EXPECT_TRUE(similar_words({}, "mich", true).empty());
    // Three edits are too many even for a long word; two are too many below seven letters.
    EXPECT_TRUE(similar_words(vocabulary, "mikhaelsi", false).empty());
    EXPECT_TRUE(similar_words(vocabulary, "enzmie", false).empty());

    Words many;
    for (int i = 0; i < 50; ++i) many.push_back("abcd" + std::to_string(100 + i));
    const auto capped = similar_words(many, "abcd", true);
    ASSERT_EQ(capped.size(), 40u);
    EXPECT_EQ(capped.back().word, "abcd139");

    // Only the first 40 characters are compared.
    const std::string long_word(45, 'a');
    EXPECT_EQ(words_of(similar_words(Words{std::string(40, 'a') + "bbbbb"}, long_word, false)).size(), 1u);
}

TEST(AskSearch, OnlyTheFirstTwelveWordsCount) {
    std::string fillers;
    for (int i = 0; i < 11; ++i) fillers += "zzq ";
    EXPECT_TRUE(finds(fillers + "watt estimator", "bio_theta_watterson"));  // the 12th is still typed
    EXPECT_FALSE(finds(fillers + "zzq watterson", "bio_theta_watterson"));
    EXPECT_FALSE(finds(std::string(300, ' ') + "watterson", "bio_theta_watterson"));  // past 200 characters
}

TEST(AskSearch, HyphenatedWordsAreSearchedWholeAndInPieces) {
    EXPECT_TRUE(finds("cell-free", "bio_cell_free"));
    EXPECT_TRUE(finds("zz-free ", "bio_cell_free"));
    EXPECT_EQ(keys_of("q-zz "), Words{});
}

TEST(AskSearch, SnippetsNameAMatchedWord) {
    auto snippet = [](std::string_view query, std::string_view key) {
        for (const SearchHit& hit : search_capabilities(search_index(), query, 60))
            if (hit.key == key) return hit.snippet;
        return std::string("(no hit)");
    };
    EXPECT_EQ(snippet("primer", "bio_gc_content"), "GC share of a primer");
    EXPECT_EQ(snippet("gc", "bio_gc_content"), "What is the GC content of ATGCGC?");
    EXPECT_EQ(snippet("guanine ", "bio_gc_content"), "count G and C over the length");
    EXPECT_EQ(snippet("culture", "fx_growth"), "a culture doubling every hour");
    EXPECT_EQ(snippet("unlimited", "fx_growth"), "N = N0 * exp(r * t)");

    const std::string cut = snippet("yield", "bio_cell_free");
    EXPECT_EQ(utf8::length(cut), 161u);
    EXPECT_TRUE(cut.ends_with("\u2026"));
    EXPECT_TRUE(cut.starts_with("integrates the logistic growth model"));
    const std::string whole = snippet("exact", "bio_exact");
    EXPECT_EQ(whole.size(), 160u);
    EXPECT_FALSE(whole.ends_with("\u2026"));
}

TEST(AskSearch, EqualScoresComeInKeyOrder) {
    const auto hits = search_capabilities(search_index(), "tie marker", 60);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].key, "bio_Tie");
    EXPECT_EQ(hits[1].key, "bio_tie");
    EXPECT_EQ(hits[0].score, hits[1].score);
}

TEST(AskSearch, ScoresShowThreeDecimalsRoundedAwayFromZero) {
    auto score_text = [](float score) {
        SearchHit hit;
        hit.score = score;
        return json::to_text(*search_hit_json(hit).find("score"));
    };
    EXPECT_EQ(score_text(1.0625f), "1.063");
    EXPECT_EQ(score_text(-1.0625f), "-1.063");
    EXPECT_EQ(score_text(7.0f), "7.0");
    EXPECT_EQ(score_text(0.0001f), "0.0");
    EXPECT_EQ(score_text(std::numeric_limits<float>::infinity()), "null");
    EXPECT_EQ(score_text(std::numeric_limits<float>::quiet_NaN()), "null");
    SearchHit hit{"k", "n", "procedure", "t", 1.5f, "s"};
    EXPECT_EQ(json::to_text(search_hit_json(hit)),
              R"({"key":"k","name":"n","kind":"procedure","topic":"t","score":1.5,"snippet":"s"})");
}

TEST(AskSearch, AnyTextGetsAWellFormedAnswer) {
    const std::string texts[] = {
        std::string("\xff\xfe\x00gc", 5), std::string(100000, '['), std::string(5000, 'e'),
        "\"\\\n\t\x01 content", "\u0394\u0394\u0394-\u03c3\u03c3 ' '' --- ____",
    };
    for (const std::string& text : texts) {
        const std::string reply = rank_capabilities(search_pack(), text, 60);
        const auto parsed = json::parse_json(reply);
        ASSERT_TRUE(parsed.has_value()) << reply;
        EXPECT_TRUE(parsed->is_array());
    }
}

}  // namespace
}  // namespace qo
