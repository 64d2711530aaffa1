// Reading questions and searching capabilities: the field texts of read
// values, outcome labels, hits and their order, the search cache, and the
// engine's replies turned into readings (fixtures and real questions).
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "qo/json/json_reader.h"
#include "search/reading.h"
#include "search/search_internals.h"

namespace {

using qorvel::CapabilityHit;
using qorvel::Reading;
using qorvel::ReadingNotRead;
using qorvel::ReadingRead;

// The fixed sentence for a question that is not read. Several tests below compare it as a whole,
// so the wording must match the program's text exactly.
constexpr std::string_view kNotReadSentence =
    "No model reads this question. Try other words, use a worked example's wording, or search on the left.";

// Turns a fixture into a JSON value. Bad fixture text is reported and replaced by null, so the
// calling test goes on instead of reading an empty result.
qo::json::Value json(std::string_view text) {
    auto parsed = qo::json::parse_json(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed ? *parsed : qo::json::Value::null();
}

// Order and repeats are kept, so comparing two of these lists also checks the ranking and whether
// duplicates were removed.
std::vector<std::string> keys_of(const std::vector<CapabilityHit>& hits) {
    std::vector<std::string> keys;
    for (const CapabilityHit& hit : hits) keys.push_back(hit.key);
    return keys;
}

// ---- Field texts and labels ---------------------------------------------------

TEST(PipelineFieldText, ValueFieldText) {
    struct Row {
        const char* json;
        const char* value;
        const char* unit;
    };
    // A string is split only if it starts, after trimming, with a complete number followed by
    // white space and more text; otherwise it is all value. "-4 kg m/s" splits at the first space
    // and the rest is the unit. "5kg" has no space, "1e x" has no exponent digits and ". g" has no
    // digits at all, so these stay whole. Values that are not strings have no unit: a list of
    // plain values is joined with ", ", while a list holding another list, or an object, is
    // written as JSON. A null alone is empty, but inside a list it reads "null".
    const Row cases[] = {
        {R"("25 mM")", "25", "mM"},
        {R"("2.5e-3 M")", "2.5e-3", "M"},
        {R"("-4 kg m/s")", "-4", "kg m/s"},
        {R"("  7  ")", "7", ""},
        {R"("5kg")", "5kg", ""},
        {R"("ACGT")", "ACGT", ""},
        {R"("1e5")", "1e5", ""},
        {R"("- 5")", "- 5", ""},
        {R"(".5 g")", ".5", "g"},
        {R"("1e x")", "1e x", ""},
        {R"("1,000 km")", "1,000 km", ""},
        {R"(". g")", ". g", ""},
        {R"("+")", "+", ""},
        {R"("")", "", ""},
        {"\"3\\u00a0 \\u00b0C \"", "3", "\u00b0C"},  // Unicode white space after the number
        {"null", "", ""},
        {"true", "true", ""},
        {"1.50", "1.50", ""},
        {R"(["A","B"])", "A, B", ""},
        {"[1,2.5]", "1, 2.5", ""},
        {R"([true,"x",null])", "true, x, null", ""},
        {"[]", "", ""},
        {"[[1],2]", "[[1],2]", ""},
        {R"({"a":"1 kg"})", R"({"a":"1 kg"})", ""},
    };
    for (const Row& c : cases) {
        const auto [value, unit] = qorvel::value_field_text(json(c.json));
        EXPECT_EQ(value, c.value) << c.json;
        EXPECT_EQ(unit, c.unit) << c.json;
    }
}

TEST(PipelineFieldText, DropPointZero) {
    // The ending goes only when the text is an optional minus, at least one digit and exactly
    // ".0". So "-12.0" becomes "-12" and "-0.0" keeps its sign, while "5.00", ".0", "+3.0" and
    // "1e5.0" are left as they are.
    const std::pair<const char*, const char*> cases[] = {
        {"5.0", "5"},     {"-12.0", "-12"}, {"-0.0", "-0"}, {"10.0", "10"}, {"", ""},
        {".0", ".0"},     {"-.0", "-.0"},   {"5.00", "5.00"}, {"1.5", "1.5"}, {"1e5.0", "1e5.0"},
        {"+3.0", "+3.0"}, {"--1.0", "--1.0"}, {"5", "5"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(qorvel::drop_point_zero(text), expected) << text;
}

TEST(PipelineFieldText, EveryOutcomeHasItsOwnLabel) {
    // Only an internal error falls back to the generic label; every outcome
    // the engine gives to the user reads differently from every other one.
    std::set<std::string_view> labels;
    // The loop goes through the codes by number from 0 up to InternalError, so an outcome numbered
    // above InternalError would not be checked here.
    for (int code = 0; code <= static_cast<int>(qo::Outcome::InternalError); ++code) {
        const auto outcome = static_cast<qo::Outcome>(code);
        const std::string_view label = qorvel::outcome_label(outcome);
        EXPECT_FALSE(label.empty()) << qo::outcome_code(outcome);
        // insert() reports false when the label is already in the set, which is how two outcomes
        // sharing one label are caught.
        EXPECT_TRUE(labels.insert(label).second) << qo::outcome_code(outcome) << " shares " << label;
        // Compares two truth values, so it fails both when another outcome uses the generic label
        // and when the internal error does not.
        EXPECT_EQ(label == "Not computed", outcome == qo::Outcome::InternalError) << qo::outcome_code(outcome);
    }
    EXPECT_EQ(qorvel::outcome_label(qo::Outcome::Solved), "Answer");
    EXPECT_EQ(qorvel::outcome_label(qo::Outcome::NeedsInput), "A value is missing");
}

// ---- Hits and search ----------------------------------------------------------

TEST(PipelineSearch, CapabilityHitTakesTheCataloguesNameAndTopic) {
    // The given name and topic are fallbacks: for a key in the catalogue they are replaced by the
    // catalogue's own. The score is passed through.
    const CapabilityHit listed = qorvel::capability_hit("orvane", "bio_kmer_counts", "given", "given topic", 1.5f);
    EXPECT_EQ(listed.name, "k-mer counts of a sequence");
    EXPECT_EQ(listed.topic, "Sequences");
    EXPECT_FALSE(listed.model_name.empty());
    EXPECT_NE(listed.model_name, "orvane");
    EXPECT_EQ(listed.model, "orvane");
    EXPECT_EQ(listed.score, 1.5f);

    // A key missing from a known model's row keeps the given topic and takes the given name, or
    // the key itself if that name is empty. The model's display name is still found, as it depends
    // on the model alone.
    const CapabilityHit unlisted = qorvel::capability_hit("orvane", "bio_nothing", "", "t", 0);
    EXPECT_EQ(unlisted.name, "bio_nothing");
    EXPECT_EQ(unlisted.topic, "t");
    EXPECT_EQ(unlisted.model_name, listed.model_name);
    EXPECT_EQ(qorvel::capability_hit("orvane", "bio_nothing", "Named", "", 0).name, "Named");

    // With no row for the model, the key is not looked up under other models: "bio_kmer_counts"
    // exists in "orvane" but keeps its bare key here, and the model id stands in for the display
    // name.
    const CapabilityHit no_row = qorvel::capability_hit("elsewhere", "bio_kmer_counts", "", "", 0);
    EXPECT_EQ(no_row.name, "bio_kmer_counts");
    EXPECT_EQ(no_row.model_name, "elsewhere");
}

TEST(PipelineSearch, RankingIsReadSortedAndCut) {
    // The two entries with a score of 9 would lead the list, but one has a number as its key and
    // the other has no key, so both are dropped. A score that is null or a text counts as 0 and
    // the entry stays, so "4" does not rank above 3.5. The equal scores 2.0 and 2 are ordered by
    // key, which puts a_tie before b_tie although it comes later in the text.
    const char* ranking = R"([
        {"key":"b_tie","score":2.0},
        {"key":"a_tie","score":2},
        {"key":7,"score":9},
        {"name":"no key","score":9},
        {"key":"top","score":3.5,"name":"Top","topic":"T"},
        {"key":"null_score","score":null},
        {"key":"text_score","score":"4"}
    ])";
    const auto hits = qorvel::hits_from_ranking(ranking, 10);
    EXPECT_EQ(keys_of(hits), (std::vector<std::string>{"top", "a_tie", "b_tie", "null_score", "text_score"}));
    EXPECT_EQ(hits[0].name, "Top");
    EXPECT_EQ(hits[0].topic, "T");
    EXPECT_EQ(hits[3].score, 0.0f);
    // The cut comes after the sort. Cutting first would keep b_tie and a_tie, the first two in the
    // text, and lose "top".
    EXPECT_EQ(keys_of(qorvel::hits_from_ranking(ranking, 2)), (std::vector<std::string>{"top", "a_tie"}));
    EXPECT_TRUE(qorvel::hits_from_ranking("{}", 5).empty());
    EXPECT_TRUE(qorvel::hits_from_ranking("not json", 5).empty());
}

TEST(PipelineSearch, LeadingSpacesShareTheCacheEntryTrailingSpaceDoesNot) {
    // The leading spaces are removed before the query is stored, so the later search for "enzyme"
    // asks for the same pair of text and limit.
    const auto first = qorvel::search_capabilities("   enzyme", 5);
    EXPECT_EQ(qorvel::cached_search_query(), (std::pair<std::string, std::size_t>{"enzyme", 5}));
    ASSERT_FALSE(first.empty());
    ASSERT_LE(first.size(), 5u);
    for (std::size_t i = 1; i < first.size(); ++i) EXPECT_GE(first[i - 1].score, first[i].score);
    EXPECT_EQ(keys_of(qorvel::search_capabilities("enzyme", 5)), keys_of(first));

    // A trailing space is kept as part of the query, so this search replaces the stored pair
    // instead of reusing it.
    qorvel::search_capabilities("enzyme ", 5);
    EXPECT_EQ(qorvel::cached_search_query(), (std::pair<std::string, std::size_t>{"enzyme ", 5}));
    // The limit belongs to the stored pair as well: a list cut to 5 hits is not taken as the
    // answer to a search for 3.
    qorvel::search_capabilities("enzyme", 3);
    EXPECT_EQ(qorvel::cached_search_query(), (std::pair<std::string, std::size_t>{"enzyme", 3}));
}

TEST(PipelineSearch, BlankQueryOrZeroLimitFindsNothing) {
    EXPECT_TRUE(qorvel::search_capabilities("kmer", 0).empty());
    // Taken after the search with limit 0, so the comparison below covers the blank query alone.
    const auto before = qorvel::cached_search_query();
    EXPECT_TRUE(qorvel::search_capabilities(" \t\u3000 ", 6).empty());
    EXPECT_EQ(qorvel::cached_search_query(), before);  // a blank query never reaches the cache
    // at(0) throws on an empty result, so a search that finds nothing fails this test instead of
    // reading past the end.
    EXPECT_EQ(qorvel::search_capabilities("kmer", 6).at(0).key, "bio_kmer_counts");
}

// ---- Readings -----------------------------------------------------------------

TEST(PipelineReading, BlankQuestionIsNotRead) {
    // A blank question gets its own prompt instead of the fixed sentence, and no hits are offered.
    const Reading reading = qorvel::read_question(" \t\n ");
    const auto* not_read = std::get_if<ReadingNotRead>(&reading);
    ASSERT_NE(not_read, nullptr);
    EXPECT_EQ(not_read->message, "Type a question, e.g. one of the worked examples.");
    EXPECT_TRUE(not_read->hits.empty());
}

TEST(PipelineReading, WorkedExampleQuestionIsRead) {
    // The spaces around the question do not stop it from being read, nor do they end up in the
    // input values.
    const Reading reading = qorvel::read_question("  k-mer counts: seq = ATATAT, k = 2 ");
    const auto* read = std::get_if<ReadingRead>(&reading);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->hit.key, "bio_kmer_counts");
    EXPECT_EQ(read->hit.name, "k-mer counts of a sequence");
    EXPECT_GT(read->hit.score, 0.0f);
    ASSERT_EQ(read->inputs.size(), 2u);
    EXPECT_EQ(read->inputs[0].name, "seq");
    EXPECT_EQ(read->inputs[0].value, "ATATAT");
    EXPECT_EQ(read->inputs[1].name, "k");
    // The number may come back as "2" or "2.0"; dropping the ending accepts either form.
    EXPECT_EQ(qorvel::drop_point_zero(read->inputs[1].value), "2");
    EXPECT_TRUE(read->needs.empty());
    // The capability that was chosen must not be offered again as an alternative to itself.
    for (const CapabilityHit& alternative : read->alternatives) EXPECT_NE(alternative.key, "bio_kmer_counts");
}

TEST(PipelineReading, OutOfScopeQuestionOffersTheClosestCapabilities) {
    const Reading reading = qorvel::read_question("what is the capital city of france");
    const auto* not_read = std::get_if<ReadingNotRead>(&reading);
    ASSERT_NE(not_read, nullptr);
    // The hits depend on the search data, so just their upper limit of six is checked.
    EXPECT_EQ(not_read->message, kNotReadSentence);
    EXPECT_LE(not_read->hits.size(), 6u);
}

TEST(PipelineReading, ReadReplyFixture) {
    // The reply holds inputs in two places, and those of "request" win: seq, k and w are read in
    // that order and "other" is ignored. Of the ten alternatives, the chosen key, the second x1
    // and the one without a capability are dropped. That leaves x1 to x7, and the limit of six
    // removes x7.
    const Reading reading = qorvel::reading_from_ask_reply("no such words zzzz", json(R"({
        "capability":"bio_unlisted","name":"Given name","outcome":"SOLVED","message":"ok",
        "request":{"key":"bio_unlisted","inputs":{"seq":"AT","k":"2 bp","w":[1,2]},"target":"total"},
        "inputs":{"other":"1"},
        "alternatives":[{"capability":"bio_unlisted"},{"capability":"x1","name":"X one"},{"capability":"x1"},
                        {"name":"no key"},{"capability":"x2"},{"capability":"x3"},{"capability":"x4"},
                        {"capability":"x5"},{"capability":"x6"},{"capability":"x7"}],
        "answer":{"value":5},"needs":["seq",3,"k"]})"));
    const auto* read = std::get_if<ReadingRead>(&reading);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->hit.name, "Given name");  // the catalogue does not list it
    EXPECT_EQ(read->hit.score, 0.0f);         // nor does the search find it
    ASSERT_EQ(read->inputs.size(), 3u);
    // Inputs go through the same splitting as the field texts above: "2 bp" gives the value 2 and
    // the unit bp, and the list [1,2] becomes "1, 2".
    EXPECT_EQ(read->inputs[1].value, "2");
    EXPECT_EQ(read->inputs[1].unit, "bp");
    EXPECT_EQ(read->inputs[2].value, "1, 2");
    EXPECT_EQ(read->target, "total");
    EXPECT_EQ(keys_of(read->alternatives), (std::vector<std::string>{"x1", "x2", "x3", "x4", "x5", "x6"}));
    EXPECT_EQ(read->alternatives[0].name, "X one");
    EXPECT_EQ(read->alternatives[0].score, 0.0f);
    EXPECT_EQ(read->outcome, qo::Outcome::Solved);
    EXPECT_EQ(read->message, "ok");
    // The 3 in "needs" is not a string, so it is skipped and the names around it are kept.
    EXPECT_EQ(read->needs, (std::vector<std::string>{"seq", "k"}));
    EXPECT_TRUE(read->has_answer);
}

