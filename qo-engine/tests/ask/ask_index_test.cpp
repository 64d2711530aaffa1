// Tests of the question index: fields, rarity and name words.
#include "qo/ask/ask_index.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "ask/procedure_words.h"
#include "ask/siphash.h"
#include "ask_test_support.h"

namespace qo {
namespace {

using ask_test::load_fixture;
using ask_test::pack_of;

// Puts a word set in byte order, so that a test can compare all of it with a literal list whatever
// order the set iterates in.
std::vector<std::string> sorted(const TextSet& words) {
    std::vector<std::string> out(words.begin(), words.end());
    std::sort(out.begin(), out.end());
    return out;
}

// A pack of n procedures "bio_p<i>" named "Item p<i>"; the first two share
// the word "pair" in their methods.
std::string numbered_pack(int n, const std::string& model = "numbered") {
    std::string procedures;
    for (int i = 0; i < n; ++i) {
        if (i > 0) procedures += ",";
        const std::string method = i < 2 ? "pair" : "";
        // The word "p<i>" goes into both the key and the name, so it stands in two fields of a
        // single capability; the rarity test relies on that.
        procedures += R"({"key": "bio_p)" + std::to_string(i) + R"(", "name": "Item p)" + std::to_string(i) +
                      R"(", "method": ")" + method + R"("})";
    }
    return R"({"model": ")" + model + R"(", "kinds": {}, "relations": [], "procedures": [)" + procedures + "]}";
}

TEST(AskIndex, BuildsWeightedFieldsPerCapability) {
    const Pack pack = load_fixture("search_pack.json");
    const AskIndex index = build_ask_index(pack);
    ASSERT_EQ(index.capabilities.size(), 9u);
    EXPECT_EQ(index.name_words.size(), 9u);

    const IndexedCapability& formula = index.capabilities[0];
    EXPECT_EQ(formula.key, "fx_growth");
    EXPECT_EQ(formula.kind, "formula");
    EXPECT_EQ(formula.topic, "population models");
    // ASSERT stops the test here if the count is wrong, since the loop below indexes all six
    // fields.
    ASSERT_EQ(formula.fields.size(), 6u);
    const float formula_weights[] = {4.0f, 3.5f, 2.0f, 1.5f, 1.0f, 0.7f};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(formula.fields[i].weight, formula_weights[i]);
    EXPECT_EQ(sorted(formula.fields[3].words),
              (std::vector<std::string>{"growth", "number", "population", "rate", "size"}));
    EXPECT_EQ(formula.snippets, (std::vector<std::string>{"a culture doubling every hour", "N = N0 * exp(r * t)"}));
    EXPECT_EQ(formula.method, "N = N0 * exp(r * t)");

    const IndexedCapability& gc = index.capabilities[1];
    EXPECT_EQ(gc.kind, "procedure");
    EXPECT_EQ(gc.topic, "sequences / composition");
    ASSERT_EQ(gc.fields.size(), 7u);
    // A procedure has one field more than a formula: the keywords, at 3.0 between the key words
    // (3.5) and the field at 2.0. From there on, the same weights sit one position later than in a
    // formula.
    const float procedure_weights[] = {4.0f, 3.5f, 3.0f, 2.0f, 1.5f, 1.0f, 0.7f};
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(gc.fields[i].weight, procedure_weights[i]);
    EXPECT_EQ(sorted(gc.fields[1].words), (std::vector<std::string>{"bio", "content", "gc"}));
    EXPECT_EQ(sorted(gc.fields[2].words), (std::vector<std::string>{"cytosine", "guanine"}));
    // Single letters such as "c" and "g" are kept as words of this field.
    EXPECT_EQ(sorted(gc.fields[4].words), (std::vector<std::string>{"base", "c", "dna", "fraction", "g", "sequence"}));
    EXPECT_EQ(gc.snippets.size(), 3u);

    EXPECT_EQ(index.capabilities[2].topic, "enzyme kinetics");
    const IndexedCapability& cell_free = index.capabilities[7];
    // The fixture's fallback topic; the other capabilities checked here have topics of their own.
    EXPECT_EQ(cell_free.topic, "other");
    EXPECT_TRUE(cell_free.fields[2].words.empty());  // no keywords: the field is still there
    EXPECT_TRUE(cell_free.fields[3].words.empty());

    // The vocabulary is every field word, sorted by bytes.
    EXPECT_TRUE(std::is_sorted(index.vocabulary.begin(), index.vocabulary.end()));
    // Equal sizes together with the containment check below tie the two together: a word with a
    // rarity but no vocabulary entry would make the sizes differ.
    EXPECT_EQ(index.vocabulary.size(), index.rarity.size());
    for (const std::string& w : index.vocabulary) EXPECT_TRUE(index.rarity.contains(w)) << w;

    // Input symbols are lower-cased; output symbols stay out.
    EXPECT_TRUE(index.input_symbols.contains("seq"));
    EXPECT_TRUE(index.input_symbols.contains("s"));
    EXPECT_TRUE(index.input_symbols.contains("n"));
    EXPECT_FALSE(index.input_symbols.contains("gc"));

    // Forms that do not read are dropped.
    ASSERT_EQ(index.forms.size(), 2u);
    EXPECT_EQ(index.forms[0].key, "bio_gc_content");
    EXPECT_EQ(index.forms[1].outcome, Outcome::NeedsInput);
}

