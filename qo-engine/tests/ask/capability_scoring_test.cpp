// Tests of scoring capabilities against a query.
#include "qo/ask/capability_scoring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "ask_test_support.h"

namespace qo {
namespace {

using ask_test::pack_of;

// Two capabilities; every word but "bio" is in one of them only, so each
// such word weighs ln(2 / 1 + 1) = ln 3.
const AskIndex& two_capabilities() {
    static const AskIndex index = build_ask_index(pack_of(R"({"kinds": {}, "relations": [], "procedures": [
        {"key": "bio_alpha", "name": "Alpha beta", "method": "alpha gamma"},
        {"key": "bio_other", "name": "Other thing", "method": "delta"}]})"));
    return index;
}

const float ln3 = static_cast<float>(std::log(3.0));

QueryGroup group(std::initializer_list<WordMatch> matches) { return QueryGroup(matches); }

TEST(AskScoring, EmptyQueriesAndUnknownWordsScoreNothing) {
    EXPECT_TRUE(score_capabilities(two_capabilities(), {}).empty());
    const std::vector<QueryGroup> unknown = {group({{"zeta", 1.0f}}), group({})};
    EXPECT_TRUE(score_capabilities(two_capabilities(), unknown).empty());
    const AskIndex empty;
    const std::vector<QueryGroup> alpha = {group({{"alpha", 1.0f}})};
    EXPECT_TRUE(score_capabilities(empty, alpha).empty());
}

TEST(AskScoring, AWordCountsOnceInItsBestFieldPlusNameCoverage) {
    // "alpha" is in the name (4.0), the key (3.5) and the method (0.7): it
    // counts 4.0 x 1 x ln 3, and typing half of the name's rarity adds 2.0.
    const std::vector<QueryGroup> alpha = {group({{"alpha", 1.0f}, {"gamma", 1.0f}})};
    const auto scored = score_capabilities(two_capabilities(), alpha);
    ASSERT_EQ(scored.size(), 1u);
    EXPECT_EQ(scored[0].capability, 0u);
    EXPECT_EQ(scored[0].score, 4.0f * ln3 + 2.0f);

    // The whole name typed exactly adds 4.0; a near match adds nothing.
    const std::vector<QueryGroup> name = {group({{"alpha", 1.0f}}), group({{"beta", 1.0f}})};
    EXPECT_EQ(score_capabilities(two_capabilities(), name)[0].score, (4.0f * ln3 + 4.0f * ln3) + 4.0f);
    const std::vector<QueryGroup> near = {group({{"alpha", 0.65f}})};
    EXPECT_EQ(score_capabilities(two_capabilities(), near)[0].score, (4.0f * 0.65f) * ln3);

    // A word in several capabilities ranks them by field weight.
    const std::vector<QueryGroup> both = {group({{"bio", 1.0f}}), group({{"delta", 0.5f}})};
    const auto ranked = score_capabilities(two_capabilities(), both);
    ASSERT_EQ(ranked.size(), 2u);
    EXPECT_EQ(ranked[0].capability, 1u);
    EXPECT_EQ(ranked[1].score, 3.5f * static_cast<float>(std::log(2.0)));
}

TEST(AskScoring, EqualScoresFollowKeyBytes) {
    const AskIndex index = build_ask_index(pack_of(R"({"kinds": {}, "relations": [], "procedures": [
        {"key": "bio_b", "name": "Same words"}, {"key": "bio_a", "name": "Same words"},
        {"key": "bio_B", "name": "Same words"}]})"));
    const std::vector<QueryGroup> query = {group({{"same", 1.0f}})};
    const auto scored = score_capabilities(index, query);
    ASSERT_EQ(scored.size(), 3u);
    EXPECT_EQ(index.capabilities[scored[0].capability].key, "bio_B");
    EXPECT_EQ(index.capabilities[scored[1].capability].key, "bio_a");
    EXPECT_EQ(index.capabilities[scored[2].capability].key, "bio_b");
}

// The base score straight from the word fields: each group's best match in
// its best field. The postings the scoring reads must give the same floats.
// Similarities below 1 keep the name bonus out, so scores are base scores.
TEST(AskScoring, PostingsGiveTheScoresOfTheWordFields) {
    const Pack pack = ask_test::load_fixture("search_pack.json");
    const AskIndex index = build_ask_index(pack);
    const float similarities[] = {0.85f, 0.7f, 0.65f, 0.5f};
    uint64_t seed = 7;
    auto next = [&seed](std::size_t n) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::size_t>(seed >> 33) % n;
    };
    for (int round = 0; round < 300; ++round) {
        std::vector<QueryGroup> query(1 + next(4));
        for (QueryGroup& g : query)
            for (std::size_t k = next(5); k > 0; --k)
                g.push_back({index.vocabulary[next(index.vocabulary.size())], similarities[next(4)]});
        std::vector<std::pair<std::size_t, float>> expected;
        for (std::size_t i = 0; i < index.capabilities.size(); ++i) {
            float total = 0.0f;
            for (const QueryGroup& g : query) {
                float best = 0.0f;
                for (const WordMatch& m : g)
                    for (const WordField& field : index.capabilities[i].fields)
                        if (field.words.contains(m.word))
                            best = std::max(best, (field.weight * m.similarity) * word_rarity(index, m.word));
                total = total + best;
            }
            if (total > 0.0f) expected.emplace_back(i, total);
        }
        std::vector<std::pair<std::size_t, float>> got;
        for (const ScoredCapability& s : score_capabilities(index, query)) got.emplace_back(s.capability, s.score);
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got, expected) << "round " << round;
    }
}

}  // namespace
}  // namespace qo
