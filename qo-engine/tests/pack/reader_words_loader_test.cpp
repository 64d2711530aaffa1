// Tests of the reader words loader: the question reader's keywords and names
// written into a loaded Pack, and the documents it refuses.
#include "qo/pack/reader_words_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "qo/pack/pack_loader.h"

namespace qo {
namespace {

using Words = std::vector<std::string>;

// Builds a small pack from JSON and runs load_reader_words over it, checking both what the loader
// writes and which documents it refuses. The loader changes the pack in place, so each test starts
// from a fresh one made here. Its first procedure has two inputs and an output to hang reader
// words on; its second has keywords only and mostly stands for a capability the document says
// nothing about. The accepting tests then read the pack back through its fields and through
// read_keywords() and read_as(), while the refusing test compares the error text and looks for
// leftovers in the pack.
Pack two_procedures() {
    auto pack = load_pack(R"({"kinds": {}, "relations": [], "procedures": [
        {"key": "bio_a", "keywords": ["alpha"],
         "inputs": [{"symbol": "x", "meaning": "first length"}, {"symbol": "y", "meaning": "second length"}],
         "outputs": [{"symbol": "z", "meaning": "their ratio"}]},
        {"key": "bio_b", "keywords": ["beta", "data"]}]})");
    // EXPECT and not ASSERT, because ASSERT macros return without a value and so only compile in
    // functions returning void.
    EXPECT_TRUE(pack.has_value());
    return pack ? std::move(*pack) : Pack{};
}

TEST(ReaderWordsLoader, GivesTheReaderItsOwnWordsAndLeavesThePackTextsAsWritten) {
    Pack pack = two_procedures();
    // One document fills every top-level list and names bio_a but leaves out bio_b, so the
    // assertions below cover both a described capability and one that has to fall back to the
    // pack.
    ASSERT_TRUE(load_reader_words(pack, R"({"everyday": ["data", "hello"],
        "unoffered": ["single linkage", "jackknife"], "statistics": ["p value"], "nearest": {"f84": "bio_b"},
        "other_subjects": ["french"],
        "capabilities": {"bio_a": {"keywords": ["alpha", "ratio"], "untaken_conditions": ["circular"], "generic": true,
                                   "inputs": {"x": {"names": "first length, the shorter one"}},
                                   "outputs": {"z": {"names": "ratio of the lengths"}}}}})"));
    const Procedure& a = pack.procedures[0];
    const Procedure& b = pack.procedures[1];
    // The pack's own keywords stay as loaded; the reader's words are kept apart from them and are
    // seen through read_keywords().
    EXPECT_EQ(a.keywords, (Words{"alpha"}));
    // The capability's words come first and the everyday words follow in document order: alpha,
    // ratio, then data, hello.
    EXPECT_EQ(a.read_keywords(), (Words{"alpha", "ratio", "data", "hello"}));
    // A capability the document leaves out reads its own keywords; an
    // everyday word it already holds is not repeated.
    EXPECT_EQ(b.read_keywords(), (Words{"beta", "data", "hello"}));
    EXPECT_EQ(a.inputs[0].meaning, "first length");
    EXPECT_EQ(a.inputs[0].read_as(), "first length, the shorter one");
    // The document gives no names for y, so read_as() falls back to the meaning written in the
    // pack.
    EXPECT_EQ(a.inputs[1].read_as(), "second length");
    EXPECT_EQ(a.outputs[0].meaning, "their ratio");
    EXPECT_EQ(a.outputs[0].read_as(), "ratio of the lengths");
    EXPECT_EQ(pack.unoffered, (Words{"single linkage", "jackknife"}));
    EXPECT_EQ(pack.statistics, (Words{"p value"}));
    EXPECT_EQ(pack.other_subjects, (Words{"french"}));
    EXPECT_EQ(a.untaken_conditions, (Words{"circular"}));
    EXPECT_TRUE(b.untaken_conditions.empty());
    // Each entry pairs a word with the key of an existing procedure; the refusal table below shows
    // that an unknown key such as bio_c is an error.
    EXPECT_EQ(pack.nearest, (std::vector<std::pair<std::string, std::string>>{{"f84", "bio_b"}}));
    EXPECT_TRUE(a.generic);
    EXPECT_FALSE(b.generic);
}

