// Tests of the capability search.
#include "qo/ask/capability_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ask_test_support.h"
#include "qo/ask/capability_scoring.h"
#include "qo/json/json_writer.h"
#include "qo/pack/reader_words_loader.h"
#include "qo/text/utf8.h"

namespace qo {
namespace {

using ask_test::json_of;
using ask_test::pack_of;

const Pack& search_pack() {
    // Loaded on first use and kept until the program ends, so the tests share one pack and may
    // hold references to it.
    static const Pack pack = ask_test::load_fixture("search_pack.json");
    return pack;
}

const AskIndex& search_index() { return *ask_index(search_pack()); }

// Keys in the order of the hits, best first, so tests can check both ranking and membership.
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
    // to_string() writes six decimals and the cut keeps four characters: 0.65f becomes "0.65".
    // Comparing text avoids float noise in the expected lists.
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
    // In numbers: 2.426 + 4.394 + 4.394 + 4 + 3 + 10 = 28.215. bio_other matches "bio" in its key
    // alone, which gives 3.5 ln 2 = 2.426 and no bonus.
    EXPECT_EQ(rank_capabilities(pack, "bio gc content", 60),
              R"([{"key":"bio_gc_content","name":"GC content","kind":"procedure","topic":"other",)"
              R"("score":28.215,"snippet":""},{"key":"bio_other","name":"Other","kind":"procedure",)"
              R"("topic":"other","score":2.426,"snippet":""}])");
    // Inside the name instead of the key: + 3 for the substring.
    EXPECT_EQ(rank_capabilities(pack, "  GC content", 60),
              R"([{"key":"bio_gc_content","name":"GC content","kind":"procedure","topic":"other",)"
              R"("score":18.789,"snippet":""}])");
    // The limit cuts the list after ranking, so the weaker hit is the one that goes.
    EXPECT_EQ(rank_capabilities(pack, "bio gc content", 1).find("bio_other"), std::string::npos);
}

TEST(AskSearch, RanksByThePackTextsNeverByTheReadersWords) {
    // The reader knows "hello" as an everyday word of every capability and
    // knows bio_a's input by the name "tagged animals"; search knows neither.
    Pack pack = pack_of(R"({"kinds": {}, "relations": [], "procedures": [
        {"key": "bio_a", "name": "Mark recapture", "keywords": ["petersen"],
         "inputs": [{"symbol": "M", "meaning": "number marked"}]},
        {"key": "bio_b", "name": "Other"}]})");
    ASSERT_TRUE(load_reader_words(pack, R"({"everyday": ["hello"], "capabilities": {
        "bio_a": {"keywords": ["petersen", "lincoln"], "inputs": {"M": {"names": "tagged animals"}}}}})"));
    // The space at the end marks each word as finished. All four words come from the reader's data
    // alone, so search must find nothing.
    for (const char* query : {"hello ", "tagged ", "lincoln ", "animals "})
        EXPECT_EQ(rank_capabilities(pack, query, 60), "[]") << query;
    // "petersen" is in the pack's own keywords as well as in the reader's, and "marked" is in the
    // pack's meaning of M; both must still be found.
    EXPECT_NE(rank_capabilities(pack, "petersen ", 60).find("bio_a"), std::string::npos);
    EXPECT_NE(rank_capabilities(pack, "marked ", 60).find("bio_a"), std::string::npos);
    // The reader's own fields hold its words.
    const AskIndex index = build_ask_index(pack);
    // Counts the capabilities that hold the exact word in some field of the given index, without
    // the query handling of the search.
    const auto scored_in = [](const AskIndex& view, const char* word) {
        const std::vector<QueryGroup> query = {QueryGroup{WordMatch{word, 1.0f}}};
        return score_capabilities(view, query).size();
    };
    const auto scored = [&](const char* word) { return scored_in(index, word); };
    // An everyday word is put into the fields of both capabilities, hence two.
    EXPECT_EQ(scored("hello"), 2u);
    EXPECT_EQ(scored("tagged"), 1u);
    // For the reader's index the name "tagged animals" takes the place of the pack's "number
    // marked"; the view used for search, checked next, still has the pack's text.
    EXPECT_EQ(scored("marked"), 0u);
    EXPECT_EQ(scored_in(search_view(index), "marked"), 1u);
}

