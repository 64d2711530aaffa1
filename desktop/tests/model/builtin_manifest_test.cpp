// The built-in manifest against the catalogue and the pack: every
// capability present with its record, every formula tree well formed, every
// explanation placeholder and worked-example input naming something the
// capability declares.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "qo/json/json_writer.h"
#include "orvane/lib/pack_registration.h"
#include "model/catalogue.h"
#include "model/manifest_shelf.h"
#include "model/math_node_check.h"
#include "qo/pack/pack.h"

namespace {

// Holds the "orvane" manifest up against two other sources: the catalogue's first row, which lists
// the capabilities by topic, and the pack, whose procedures declare inputs, outputs and
// assumptions. catalogue_triples() flattens the topics into one list, placeholders() splits
// explanation templates into kinds and names, and the declares() overloads look such names up in a
// procedure's declarations. The last test pins one record word for word. The tests read shared
// built-in data and change nothing, so they do not depend on their order.
const qorvel::Manifest& manifest() { return *qorvel::manifest_for("orvane"); }

// The pointers lead into the catalogue's own rows. They stay usable after the call because
// catalogue_rows() hands back the same object when called again. at(0) throws on an empty
// catalogue, which fails the test instead of reading past the end.
std::vector<const qorvel::CapabilityTriple*> catalogue_triples() {
    std::vector<const qorvel::CapabilityTriple*> triples;
    for (const qorvel::IndexTopic& topic : qorvel::catalogue_rows().at(0).topics) {
        for (const qorvel::CapabilityTriple& triple : topic.caps) triples.push_back(&triple);
    }
    return triples;
}

// The mark {out:total} becomes the kind "out" and the name "total". For the kind "?" the name
// holds up to 20 characters of the text from the brace on, so that a failure shows where it
// stands.
struct Placeholder {
    std::string kind;
    std::string name;
};

// Every "{...}" of a template read as a placeholder; a brace that does not
// open one is reported with the kind "?".
std::vector<Placeholder> placeholders(std::string_view text) {
    std::vector<Placeholder> found;
    // The search goes on one character after the opening brace, not after the closing one, so a
    // brace inside a mark is looked at too: "{in:{x}" gives the name "{x" and then a "?" for
    // "{x}".
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        const std::size_t colon = text.find(':', open);
        // The last condition catches a colon that belongs to later text. In "{a} b:c" the closing
        // brace is at 2 and the colon at 5, so the brace is reported instead of being read as a
        // kind that runs on to the colon.
        if (close == std::string_view::npos || colon == std::string_view::npos || colon > close) {
            found.push_back({"?", std::string(text.substr(open, 20))});
            continue;
        }
        // For "{in:k}" open is 0, colon 3 and close 5: the kind is the two characters from 1, the
        // name the one character from 4.
        found.push_back({std::string(text.substr(open + 1, colon - open - 1)),
                         std::string(text.substr(colon + 1, close - colon - 1))});
    }
    return found;
}

// Symbols are compared character for character, so "K" does not pass for an input "k". An empty
// list declares nothing.
bool declares(const std::vector<qo::InputSpec>& inputs, const std::string& name) {
    return std::any_of(inputs.begin(), inputs.end(), [&](const qo::InputSpec& in) { return in.symbol == name; });
}

bool declares(const std::vector<qo::OutputSpec>& outputs, const std::string& name) {
    return std::any_of(outputs.begin(), outputs.end(), [&](const qo::OutputSpec& out) { return out.symbol == name; });
}