TEST(AskIndex, RarityFollowsDocumentCounts) {
    // The expected values are ln(capabilities / capabilities holding the word + 1). With 83
    // procedures that is ln(83/83 + 1) = ln 2 for "bio", ln(83/1 + 1) = ln 84 for "p7" and ln(83/2
    // + 1) = ln 42.5 for "pair". Counting fields instead of capabilities would give "p7" the value
    // of "pair".
    const Pack pack = pack_of(numbered_pack(83));
    const AskIndex index = build_ask_index(pack);
    EXPECT_FLOAT_EQ(word_rarity(index, "bio"), 0.6931472f);   // in every capability
    EXPECT_FLOAT_EQ(word_rarity(index, "item"), 0.6931472f);
    EXPECT_FLOAT_EQ(word_rarity(index, "p7"), 4.4308167f);    // in one, in two of its fields
    EXPECT_FLOAT_EQ(word_rarity(index, "pair"), 3.7495041f);  // in two
    // A word outside the vocabulary gets exactly zero, so it can add nothing to a score.
    EXPECT_EQ(word_rarity(index, "absent"), 0.0f);

    // A pack without a "procedures" entry still loads, and its index is simply empty.
    const AskIndex empty = build_ask_index(pack_of(R"({"kinds": {}, "relations": []})"));
    EXPECT_TRUE(empty.capabilities.empty());
    EXPECT_TRUE(empty.vocabulary.empty());
    EXPECT_TRUE(empty.signatures.empty());
}

TEST(AskIndex, NameWordsAreDistinctWithTheirRarity) {
    const Pack pack = pack_of(R"({"kinds": {}, "relations": [], "procedures": [
        {"key": "bio_a", "name": "Cell counts of cells"}, {"key": "bio_b", "name": "Counter"}]})");
    const AskIndex index = build_ask_index(pack);
    // "counts" and "cells" are reduced to "count" and "cell", the repeated word is kept once and
    // "of" is dropped.
    EXPECT_EQ(index.name_words[0].words, (std::vector<std::string>{"cell", "count"}));
    // Each of the two words is in one of two capabilities, so each weighs ln(2/1 + 1) = ln 3, and
    // the weight of a name is their sum.
    EXPECT_FLOAT_EQ(index.name_words[0].weight, 2 * std::log(3.0f));
    // "counter" is not reduced to "count"; if it were, "count" would be in both capabilities and
    // the weight above would be smaller.
    EXPECT_EQ(index.name_words[1].words, (std::vector<std::string>{"counter"}));
}

