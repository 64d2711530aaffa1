// Tests of the question reader's answers.
#include <gtest/gtest.h>

#include "ask/ask_result.h"
#include "reader_test_support.h"

namespace qo {
namespace {

using ask_test::keys_of;
using ask_test::text_of;

// Readings here are filled in by hand and passed straight to build_answer, so these tests depend
// on the pack but not on how a question is parsed. GoogleTest constructs the fixture anew for each
// test, so no test sees another's state.
class AskReaderAnswer : public ::testing::Test {
protected:
    ask_test::ReaderFixture fx{"reader_pack.json"};

    // Sets the key alone; each test then adds just the inputs, needs or doubts whose effect it
    // checks.
    CandidateReading reading(std::string key) const {
        CandidateReading r;
        r.key = std::move(key);
        return r;
    }
};

TEST_F(AskReaderAnswer, IncompleteReadingListsEveryReason) {
    CandidateReading r = reading("t_gc_content");
    r.needs = {"seq"};
    json::Value a = build_answer(*fx.pack, r, "reader", {});
    // The order of the keys is part of the expectation. An incomplete reading carries "needs" and
    // has no "answer", since nothing was solved.
    EXPECT_EQ(keys_of(a), "capability,name,kind,inputs,target,request,reading,outcome,needs,message");
    EXPECT_EQ(text_of(a, "outcome"), "NEEDS_INPUT");
    EXPECT_EQ(text_of(a, "needs"), "[\"seq\"]");
    EXPECT_EQ(text_of(a, "message"),
              "This looks like GC content, but the question could not be read completely (it needs: seq). Check the "
              "inputs and solve it from the form.");

    // Unplaced values and doubts hold back the answer even when no input is missing: "needs" is
    // then an empty list, and the message joins the reasons with "; ", the count before the
    // doubt's text.
    CandidateReading u = reading("t_petersen");
    u.unread = 2;
    u.doubts = {{DoubtKind::NoTarget, "a doubt", {}, {}}};
    a = build_answer(*fx.pack, u, "reader", {});
    EXPECT_EQ(text_of(a, "needs"), "[]");
    EXPECT_NE(text_of(a, "message").find("(2 stated value(s) could not be placed; a doubt)"), std::string::npos);

    // Several missing inputs form one reason, joined by commas.
    CandidateReading two = reading("t_petersen");
    two.needs = {"M", "C"};
    EXPECT_NE(text_of(build_answer(*fx.pack, two, "reader", {}), "message").find("(it needs: M, C)"), std::string::npos);
}

TEST_F(AskReaderAnswer, CompleteReadingIsSolved) {
    CandidateReading r = reading("t_gc_content");
    r.inputs = {{"seq", InputValue::Text{"ATGC"}}};
    r.target = "gc";
    // With an input, a target and nothing left open, the reading is solved: "needs" gives way to a
    // final "answer".
    const json::Value a = build_answer(*fx.pack, r, "reader", {});
    EXPECT_EQ(keys_of(a), "capability,name,kind,inputs,target,request,reading,outcome,message,answer");
    EXPECT_EQ(text_of(a, "outcome"), "SOLVED");
    EXPECT_EQ(text_of(a, "message"), "GC content.");
    EXPECT_EQ(text_of(a, "target"), "gc");
    // A procedure's request never carries the target.
    EXPECT_EQ(json::to_text(*a.find("request")), R"({"key":"t_gc_content","inputs":{"seq":"ATGC"},"target":null})");
    // The solver's own message is empty here, so the outer one is the capability's name with a
    // full stop.
    EXPECT_EQ(text_of(*a.find("answer"), "outcome"), "SOLVED");
    EXPECT_EQ(text_of(*a.find("answer"), "message"), "");
}

TEST_F(AskReaderAnswer, RefusedSolveKeepsItsMessage) {
    // Nothing is missing or in doubt, so the solve runs and its refusal supplies both the outer
    // outcome and message.
    CandidateReading r = reading("t_refuser");
    r.inputs = {{"k", InputValue::Float{5}}};
    const json::Value a = build_answer(*fx.pack, r, "form", {});
    EXPECT_EQ(text_of(a, "outcome"), "INVALID_INPUT");
    EXPECT_EQ(text_of(a, "message"), text_of(*a.find("answer"), "message"));
    EXPECT_NE(text_of(a, "message").find("widgets cannot be tallied"), std::string::npos);
    EXPECT_EQ(text_of(a, "reading"), "form");
}

TEST_F(AskReaderAnswer, AlternativesAndPlainResults) {
    // A key without a name in the pack keeps its place in the list, with an empty name.
    const std::vector<std::string> keys = {"t_kimura", "t_nowhere"};
    const std::vector<json::Value> alts = alternatives_json(*fx.pack, keys);
    ASSERT_EQ(alts.size(), 2u);
    EXPECT_EQ(json::to_text(alts[0]), R"({"capability":"t_kimura","name":"Kimura distance"})");
    EXPECT_EQ(json::to_text(alts[1]), R"({"capability":"t_nowhere","name":""})");

    CandidateReading r = reading("t_gc_content");
    r.needs = {"seq"};
    EXPECT_EQ(text_of(build_answer(*fx.pack, r, "reader", alts), "alternatives").substr(0, 2), "[{");
    // An empty list leaves the key out altogether instead of writing [].
    EXPECT_EQ(keys_of(build_answer(*fx.pack, r, "reader", {})).find("alternatives"), std::string::npos);

    const json::Value plain = outcome_result(Outcome::OutOfScope, "No.");
    EXPECT_EQ(json::to_text(plain), R"({"outcome":"OUT_OF_SCOPE","capability":null,"inputs":{},"target":null,"message":"No."})");
    EXPECT_EQ(capability_info(*fx.pack, "t_kimura"), (std::pair<std::string, std::string>{"Kimura distance", "procedure"}));
}

TEST_F(AskReaderAnswer, NamesGivenTwiceKeepFirstPlaceAndLastValue) {
    CandidateReading r = reading("t_petersen");
    // M comes as 1, then 3 after C = 2: it stays ahead of C but takes the value 3. The need for R
    // keeps the reading incomplete, so no solve is involved.
    r.inputs = {{"M", InputValue::Integer{1}}, {"C", InputValue::Integer{2}}, {"M", InputValue::Integer{3}}};
    r.needs = {"R"};
    EXPECT_EQ(json::to_text(*build_answer(*fx.pack, r, "reader", {}).find("inputs")), R"({"M":3,"C":2})");
}

}  // namespace
}  // namespace qo