// Looks up the catalogue's keys in the manifest. Together with the equal counts this shows that
// both hold the same keys, as long as the catalogue repeats none.
TEST(ModelBuiltInManifest, HoldsEveryCapabilityOfTheCatalogue) {
    const auto triples = catalogue_triples();
    // The catalogue and form tests expect the same count of 83, so a capability added to the model
    // changes the number in all three.
    ASSERT_EQ(triples.size(), 83u);
    EXPECT_EQ(manifest().caps.size(), 83u);
    for (const qorvel::CapabilityTriple* triple : triples) {
        auto cap = manifest().caps.find(triple->key);
        // An ASSERT, because the checks below dereference cap, which an end iterator does not
        // allow.
        ASSERT_NE(cap, manifest().caps.end()) << triple->key;
        EXPECT_EQ(cap->second.name, triple->name) << triple->key;
        EXPECT_EQ(cap->second.kind, "procedure") << triple->key;
        EXPECT_FALSE(cap->second.purpose.empty()) << triple->key;
        EXPECT_FALSE(cap->second.question.empty()) << triple->key;
        EXPECT_FALSE(cap->second.eq.empty()) << triple->key;
        for (const qorvel::EqPart& part : cap->second.eq) EXPECT_LE(part.style, 2) << triple->key;
        for (const qo::json::Value& condition : cap->second.conditions) EXPECT_TRUE(condition.is_string());
    }
    // Three of the 83 capabilities have no explanation, which leaves 80. The loop below names the
    // three, so one explanation lost and another gained cannot cancel out.
    EXPECT_EQ(manifest().explain.size(), 80u);
    for (std::string_view key : {"bio_protein_extinction", "bio_restriction_sites", "bio_transcription"}) {
        EXPECT_FALSE(manifest().explain.contains(std::string(key))) << key;
    }
    for (const auto& [key, explain] : manifest().explain) {
        EXPECT_TRUE(explain.short_text.has_value()) << key;
        EXPECT_TRUE(explain.standard_text.has_value()) << key;
    }
}

TEST(ModelBuiltInManifest, EveryFormulaTreePassesTheCheck) {
    int records_with_conditions_typeset = 0;
    for (const auto& [key, cap] : manifest().caps) {
        ASSERT_TRUE(cap.math.has_value()) << key;
        ASSERT_TRUE(cap.math->is_array()) << key;
        // A tree is a nested JSON array with the node's tag as its first element, as in the k-mer
        // record below; the root has to carry the tag "g".
        EXPECT_EQ(cap.math->as_array().at(0).as_string(), "g") << key;
        auto checked = qorvel::check_math_node(*cap.math);
        EXPECT_TRUE(checked) << key << ": " << checked.error();
        // Typeset conditions are optional. The counter makes sure at the end that the checks below
        // ran for at least one record, since the test would otherwise pass with none.
        if (cap.cond_math.empty()) continue;
        ++records_with_conditions_typeset;
        EXPECT_EQ(cap.cond_math.size(), cap.conditions.size()) << key;
        for (const auto& tree : cap.cond_math) {
            // A slot may be empty. It still counts in the size check above, so cond_math keeps the
            // length of conditions even where a condition has no tree.
            if (!tree) continue;
            auto condition = qorvel::check_math_node(*tree);
            EXPECT_TRUE(condition) << key << " (condition): " << condition.error();
        }
    }
    EXPECT_GT(records_with_conditions_typeset, 0);
}

TEST(ModelBuiltInManifest, PlaceholdersNameInputsAndOutputsOfThePack) {
    const qo::Pack& pack = orvane::pack();
    for (const auto& [key, explain] : manifest().explain) {
        const qo::Procedure* procedure = pack.find_procedure(key);
        ASSERT_NE(procedure, nullptr) << key;
        for (const auto& text : {explain.short_text, explain.standard_text}) {
            // An absent template reads as empty text and yields no placeholders. The Placeholder
            // objects own their strings, so the names stay valid even when the text they were cut
            // from is gone.
            for (const Placeholder& p : placeholders(text.value_or(""))) {
                // The kind decides where the name must be declared: "in" among the inputs, "out"
                // among the outputs, "val" in either. Other kinds fail, including the "?" of a
                // brace that opens no placeholder.
                const bool known = p.kind == "in"    ? declares(procedure->inputs, p.name)
                                   : p.kind == "out" ? declares(procedure->outputs, p.name)
                                   : p.kind == "val" ? declares(procedure->inputs, p.name) ||
                                                           declares(procedure->outputs, p.name)
                                                     : false;
                EXPECT_TRUE(known) << key << ": {" << p.kind << ":" << p.name << "}";
            }
        }
    }
}