TEST(AskIndex, HoldsEachProceduresWordSetsAndBuildsThemForOneItLacks) {
    const Pack pack = pack_of(R"({"kinds": {}, "relations": [], "procedures": [
        {"key": "bio_sw", "name": "Shannon-Wiener index", "topic": "ecology", "keywords": ["H prime"],
         "inputs": [{"symbol": "counts", "kind": "number", "type": "vector", "meaning": "individuals per species"}],
         "outputs": [{"symbol": "H_prime", "meaning": "diversity, the Shannon entropy of the counts"}]}]})");
    const AskIndex index = build_ask_index(pack);
    const auto words = procedure_words(index, pack.procedures[0]);
    // This compares the handles, not the sets: a procedure the index holds gets the stored sets
    // back and nothing is built again.
    ASSERT_EQ(words, index.procedure_words.at("bio_sw"));
    using Set = TextSet;
    // The three sets grow step by step: name has the words of the name, named adds the keywords
    // ("h", "prime") and own adds the topic ("ecology"). A hyphenated word is held whole and in
    // its pieces.
    EXPECT_EQ(words->name, (Set{"shannon-wiener", "shannon", "wiener", "index"}));
    EXPECT_EQ(words->named, (Set{"shannon-wiener", "shannon", "wiener", "index", "h", "prime"}));
    EXPECT_EQ(words->own, (Set{"shannon-wiener", "shannon", "wiener", "index", "ecology", "h", "prime"}));
    // The result words come from several places: "individual" from the meaning of the input,
    // "entropy" from the meaning of the output, and "h_prime" from the output's symbol in lower
    // case.
    EXPECT_TRUE(words->results.contains("individual") && words->results.contains("entropy") &&
                words->results.contains("h_prime"));
    ASSERT_EQ(words->outputs.size(), 1u);
    // Of the meaning "diversity, the Shannon entropy of the counts" only the word before the comma
    // is the head.
    EXPECT_EQ(words->output_heads[0], "diversity");

    // A procedure the index does not hold (a pack edited since) gets its own.
    Procedure edited = pack.procedures[0];
    // The new key is not in the index, so the sets must come from the procedure passed in.
    edited.key = "bio_other";
    edited.keywords = {"entropy"};
    const auto built = procedure_words(index, edited);
    EXPECT_TRUE(built->named.contains("entropy"));
    // "prime" stood only in the replaced keywords and in the output's symbol, so finding it here
    // would mean the old sets had been returned.
    EXPECT_FALSE(built->named.contains("prime"));
}

TEST(AskIndex, GroupsProceduresByInputSignature) {
    const Pack pack = pack_of(R"({"kinds": {}, "relations": [], "procedures": [
        {"key": "bio_none"},
        {"key": "bio_optional", "inputs": [{"symbol": "a", "kind": "k", "type": "text", "required": false}]},
        {"key": "bio_ab", "inputs": [{"symbol": "a", "kind": "number", "type": "vector"},
                                     {"symbol": "b", "kind": "number"}]},
        {"key": "bio_ba", "inputs": [{"symbol": "b", "kind": "number", "type": "number"},
                                     {"symbol": "a", "kind": "number", "type": "vector"}]}]})");
    const AskIndex index = build_ask_index(pack);
    using Keys = std::vector<std::string>;
    // Each procedure is filed twice: under its required inputs alone, and under all of its inputs
    // followed by the marker {"*", "all"}. With its one optional input, bio_optional is therefore
    // found under the empty signature as well as under optional_all.
    const InputSignature empty;
    const InputSignature all_only = {{"*", "all"}};
    // Entries are {type, kind} in sorted order, so bio_ab and bio_ba meet in one signature
    // although they list their inputs in opposite order. The input "b" of bio_ab gives no type and
    // counts as "number".
    const InputSignature pair = {{"number", "number"}, {"vector", "number"}};
    InputSignature pair_all = pair;
    // The marker goes last and is not sorted in; by bytes "*" would come before "number".
    pair_all.emplace_back("*", "all");
    const InputSignature optional_all = {{"text", "k"}, {"*", "all"}};
    EXPECT_EQ(index.signatures.at(empty), (Keys{"bio_none", "bio_optional"}));
    EXPECT_EQ(index.signatures.at(all_only), (Keys{"bio_none"}));
    EXPECT_EQ(index.signatures.at(optional_all), (Keys{"bio_optional"}));
    EXPECT_EQ(index.signatures.at(pair), (Keys{"bio_ab", "bio_ba"}));
    EXPECT_EQ(index.signatures.at(pair_all), (Keys{"bio_ab", "bio_ba"}));
    // Four procedures filed twice make eight entries, but only five different signatures: empty,
    // all_only, optional_all, pair and pair_all.
    EXPECT_EQ(index.signatures.size(), 5u);
}