TEST(AskSearch, EmptyQueriesLimitsAndStopWords) {
    EXPECT_EQ(rank_capabilities(search_pack(), "", 60), "[]");
    EXPECT_EQ(rank_capabilities(search_pack(), "   ", 60), "[]");
    EXPECT_EQ(rank_capabilities(search_pack(), "theta", 0), "[]");
    EXPECT_EQ(rank_capabilities(search_pack(), "the ", 60), "[]");  // a finished stop word
    EXPECT_TRUE(finds("the", "bio_theta_watterson"));                  // still typed: "theta"
    // The fixture has nine capabilities; the one left out is the formula fx_growth, whose key does
    // not start with "bio".
    EXPECT_EQ(keys_of("bio", 1000).size(), 8u);                        // every procedure
    EXPECT_EQ(keys_of("bio", 3).size(), 3u);
}

TEST(AskSearch, ShortWordsGrowOnlyWhileTyped) {
    EXPECT_EQ(keys_of("pk"), (Words{"bio_pk_table", "bio_theta_watterson"}));  // "pk" and "pka"
    // The space finishes the word, and a finished word of two letters matches only itself, so
    // "pka" no longer counts.
    EXPECT_EQ(keys_of("pk "), (Words{"bio_pk_table"}));
    EXPECT_TRUE(finds("enzime", "bio_michaelis_menten"));  // one edit
    EXPECT_TRUE(finds("\u03b8", "bio_theta_watterson"));   // a Greek letter by its name
    EXPECT_TRUE(finds("Exponential", "fx_growth"));
    EXPECT_TRUE(finds("enz ", "bio_michaelis_menten"));    // three letters grow even when finished
}

TEST(AskSearch, SimilarWordsByPrefixAndEditDistance) {
    // In byte order, like the vocabulary of an index.
    const Words vocabulary = {"enzyme", "enzymes", "mich", "michaelis", "micro", "theta"};
    // "enzyme" is one edit away. "enzymes" is two away, and a word of six letters is allowed only
    // one.
    EXPECT_EQ(words_of(similar_words(vocabulary, "enzime", false)), (Words{"enzyme=0.65"}));
    // The swapped last letters cost two edits, which nine letters allow, at the lower similarity
    // of 0.5.
    EXPECT_EQ(words_of(similar_words(vocabulary, "michaelsi", false)), (Words{"michaelis=0.50"}));
    // A word that extends the typed one scores 0.85 while typing goes on and 0.70 once it is
    // finished. Equal scores come in byte order.
    EXPECT_EQ(words_of(similar_words(vocabulary, "mic", true)), (Words{"mich=0.85", "michaelis=0.85", "micro=0.85"}));
    EXPECT_EQ(words_of(similar_words(vocabulary, "mic", false)), (Words{"mich=0.70", "michaelis=0.70", "micro=0.70"}));
    EXPECT_EQ(words_of(similar_words(vocabulary, "mi", true)), (Words{"mich=0.85", "michaelis=0.85", "micro=0.85"}));
    EXPECT_TRUE(similar_words(vocabulary, "mi", false).empty());
    // A single letter matches only itself, even while typing.
    EXPECT_TRUE(similar_words(vocabulary, "m", true).empty());
    // The exact word comes first at 1.00. "micro" is two edits from "mich" and does not extend it,
    // so it is left out.
    EXPECT_EQ(words_of(similar_words(vocabulary, "mich", false)), (Words{"mich=1.00", "michaelis=0.70"}));
    EXPECT_TRUE(similar_words({}, "mich", true).empty());
    // Three edits are too many even for a long word; two are too many below seven letters.
    EXPECT_TRUE(similar_words(vocabulary, "mikhaelsi", false).empty());
    EXPECT_TRUE(similar_words(vocabulary, "enzmie", false).empty());

    Words many;
    // Fifty words from abcd100 to abcd149 that all score the same, so the cap of 40 keeps the
    // first by bytes and the last one kept is abcd139.
    for (int i = 0; i < 50; ++i) many.push_back("abcd" + std::to_string(100 + i));
    const auto capped = similar_words(many, "abcd", true);
    ASSERT_EQ(capped.size(), 40u);
    EXPECT_EQ(capped.back().word, "abcd139");

    // Only the first 40 characters are compared.
    const std::string long_word(45, 'a');
    // The first 40 characters are all "a" in both words, so the compared parts are equal; compared
    // in full, the words would be five edits apart, too many to match.
    EXPECT_EQ(words_of(similar_words(Words{std::string(40, 'a') + "bbbbb"}, long_word, false)).size(), 1u);
}