TEST(ReaderWordsLoader, ReadsTheFactsAnInputOrOutputDeclares) {
    Pack pack = two_procedures();
    // The facts are spread over x, y and z so that a field set on one quantity can also be checked
    // as untouched on another.
    ASSERT_TRUE(load_reader_words(pack, R"({"capabilities": {"bio_a": {
        "inputs": {"x": {"per_item": true, "concentration": true, "unit": "nM", "quoted": ["*"],
                         "choice_names": {"e": ["natural", "nats"], "2": ["bits"]}},
                   "y": {"smaller": "x", "one_fewer_than": "x", "letters": "protein", "score": true, "favours": "A",
                         "against": "aa", "signed": true, "complement": ["parental", "remains"]}},
        "outputs": {"z": {"count": true, "means": ["harmonic"], "written": ["1/D"], "estimates": "theta",
                          "estimator": ["watterson"], "given_in": ["g/mol", "Da"], "per_site": true}}}}})"));
    const QuantityReading& x = pack.procedures[0].inputs[0].reading;
    EXPECT_TRUE(x.per_item && x.concentration);
    // Flags the document does not give stay false. That holds for is_smaller too: y names x as its
    // smaller partner, yet loading does not mark x in return.
    EXPECT_FALSE(x.fraction || x.count || x.is_smaller);
    EXPECT_EQ(x.unit, "nM");
    EXPECT_EQ(x.quoted, (Words{"*"}));
    // Stops the test on a wrong size, since the lines below index into the vector.
    ASSERT_EQ(x.choice_names.size(), 2u);
    // Choices keep the order of the document. Sorting by key would put "2" before "e" and break
    // this line.
    EXPECT_EQ(x.choice_names[0].first, "e");
    EXPECT_EQ(x.choice_names[0].second, (Words{"natural", "nats"}));
    EXPECT_EQ(x.choice_names[1].second, (Words{"bits"}));
    const QuantityReading& y = pack.procedures[0].inputs[1].reading;
    EXPECT_EQ(y.smaller, "x");
    EXPECT_EQ(y.one_fewer_than, "x");
    EXPECT_EQ(y.letters, "protein");
    EXPECT_TRUE(y.score);
    EXPECT_FALSE(x.score);
    EXPECT_EQ(y.favours, "A");
    EXPECT_EQ(y.against, "aa");
    EXPECT_TRUE(x.favours.empty() && x.against.empty());
    // The JSON key is "signed", but the field is signed_value because signed is a C++ keyword.
    EXPECT_TRUE(y.signed_value);
    EXPECT_FALSE(x.signed_value);
    EXPECT_EQ(y.complement, (Words{"parental", "remains"}));
    EXPECT_TRUE(x.complement.empty());
    // An entry may declare facts without giving any names text.
    EXPECT_TRUE(y.names.empty());
    // Outputs are read into the same QuantityReading type as inputs.
    const QuantityReading& z = pack.procedures[0].outputs[0].reading;
    EXPECT_TRUE(z.count);
    EXPECT_EQ(z.means, (Words{"harmonic"}));
    EXPECT_EQ(z.written, (Words{"1/D"}));
    EXPECT_EQ(z.estimates, "theta");
    EXPECT_EQ(z.estimator, (Words{"watterson"}));
    EXPECT_EQ(z.given_in, (Words{"g/mol", "Da"}));
    EXPECT_TRUE(x.given_in.empty());
    EXPECT_TRUE(z.per_site);
    EXPECT_FALSE(x.per_site);
}

TEST(ReaderWordsLoader, WithoutReaderWordsTheReaderReadsThePackTexts) {
    Pack pack = two_procedures();
    // Every section is optional, so an empty object loads successfully. An array at the top level
    // is refused, as the first row of the table below shows.
    ASSERT_TRUE(load_reader_words(pack, "{}"));
    EXPECT_EQ(pack.procedures[1].read_keywords(), (Words{"beta", "data"}));
    EXPECT_EQ(pack.procedures[0].inputs[0].read_as(), "first length");
}