TEST(AskIndex, FingerprintIsSipHash13OfThePackOutline) {
    // Python 3.11 hashes bytes with SipHash-1-3; with PYTHONHASHSEED=0 its
    // key is zero: hash(b"abc") == -4594863902769663758.
    SipHash13 abc;
    abc.update("abc");
    // Python prints the hash as a signed number; the cast wraps it to the same 64 bits unsigned.
    EXPECT_EQ(abc.finish(), static_cast<uint64_t>(-4594863902769663758LL));
    SipHash13 pieces;  // fed in pieces across the 8-byte blocks
    // The first piece fills one block exactly, the single byte opens the next, and the last 16
    // bytes run across the boundaries at 16 and 24. The text is 25 bytes long, so one byte is left
    // over for finish().
    pieces.update("hello wo");
    pieces.update_byte('r');
    pieces.update("ld, this is long");
    SipHash13 whole;
    whole.update("hello world, this is long");
    EXPECT_EQ(pieces.finish(), whole.finish());
    EXPECT_EQ(whole.finish(), 7650859633215404784ull);

    // Two packs loaded separately from the same text must agree, so the fingerprint depends on
    // content and not on where a pack lives.
    const Pack a = pack_of(numbered_pack(3));
    const Pack b = pack_of(numbered_pack(3));
    EXPECT_EQ(pack_fingerprint(a), pack_fingerprint(b));
    EXPECT_NE(pack_fingerprint(a), pack_fingerprint(pack_of(numbered_pack(4))));
    EXPECT_NE(pack_fingerprint(a), pack_fingerprint(pack_of(numbered_pack(3, "other"))));
    Pack c = pack_of(numbered_pack(3));
    // The keys, names and number of procedures stay the same; one added template alone must change
    // the fingerprint.
    c.procedures[1].templates.push_back("one more");
    EXPECT_NE(pack_fingerprint(a), pack_fingerprint(c));
}

TEST(AskIndexCache, SharesOneIndexPerPackAndEvictsTheOldest) {
    const Pack first = pack_of(numbered_pack(2, "cache-first"));
    const std::shared_ptr<const AskIndex> held = ask_index(first);
    EXPECT_EQ(ask_index(first), held);

    // 64 other packs push the first one out; its handle stays valid.
    std::deque<Pack> others;
    for (int i = 0; i < 64; ++i) {
        others.push_back(pack_of(numbered_pack(1, "cache-" + std::to_string(i))));
        ask_index(others.back());
    }
    EXPECT_EQ(detail::ask_index_cache_size(), 64u);
    const std::shared_ptr<const AskIndex> rebuilt = ask_index(first);
    // This inequality means something because held still owns the first index: its memory cannot
    // have been reused for the rebuilt one.
    EXPECT_NE(rebuilt, held);
    EXPECT_EQ(held->capabilities.size(), 2u);
    EXPECT_EQ(held->capabilities[1].key, "bio_p1");
    EXPECT_EQ(detail::ask_index_cache_size(), 64u);
}

TEST(AskIndexCache, ThreadsAskingAtOnceAllGetACompleteIndex) {
    const Pack pack = pack_of(numbered_pack(40, "cache-threads"));
    constexpr int thread_count = 8;
    // Sized before the threads start, so that each thread writes its own slot without a lock; the
    // joins make those writes visible to the checks below.
    std::vector<std::shared_ptr<const AskIndex>> got(thread_count);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < thread_count; ++t) {
        // t is captured by value because the loop goes on changing it; the locals captured by
        // reference outlive the threads, which are joined below.
        threads.emplace_back([&, t] {
            // Each thread reports in and then spins until all eight have, so that the calls to
            // ask_index() overlap as far as possible.
            ++ready;
            while (ready.load() < thread_count) std::this_thread::yield();
            got[static_cast<std::size_t>(t)] = ask_index(pack);
        });
    }
    for (std::thread& t : threads) t.join();
    const std::shared_ptr<const AskIndex> stored = ask_index(pack);
    bool stored_is_one_of_them = false;
    for (const auto& index : got) {
        ASSERT_EQ(index->capabilities.size(), 40u);
        // Threads may hold different index objects, so their contents are compared; only one of
        // the handles has to be the stored one.
        EXPECT_EQ(index->vocabulary, stored->vocabulary);
        stored_is_one_of_them = stored_is_one_of_them || index == stored;
    }
    EXPECT_TRUE(stored_is_one_of_them);
    EXPECT_EQ(ask_index(pack), stored);  // later calls keep returning the first one stored
}

}  // namespace
}  // namespace qo