TEST(PipelineReading, ReadReplyWithoutRequestUsesItsInputs) {
    // With "request" null, the inputs beside it are used. The outcome is a number instead of a
    // code text, so it stays empty, yet the reply still counts as read because it names a
    // capability. A null answer is treated as no answer.
    const Reading reading = qorvel::reading_from_ask_reply(
        "q", json(R"({"capability":"c","outcome":7,"request":null,"inputs":{"n":4},"answer":null})"));
    const auto* read = std::get_if<ReadingRead>(&reading);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->inputs.size(), 1u);
    EXPECT_EQ(read->inputs[0].value, "4");
    EXPECT_FALSE(read->target.has_value());
    EXPECT_FALSE(read->outcome);
    EXPECT_FALSE(read->has_answer);
}

TEST(PipelineReading, AmbiguousReplyShowsTheEnginesWordsAndAlternatives) {
    // Without a capability at the top, the reply is not read. Here the alternatives keep their
    // repeats, unlike those of a read question: the eight entries are just cut to the first six,
    // so "a" appears twice and "f" and "g" are lost.
    const Reading reading = qorvel::reading_from_ask_reply("q", json(R"({
        "outcome":"AMBIGUOUS","message":"Which one?",
        "alternatives":[{"capability":"a"},{"capability":"a"},{"capability":"b"},{"capability":"c"},
                        {"capability":"d"},{"capability":"e"},{"capability":"f"},{"capability":"g"}]})"));
    const auto* not_read = std::get_if<ReadingNotRead>(&reading);
    ASSERT_NE(not_read, nullptr);
    EXPECT_EQ(not_read->message, "Which one?");
    EXPECT_EQ(keys_of(not_read->hits), (std::vector<std::string>{"a", "a", "b", "c", "d", "e"}));

    // An empty message from the engine would leave the user with no text, so the fixed sentence
    // takes its place.
    const Reading quiet = qorvel::reading_from_ask_reply(
        "q", json(R"({"outcome":"AMBIGUOUS","message":"","alternatives":[{"capability":"a"}]})"));
    EXPECT_EQ(std::get<ReadingNotRead>(quiet).message, kNotReadSentence);
}

TEST(PipelineReading, OtherRefusalsGetTheFixedSentenceAndSearchHits) {
    // For this outcome the engine's own message is not shown. The question text is searched
    // instead, with the same limit of six, so the hits must equal those of a direct search.
    const Reading reading = qorvel::reading_from_ask_reply(
        "kmer counts", json(R"({"outcome":"INVALID_INPUT","message":"The question is too long to read."})"));
    const auto* not_read = std::get_if<ReadingNotRead>(&reading);
    ASSERT_NE(not_read, nullptr);
    EXPECT_EQ(not_read->message, kNotReadSentence);
    EXPECT_EQ(keys_of(not_read->hits), keys_of(qorvel::search_capabilities("kmer counts", 6)));
    ASSERT_FALSE(not_read->hits.empty());
    EXPECT_EQ(not_read->hits[0].key, "bio_kmer_counts");
}

}  // namespace