TEST(ModelBuiltInManifest, RecordsMatchTheDeclarationsOfThePack) {
    const qo::Pack& pack = orvane::pack();
    for (const auto& [key, cap] : manifest().caps) {
        const qo::Procedure* procedure = pack.find_procedure(key);
        ASSERT_NE(procedure, nullptr) << key;
        // The worked example gives every declared input, and nothing else.
        std::set<std::string> example_names;
        for (const auto& [name, input] : cap.example) {
            example_names.insert(name);
            EXPECT_TRUE(declares(procedure->inputs, name)) << key << ": " << name;
            EXPECT_FALSE(input.value.empty()) << key << ": " << name;
            // The example writes no unit because this model's inputs are plain numbers; the form
            // fills in "1" from the kind.
            EXPECT_EQ(input.unit, "") << key << ": " << name;
        }
        // The names are distinct and declared, so an equal count means that no input is missing,
        // provided the pack declares no symbol twice.
        EXPECT_EQ(example_names.size(), procedure->inputs.size()) << key;
        // The outputs in the pack's order, with its meanings.
        ASSERT_EQ(cap.outputs.size(), procedure->outputs.size()) << key;
        // The ASSERT on the sizes keeps i inside both lists.
        for (std::size_t i = 0; i < cap.outputs.size(); ++i) {
            EXPECT_EQ(cap.outputs[i].symbol, procedure->outputs[i].symbol) << key;
            EXPECT_EQ(cap.outputs[i].meaning, procedure->outputs[i].meaning) << key;
            EXPECT_EQ(cap.outputs[i].unit, "") << key;
        }
        // The conditions are the assumptions the pack shows with an answer.
        ASSERT_EQ(cap.conditions.size(), procedure->assumptions.size()) << key;
        for (std::size_t i = 0; i < cap.conditions.size(); ++i) {
            EXPECT_EQ(cap.conditions[i].as_string(), procedure->assumptions[i]) << key;
        }
    }
}

TEST(ModelBuiltInManifest, TheKmerRecordAsDocumented) {
    const qorvel::CapData& cap = manifest().caps.at("bio_kmer_counts");
    EXPECT_EQ(cap.purpose,
              "Overlapping k-mer counts: the number of k-mers, of distinct k-mers, the highest count and the most "
              "frequent k-mer (alphabetically first among ties).");
    ASSERT_EQ(cap.eq.size(), 3u);
    EXPECT_EQ(cap.eq[2].text, " = n - k + 1");
    EXPECT_EQ(cap.question, "k-mer counts: seq = ATATAT, k = 2");
    // to_text writes no spaces between elements, so the text pins the structure along with the
    // symbols. The minus here is the mathematical sign, while the plain text in eq has a hyphen.
    EXPECT_EQ(qo::json::to_text(*cap.math),
              R"(["g",[["_",["i","N"],["g",[["i","k"]]]],["o","="],["i","n"],["o","−"],["i","k"],["o","+"],)"
              R"(["n","1"]]])");
    ASSERT_EQ(cap.cond_math.size(), 1u);
    EXPECT_EQ(qo::json::to_text(*cap.cond_math[0]),
              R"(["g",[["n","1"],["o","≤"],["i","k"],["o","≤"],["t"," sequence length"]]])");
    EXPECT_EQ(cap.example.at("seq").value, "ATATAT");
    EXPECT_EQ(cap.example.at("k").value, "2");
    EXPECT_EQ(manifest().explain.at("bio_kmer_counts").short_text,
              "The sequence yields {out:total} total k-mers with {out:distinct} distinct patterns, where the most "
              "frequent is {out:most_frequent}.");
}

}  // namespace