TEST(ReaderWordsLoader, RefusesADocumentThatDoesNotFitThePackAndChangesNothing) {
    // Each row pairs a document with its complete error text. The text is compared for equality,
    // so rewording a message in the loader means changing it here as well. The messages say where
    // the problem lies: the document, a capability, or the inputs or outputs of one.
    const struct {
        const char* document;
        const char* failure;
    } cases[] = {
        {"[1]", "no reader words"},
        {R"({"everyday": "data"})", "the document: 'everyday' is not a list"},
        {R"({"everyday": ["data", 3]})", "the document: 'everyday' holds a non-text"},
        {R"({"unoffered": ["jackknife", null]})", "the document: 'unoffered' holds a non-text"},
        {R"({"statistics": "p value"})", "the document: 'statistics' is not a list"},
        {R"({"other_subjects": [1]})", "the document: 'other_subjects' holds a non-text"},
        {R"({"capabilities": {"bio_a": {"untaken_conditions": [true]}}})",
         "'bio_a': 'untaken_conditions' holds a non-text"},
        {R"({"capabilities": {"bio_a": {"generic": "yes"}}})", "'bio_a': 'generic' is not true or false"},
        {R"({"nearest": ["f84"]})", "the document: 'nearest' is not an object"},
        {R"({"nearest": {"f84": 3}})", "the document: 'nearest' of 'f84' is not a text"},
        {R"({"nearest": {"f84": "bio_c"}})", "the document: 'nearest' of 'f84' is no capability"},
        {R"({"capabilities": []})", "no capabilities"},
        {R"({"capabilities": {"bio_c": {}}})", "unknown capability 'bio_c'"},
        {R"({"capabilities": {"bio_a": {"keywords": ["x", 1]}}})", "'bio_a': 'keywords' holds a non-text"},
        {R"({"capabilities": {"bio_a": {"inputs": {"w": {"names": "w"}}}}})", "'bio_a' inputs: no 'w'"},
        {R"({"capabilities": {"bio_a": {"outputs": {"x": {"names": "x"}}}}})", "'bio_a' outputs: no 'x'"},
        {R"({"capabilities": {"bio_a": {"inputs": {"x": {"names": 2}}}}})",
         "'bio_a' inputs: 'x' has a field of the wrong type"},
        {R"({"capabilities": {"bio_a": {"inputs": {"x": {"per_item": "yes"}}}}})",
         "'bio_a' inputs: 'x' has a field of the wrong type"},
        {R"({"capabilities": {"bio_a": {"inputs": {"x": {"against": ["aa"]}}}}})",
         "'bio_a' inputs: 'x' has a field of the wrong type"},
        {R"({"capabilities": {"bio_a": {"inputs": {"x": {"signed": "yes"}}}}})",
         "'bio_a' inputs: 'x' has a field of the wrong type"},
        {R"({"capabilities": {"bio_a": {"inputs": {"x": {"complement": "parental"}}}}})",
         "'bio_a' inputs: 'x' has a field of the wrong type"},
        {R"({"capabilities": {"bio_a": {"outputs": {"z": {"given_in": "Da"}}}}})",
         "'bio_a' outputs: 'z' has a field of the wrong type"},
        {R"({"capabilities": {"bio_a": {"outputs": {"z": {"per_site": 1}}}}})",
         "'bio_a' outputs: 'z' has a field of the wrong type"},
        {R"({"capabilities": {"bio_a": {"inputs": {"x": {"choice_names": {"e": "nats"}}}}}})",
         "'bio_a' inputs: 'x': 'e' is not a list"},
    };
    for (const auto& c : cases) {
        // A new pack for each row keeps anything left by one document from affecting the checks on
        // the next.
        Pack pack = two_procedures();
        const auto read = load_reader_words(pack, c.document);
        // Ends the whole test at the first document that is accepted, because the next line reads
        // the error, which exists only on failure.
        ASSERT_FALSE(read) << c.document;
        EXPECT_EQ(read.error(), c.failure) << c.document;
        // Whatever the reason for the refusal, bio_a must still have no reader words and must
        // still read its input by the pack's text.
        EXPECT_TRUE(pack.procedures[0].reader_keywords.empty());
        EXPECT_EQ(pack.procedures[0].inputs[0].read_as(), "first length");
    }
    // A valid first part does not survive the failure of a later one.
    Pack pack = two_procedures();
    // Everything here is valid up to bio_c, which the pack does not have. The lists and the entry
    // for bio_a therefore come before the error in the document, and the checks below show that
    // none of them reached the pack.
    const auto read = load_reader_words(pack, R"({"everyday": ["hello"], "unoffered": ["jackknife"],
        "statistics": ["variance"], "capabilities": {
        "bio_a": {"inputs": {"x": {"names": "renamed"}}, "untaken_conditions": ["circular"]}, "bio_c": {}}})");
    ASSERT_FALSE(read);
    EXPECT_EQ(pack.procedures[0].inputs[0].read_as(), "first length");
    // The everyday word "hello" must not have reached bio_b either, although the document never
    // names that procedure.
    EXPECT_TRUE(pack.procedures[1].reader_keywords.empty());
    EXPECT_TRUE(pack.unoffered.empty());
    EXPECT_TRUE(pack.statistics.empty());
    EXPECT_TRUE(pack.procedures[0].untaken_conditions.empty());
    // Text that is not complete JSON is refused too; only the failure is checked here, not its
    // message.
    EXPECT_FALSE(load_reader_words(pack, "{"));
}

}  // namespace
}  // namespace qo
