// The search words of the built-in pack: everyday words and symbols find
// the capabilities a biologist means, ahead of the others.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "qo/ask/capability_search.h"
#include "qo/json/json_reader.h"
#include "orvane/lib/pack_registration.h"

namespace {

std::vector<std::string> hit_keys(std::string_view query, std::size_t limit) {
    const auto hits = qo::json::parse_json(qo::rank_capabilities(orvane::pack(), query, limit));
    std::vector<std::string> keys;
    if (!hits || !hits->is_array()) return keys;
    for (const auto& hit : hits->as_array()) keys.push_back(hit.find("key")->as_string());
    return keys;
}

TEST(PackSearchWords, EverydayWordsFindTheirCapabilitiesFirst) {
    struct Case {
        std::string_view query;
        std::set<std::string> first;  // exactly these lead the hits, in any order
    };
    const Case cases[] = {
        {"pI", {"bio_isoelectric_point"}},
        {"pI ", {"bio_isoelectric_point"}},
        {"doubling time", {"bio_leslie_growth_rate", "bio_chemostat_steady_state"}},
        {"alignment",
         {"bio_global_alignment_score", "bio_global_alignment_affine", "bio_protein_global_blosum62",
          "bio_local_alignment_score", "bio_local_alignment_affine", "bio_protein_local_blosum62",
          "bio_semiglobal_alignment_score"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> keys = hit_keys(c.query, c.first.size() + 1);
        ASSERT_GT(keys.size(), c.first.size()) << c.query;
        const std::set<std::string> leading(keys.begin(), keys.begin() + static_cast<long>(c.first.size()));
        EXPECT_EQ(leading, c.first) << c.query;
    }
}

// The words people put around any request rank a capability only when its
// own texts hold them ("data" in "Michaelis-Menten data"), never through the
// question reader's words.
TEST(PackSearchWords, EverydayWordsRankOnlyCapabilitiesWhoseTextsHoldThem) {
    const auto own_texts = [](const qo::Procedure& p) {
        std::string text = p.name + " " + p.key + " " + p.topic + " " + p.method;
        for (const std::string& w : p.keywords) text += " " + w;
        for (const auto& in : p.inputs) text += " " + in.meaning;
        for (const auto& out : p.outputs) text += " " + out.meaning;
        for (const std::string& q : p.templates) text += " " + q;
        for (const std::string& q : p.questions) text += " " + q;
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    for (std::string_view word : {"data", "hello", "experiment", "measured", "homework"}) {
        for (const std::string& key : hit_keys(std::string(word) + " ", 83)) {
            const qo::Procedure* p = orvane::pack().find_procedure(key);
            ASSERT_TRUE(p);
            EXPECT_NE(own_texts(*p).find(word), std::string::npos) << word << " ranks " << key;
        }
    }
    EXPECT_TRUE(hit_keys("hello ", 83).empty());
}

}  // namespace
