// Each carried model's manifest, read once from its model-table entry, and
// the model's first worked-example question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/manifest_shelf.h"

namespace {

using orvane::DomainEntry;
using qorvel::ManifestShelf;

// One record with a question and one whose question is empty, so that the example search below has
// something to find and something to pass over.
constexpr std::string_view good_manifest =
    R"({"id":"alpha","display":"Alpha","caps":{"bio_a":{"name":"A","question":"A: x = 1"},)"
    R"("bio_b":{"name":"B","question":""}}})";
// The last record has no name, so the whole document is lost.
constexpr std::string_view broken_manifest =
    R"({"id":"beta","display":"Beta","caps":{"bio_a":{"name":"A"},"bio_b":{"question":"B?"}}})";

// The middle member is null in both rows, as these tests need just the id and the manifest text.
// The texts are string literals, so they stay valid for as long as a shelf may read them.
const DomainEntry test_domains[] = {
    {"alpha", nullptr, good_manifest},
    {"beta", nullptr, broken_manifest},
};

TEST(ModelManifestShelf, FindsEachModelByExactId) {
    ManifestShelf shelf(test_domains);
    const qorvel::Manifest* alpha = shelf.find("alpha");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->display, "Alpha");
    EXPECT_EQ(alpha->caps.size(), 2u);
    EXPECT_EQ(shelf.find("alpha"), alpha);  // read once, then shared
    EXPECT_EQ(shelf.find("Alpha"), nullptr);
    EXPECT_EQ(shelf.find("gamma"), nullptr);
}

// An unreadable manifest is told apart from an unknown model: "beta" has a table entry and so
// gives a pointer to an empty manifest, while an id without an entry gives null. The record
// "bio_a" is sound by itself but is lost with the rest.
TEST(ModelManifestShelf, AManifestThatDoesNotReadIsEmpty) {
    ManifestShelf shelf(test_domains);
    const qorvel::Manifest* beta = shelf.find("beta");
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(beta->id, "");
    EXPECT_EQ(beta->display, "");
    EXPECT_TRUE(beta->caps.empty());
    EXPECT_TRUE(beta->explain.empty());
    // The failed read is kept too: asking again gives the same empty object.
    EXPECT_EQ(shelf.find("beta"), beta);
}

// Builds a catalogue row in which each inner list of keys becomes one topic, in the order given.
// The key doubles as the second text of its entry.
qorvel::IndexModel row(std::string id, std::vector<std::vector<std::string>> topics) {
    // The members are filled by position: the id, four empty texts, then the topics. A member
    // added to or moved in IndexModel changes what these values mean.
    qorvel::IndexModel model{std::move(id), "", "", "", "", {}};
    for (auto& keys : topics) {
        qorvel::IndexTopic topic{"T", {}};
        for (auto& key : keys) topic.caps.push_back({key, key, "procedure"});
        model.topics.push_back(std::move(topic));
    }
    return model;
}

TEST(ModelManifestShelf, TheExampleQuestionFollowsTheCatalogueOrder) {
    ManifestShelf shelf(test_domains);
    const qorvel::Manifest& alpha = *shelf.find("alpha");
    // Missing keys and empty questions are passed over; only the first row
    // of the model counts.
    const std::vector<qorvel::IndexModel> rows = {
        row("other", {{"bio_a"}}),
        row("alpha", {{"bio_missing", "bio_b"}, {"bio_a"}}),
        row("alpha", {{"bio_b"}}),
    };
    // The walk passes the row "other", then takes the first "alpha" row: "bio_missing" has no
    // record, "bio_b" has an empty question, and the next topic's "bio_a" gives the answer. The
    // search therefore goes on across topics.
    EXPECT_EQ(qorvel::first_example_question(alpha, rows, "alpha"), "A: x = 1");
    // The first "alpha" row lists just "bio_b", whose question is empty. The second would lead to
    // "bio_a", but it is not consulted, so there is no example.
    EXPECT_EQ(qorvel::first_example_question(alpha, std::vector{row("alpha", {{"bio_b"}}), row("alpha", {{"bio_a"}})},
                                             "alpha"),
              std::nullopt);
    EXPECT_EQ(qorvel::first_example_question(alpha, rows, "nobody"), std::nullopt);
    // An empty manifest, which is what an unreadable document leaves, gives no example even though
    // the row lists keys.
    EXPECT_EQ(qorvel::first_example_question(qorvel::Manifest{}, rows, "alpha"), std::nullopt);
}

// These checks run on the data built into the program, so a new version text or a reordered
// catalogue has to be matched here. The pointer comparison shows that repeated calls share one
// manifest.
TEST(ModelManifestShelf, TheBuiltInModel) {
    const qorvel::Manifest* manifest = qorvel::manifest_for("orvane");
    ASSERT_NE(manifest, nullptr);
    EXPECT_EQ(manifest->id, "orvane");
    EXPECT_EQ(manifest->dist, "orvane-qorvel");
    EXPECT_EQ(manifest->display, "Orvane");
    EXPECT_EQ(manifest->version, "1.5.0");
    EXPECT_EQ(qorvel::manifest_for("orvane"), manifest);
    EXPECT_EQ(qorvel::manifest_for("ORVANE"), nullptr);

    EXPECT_EQ(qorvel::model_example_question("orvane"),
              "Global alignment score: seq1 = GATTACA, seq2 = GCATGCU, match = 1, mismatch = -1, gap = -1");
    EXPECT_EQ(qorvel::model_example_question("Orvane"), std::nullopt);
    EXPECT_EQ(qorvel::model_example_question(""), std::nullopt);
}

}  // namespace
