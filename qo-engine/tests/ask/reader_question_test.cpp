// Tests of ask as a whole: limits, forms and outcomes.
#include <gtest/gtest.h>

#include "ask/reader_words.h"
#include "ask/tokenizer.h"
#include "reader_test_support.h"

namespace qo {
namespace {

using ask_test::keys_of;
using ask_test::text_of;

class AskReaderAsk : public ::testing::Test {
protected:
    ask_test::ReaderFixture fx{"reader_pack.json"};
};

// n counts pieces, not characters: repeat("x ", 400) has 800 characters, which reaches the token
// limit while staying well under the length limit.
std::string repeat(std::string_view piece, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += piece;
    return out;
}

TEST_F(AskReaderAsk, LengthAndTokenLimits) {
    // One character over the limit, and a single token, so only the length check can refuse it.
    const json::Value long_q = fx.ask(repeat("a", 2001));
    EXPECT_EQ(text_of(long_q, "outcome"), "INVALID_INPUT");
    EXPECT_EQ(text_of(long_q, "message"), "The question is longer than 2000 characters.");
    // Characters, not bytes: 2000 copies of a two-byte letter are read.
    EXPECT_NE(text_of(fx.ask(repeat("é", 2000)), "message"), "The question is longer than 2000 characters.");
    // This shows only that the length message is absent; the question may still fail for another
    // reason.
    EXPECT_NE(text_of(fx.ask(repeat("a", 2000)), "message"), "The question is longer than 2000 characters.");

    // The tokenizer stops at 400 tokens, so a full list cannot be told from one cut short: 400
    // words are refused and 399 pass.
    EXPECT_EQ(text_of(fx.ask(repeat("x ", 400)), "message"), "The question is too long to read.");
    EXPECT_NE(text_of(fx.ask(repeat("x ", 399)), "message"), "The question is too long to read.");
    // Counted as written, before "w/" (two tokens) is read as "with" (one):
    // the tokens past the limit are never dropped unseen.
    EXPECT_EQ(text_of(fx.ask(repeat("w/ ", 200)), "message"), "The question is too long to read.");

    for (const char* empty : {"", "   "}) {
        const json::Value r = fx.ask(empty);
        // keys_of joins the keys as they are stored, so their order is checked too. No "reading"
        // member appears here.
        EXPECT_EQ(keys_of(r), "outcome,capability,inputs,target,message");
        EXPECT_EQ(text_of(r, "outcome"), "UNRECOGNIZED_FORMAT");
        EXPECT_EQ(text_of(r, "message"), "Type a question, e.g. one of the documented examples.");
    }
}

TEST_F(AskReaderAsk, SolvedFormReadsItsOwnValues) {
    const json::Value r = fx.ask("Map distance for r = 0.35 with the haldane map");
    EXPECT_EQ(text_of(r, "reading"), "form");
    EXPECT_EQ(text_of(r, "outcome"), "SOLVED");
    // Compared as text, so input order and number spelling count: 0.35 stays a number and haldane
    // a string.
    EXPECT_EQ(json::to_text(*r.find("inputs")), R"({"r":0.35,"map":"haldane"})");
    EXPECT_EQ(text_of(r, "target"), "d");
}

TEST_F(AskReaderAsk, KeylessFormReportsItsOutcome) {
    const json::Value r = fx.ask("What is the map distance?");
    EXPECT_EQ(text_of(r, "outcome"), "NEEDS_INPUT");
    EXPECT_EQ(text_of(r, "message"),
              "This documented question is not answered by the package: see the capability's guide for what it "
              "computes.");
    // Unlike the answer to a blank question, this one ends with "reading".
    EXPECT_EQ(keys_of(r), "outcome,capability,inputs,target,message,reading");
}

TEST_F(AskReaderAsk, FormsOfTwoCapabilitiesAreAmbiguous) {
    const json::Value r = fx.ask("Distance of AAAA and AAAT");
    EXPECT_EQ(text_of(r, "outcome"), "AMBIGUOUS");
    EXPECT_EQ(json::to_text(*r.find("alternatives")),
              R"([{"capability":"t_jukes_cantor","name":"Jukes-Cantor distance"},{"capability":"t_kimura","name":"Kimura distance"}])");
    EXPECT_EQ(keys_of(r), "outcome,capability,inputs,target,message,alternatives,reading");
}

TEST_F(AskReaderAsk, KeylessFormsOfTwoOutcomesAreAmbiguousWithoutAlternatives) {
    const json::Value r = fx.ask("Frobnicate the widget");
    EXPECT_EQ(text_of(r, "outcome"), "AMBIGUOUS");
    // text_of gives "<missing>" for an absent member, so "[]" proves that the list is present and
    // empty.
    EXPECT_EQ(text_of(r, "alternatives"), "[]");
}

TEST_F(AskReaderAsk, SolvedFormBesideARefusingForm) {
    // The keyed form's answer is the refusing form's outcome: it stands.
    const json::Value r = fx.ask("Tally of 5 widgets");
    EXPECT_EQ(text_of(r, "outcome"), "INVALID_INPUT");
    EXPECT_EQ(text_of(r, "capability"), "t_refuser");
    // A refusal still carries an "answer" member.
    EXPECT_NE(r.find("answer"), nullptr);
}

TEST_F(AskReaderAsk, QuestionWordsSplitHyphensAndDropApostrophes) {
    // The tokenizer keeps "co-workers" as one token; the split into two words happens in
    // question_words.
    EXPECT_EQ(question_words(tokenize("Don't count the co-workers")),
              (std::vector<std::string>{"dont", "count", "the", "co", "workers"}));
}

TEST_F(AskReaderAsk, SignatureKeysListProceduresWithTheSameInputs) {
    const Procedure* jc = fx.pack->find_procedure("t_jukes_cantor");
    // Stops the test here on null, since jc is dereferenced next.
    ASSERT_NE(jc, nullptr);
    // The list includes the procedure whose inputs were passed in.
    EXPECT_EQ(signature_keys(*fx.index, jc->inputs), (std::vector<std::string>{"t_jukes_cantor", "t_kimura"}));
}

TEST_F(AskReaderAsk, SameInputsComparesNumberTexts) {
    const std::vector<NamedInput> a = {{"x", InputValue::Integer{2}}};
    const std::vector<NamedInput> b = {{"x", InputValue::Float{2.0}}};
    EXPECT_TRUE(same_inputs(a, a));
    // Integer 2 and Float 2.0 are equal as numbers but differ as texts, so they are not the same
    // input.
    EXPECT_FALSE(same_inputs(a, b));
    EXPECT_FALSE(same_inputs(a, {}));
}

}  // namespace
}  // namespace qo