// The plain definition: every vocabulary word tested in turn, with a full
// Levenshtein table. The lookup tables and the banded distance must agree.
std::vector<WordMatch> reference_similar_words(const Words& vocabulary, const std::string& w, bool typing) {
    auto chars = [](const std::string& text) {
        std::u32string out;
        // decode() moves i itself. The cut is at 40 characters, not bytes, as in the search.
        for (std::size_t i = 0; i < text.size() && out.size() < 40;) out += utf8::decode(text, i);
        return out;
    };
    auto distance = [](const std::u32string& a, const std::u32string& b) {
        // d[i][j] is the number of edits between the first i characters of a and the first j of b.
        // The first row and column are pure insertions and deletions; each other cell takes the
        // cheapest of its three neighbours.
        std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
        for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
        for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
        for (std::size_t i = 1; i <= a.size(); ++i)
            for (std::size_t j = 1; j <= b.size(); ++j)
                d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
        return d[a.size()][b.size()];
    };
    const std::size_t n = utf8::length(w);
    const std::size_t allowed = n < 7 ? 1 : 2;
    const float p = typing ? 0.85f : 0.7f;
    std::vector<WordMatch> out;
    for (const std::string& v : vocabulary) {
        // The branches run from strongest to weakest and a word takes the first that fits, so it
        // appears once at most: exact, then extension, then edits.
        if (v == w) {
            out.push_back({v, 1.0f});
        } else if (n >= 2 && v.starts_with(w) && (n != 2 || typing)) {
            out.push_back({v, p});
        } else if (n >= 4 && !v.starts_with(w)) {
            const std::u32string a = chars(w), b = chars(v);
            const std::size_t gap = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
            // The distance is never smaller than the difference in length, so this shortcut drops
            // no match.
            if (gap > allowed) continue;
            const std::size_t d = distance(a, b);
            // A distance of 0 is possible here when two different words agree in their first 40
            // characters; they still score 0.65, not 1.
            if (d <= 1) out.push_back({v, 0.65f});
            else if (d <= allowed) out.push_back({v, 0.5f});
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const WordMatch& x, const WordMatch& y) {
        return x.similarity != y.similarity ? x.similarity > y.similarity : x.word < y.word;
    });
    // The cut must follow the sort, or strong matches late in the vocabulary would be lost.
    if (out.size() > 40) out.resize(40);
    return out;
}

TEST(AskSearch, SimilarWordsAgreeWithThePlainDefinition) {
    const AskIndex& index = search_index();
    Words probes = index.vocabulary;
    for (const std::string& v : index.vocabulary) {
        // substr(3) below throws on a word of fewer than three bytes.
        if (v.size() < 3) continue;
        probes.push_back(v.substr(0, v.size() - 1));             // a typed prefix
        probes.push_back(v.substr(1));                          // a deletion
        probes.push_back(v + "x");                              // an insertion
        probes.push_back(std::string(1, 'q') + v.substr(1));    // a substitution
        probes.push_back(v.substr(0, 2) + v.substr(3) + "zz");  // farther away
    }
    // The edges: no letters, one and two letters, words with more bytes than characters, and one
    // longer than the 40 characters compared.
    probes.insert(probes.end(), {"", "m", "mu", "θeta", "étude", std::string(45, 'a')});
    for (const std::string& w : probes) {
        for (bool typing : {false, true}) {
            // This overload also takes the lookup tables built with the index; its answer must
            // equal that of the plain scan.
            const auto got = similar_words(index.vocabulary, index.vocabulary_lookup, w, typing);
            const auto expected = reference_similar_words(index.vocabulary, w, typing);
            ASSERT_EQ(words_of(got), words_of(expected)) << w << (typing ? " (typing)" : "");
        }
    }
}

TEST(AskSearch, OnlyTheFirstTwelveWordsCount) {
    std::string fillers;
    for (int i = 0; i < 11; ++i) fillers += "zzq ";
    // After eleven fillers "watt" is the twelfth word and "estimator" the thirteenth, which is not
    // read.
    EXPECT_TRUE(finds(fillers + "watt estimator", "bio_theta_watterson"));  // the 12th is still typed
    // One filler more pushes "watterson" to thirteenth place, so it is ignored although it is
    // spelled in full.
    EXPECT_FALSE(finds(fillers + "zzq watterson", "bio_theta_watterson"));
    EXPECT_FALSE(finds(std::string(300, ' ') + "watterson", "bio_theta_watterson"));  // past 200 characters
}

TEST(AskSearch, HyphenatedWordsAreSearchedWholeAndInPieces) {
    EXPECT_TRUE(finds("cell-free", "bio_cell_free"));
    // "zz-free" as a whole matches nothing; the hit comes from its piece "free".
    EXPECT_TRUE(finds("zz-free ", "bio_cell_free"));
    EXPECT_EQ(keys_of("q-zz "), Words{});
}

TEST(AskSearch, SnippetsNameAMatchedWord) {
    auto snippet = [](std::string_view query, std::string_view key) {
        for (const SearchHit& hit : search_capabilities(search_index(), query, 60))
            if (hit.key == key) return hit.snippet;
        // A text of its own, so that a missing hit cannot pass for one with an empty snippet.
        return std::string("(no hit)");
    };
    EXPECT_EQ(snippet("primer", "bio_gc_content"), "GC share of a primer");
    EXPECT_EQ(snippet("gc", "bio_gc_content"), "What is the GC content of ATGCGC?");
    EXPECT_EQ(snippet("guanine ", "bio_gc_content"), "count G and C over the length");
    EXPECT_EQ(snippet("culture", "fx_growth"), "a culture doubling every hour");
    // Neither of the snippets the index holds for fx_growth has the word "unlimited", so the hit
    // shows the formula, which is its method text.
    EXPECT_EQ(snippet("unlimited", "fx_growth"), "N = N0 * exp(r * t)");

    const std::string cut = snippet("yield", "bio_cell_free");
    // 160 characters of text and the ellipsis. The count is in characters, since the ellipsis
    // alone takes three bytes.
    EXPECT_EQ(utf8::length(cut), 161u);
    EXPECT_TRUE(cut.ends_with("\u2026"));
    EXPECT_TRUE(cut.starts_with("integrates the logistic growth model"));
    const std::string whole = snippet("exact", "bio_exact");
    // A text of exactly 160 is not cut and gets no ellipsis.
    EXPECT_EQ(whole.size(), 160u);
    EXPECT_FALSE(whole.ends_with("\u2026"));
}

TEST(AskSearch, EqualScoresComeInKeyOrder) {
    const auto hits = search_capabilities(search_index(), "tie marker", 60);
    ASSERT_EQ(hits.size(), 2u);
    // Byte order puts the capital "T" (0x54) before "t" (0x74).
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
    // 1.0625 is exact in binary, so its third decimal is a true tie; rounding to even would give
    // 1.062.
    EXPECT_EQ(score_text(1.0625f), "1.063");
    EXPECT_EQ(score_text(-1.0625f), "-1.063");
    EXPECT_EQ(score_text(7.0f), "7.0");
    // Less than half a thousandth rounds down to zero, and a whole number still shows one decimal.
    EXPECT_EQ(score_text(0.0001f), "0.0");
    // JSON has no way to write infinity or NaN, so both become null.
    EXPECT_EQ(score_text(std::numeric_limits<float>::infinity()), "null");
    EXPECT_EQ(score_text(std::numeric_limits<float>::quiet_NaN()), "null");
    SearchHit hit{"k", "n", "procedure", "t", 1.5f, "s"};
    EXPECT_EQ(json::to_text(search_hit_json(hit)),
              R"({"key":"k","name":"n","kind":"procedure","topic":"t","score":1.5,"snippet":"s"})");
}

TEST(AskSearch, AnyTextGetsAWellFormedAnswer) {
    // The first text needs its length given, or the string would end at the zero byte. The others
    // are very long or full of characters that JSON must escape, with Greek letters and stray
    // marks in the last.
    const std::string texts[] = {
        std::string("\xff\xfe\x00gc", 5), std::string(100000, '['), std::string(5000, 'e'),
        "\"\\\n\t\x01 content", "\u0394\u0394\u0394-\u03c3\u03c3 ' '' --- ____",
    };
    for (const std::string& text : texts) {
        const std::string reply = rank_capabilities(search_pack(), text, 60);
        const auto parsed = json::parse_json(reply);
        ASSERT_TRUE(parsed.has_value()) << reply;
        // The answer must be an array even when nothing matches, as in "[]".
        EXPECT_TRUE(parsed->is_array());
    }
}

}  // namespace
}  // namespace qo
