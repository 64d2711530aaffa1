// Tests of reading questions against a formula's symbols.
#include <gtest/gtest.h>

#include "qo/ask/capability_scoring.h"
#include "ask/formula_readings.h"
#include "ask/form_match.h"
#include "ask/tokenizer.h"
#include "reader_test_support.h"

namespace qo {
namespace {

using ask_test::text_of;

// Checks how a question's numbers and wording are matched to the symbols, situations and target of
// a formula. Most tests call read(), which tokenizes the question and hands the reader a fixed
// candidate list, so that ranking plays no part; a few also send the question through fx.ask() to
// see what the full answer makes of the same reading. A result holds readings, each with a target,
// inputs, needs and doubts, and notes that concern the question as a whole. A formula that does
// not fit leaves no reading, while a weaker mismatch keeps the reading and adds a doubt.
class AskReaderFormula : public ::testing::Test {
protected:
    ask_test::ReaderFixture fx{"reader_formula_pack.json"};

    // The formula read as the only candidate.
    FormulaReadings read(std::string_view question) const {
        const std::vector<ScoredCapability> candidates = {{0, 1.0f}};
        return read_formula_candidates(*fx.pack, *fx.index, tokenize(question), candidates);
    }

    static std::string inputs_of(const CandidateReading& r) {
        // The object keeps the order of insertion, so comparing its text also fixes the order of
        // the inputs.
        json::Value o = json::Value::object();
        for (const NamedInput& in : r.inputs) o.set(in.name, input_to_json(in.value));
        return json::to_text(o);
    }
};

TEST_F(AskReaderFormula, NumbersGoToSymbolsOfTheirDimension) {
    const FormulaReadings f = read("What is the average speed for a distance of 100 m in 20 s on a flat road?");
    ASSERT_EQ(f.readings.size(), 1u);
    const CandidateReading& r = f.readings[0];
    EXPECT_EQ(r.target, std::optional<std::string>("v"));
    // The metres can only be d and the seconds only t, which leaves v as the asked quantity.
    EXPECT_EQ(inputs_of(r), R"({"d":"100 m","t":"20 s"})");
    EXPECT_TRUE(r.complete()) << (r.doubts.empty() ? "" : r.doubts[0].text);

    const json::Value answer = fx.ask("What is the average speed for a distance of 100 m in 20 s on a flat road?");
    EXPECT_EQ(text_of(answer, "kind"), "formula");
    EXPECT_EQ(text_of(*answer.find("request"), "target"), "v");
}

TEST_F(AskReaderFormula, SituationsAndExclusions) {
    const FormulaReadings f = read("What is the average speed for 100 m in 20 s?");
    ASSERT_EQ(f.readings.size(), 1u);
    EXPECT_EQ(f.readings[0].doubts,
              (std::vector<Doubt>{
                  {DoubtKind::UnstatedSituation, "the situation 'flat road' is not stated", "flat road", {}}}));
    // An excluded situation is stronger than an unstated one: "on the moon" removes the reading
    // instead of adding a doubt to it.
    EXPECT_TRUE(read("What is the average speed for 100 m in 20 s on the moon?").readings.empty());
}

TEST_F(AskReaderFormula, DefaultsImpliedValuesAndNeeds) {
    const FormulaReadings none = read("What is the average speed on a flat road?");
    ASSERT_EQ(none.readings.size(), 1u);
    EXPECT_EQ(none.readings[0].needs, std::vector<std::string>{"d"});  // t has a default
    // The word "timed" implies that a time was given, so t is needed here in spite of its default.
    const FormulaReadings timed = read("What is the average speed of a timed run on a flat road?");
    ASSERT_EQ(timed.readings.size(), 1u);
    EXPECT_EQ(timed.readings[0].needs, (std::vector<std::string>{"d", "t"}));
    const FormulaReadings hour = read("What is the average speed for 100 m in one hour on a flat road?");
    ASSERT_EQ(hour.readings.size(), 1u);
    // "one hour" is converted to seconds and prints as 3600.0, while 100 m keeps its number as
    // written.
    EXPECT_EQ(inputs_of(hour.readings[0]), R"({"d":"100 m","t":"3600.0 s"})");
}

TEST_F(AskReaderFormula, NumbersThatCannotBePlacedDropTheFormula) {
    // Two lengths compete for the single length input, and on the next line a mass fits no symbol;
    // neither number may be silently ignored.
    EXPECT_TRUE(read("What is the average speed for 100 m and 200 m in 20 s on a flat road?").readings.empty());
    EXPECT_TRUE(read("What is the average speed for 100 kg on a flat road?").readings.empty());
}

TEST_F(AskReaderFormula, QuestionWideNotes) {
    const FormulaReadings f = read("What is the relativistic average speed for [1, 2] on a flat road, negatively?");
    const Doubt relativistic{DoubtKind::UnreadWording, "the wording 'relativistic' is not read by this reader",
                             "relativistic", {}};
    // The question says "negatively", but the doubt quotes the base word "negative".
    const Doubt negative{DoubtKind::UnreadWording, "the wording 'negative' is not read by this reader", "negative", {}};
    const Doubt list{DoubtKind::FormulaList, "a list of values", {}, {}};
    EXPECT_EQ(f.notes, (std::vector<Doubt>{relativistic, negative, list}));
    ASSERT_EQ(f.readings.size(), 1u);
    // A reading's doubts begin with the question-wide notes, followed by its own. "relativistic"
    // therefore shows up twice, under two kinds: once as unread wording, once as an asked word
    // foreign to the target.
    std::vector<Doubt> doubts = f.notes;
    doubts.push_back(
        {DoubtKind::AskedWordForeign, "the asked 'relativistic' is not part of average speed", "relativistic", {}});
    EXPECT_EQ(f.readings[0].doubts, doubts);

    const FormulaReadings unnamed = read("What is the elapsed travel for 100 m?");
    EXPECT_TRUE(unnamed.readings.empty());
    // Only the last note is compared, so notes before it do not matter here.
    EXPECT_EQ(unnamed.notes.back(), (Doubt{DoubtKind::NoAskedQuantity, "the asked quantity is not named", {}, {}}));
    const json::Value r = fx.ask("What is the elapsed travel for 100 m?");
    EXPECT_EQ(text_of(r, "outcome"), "OUT_OF_SCOPE");
    // The note must also reach the user, in brackets within the out-of-scope message; the rest of
    // the message may change freely.
    EXPECT_NE(text_of(r, "message").find("(the asked quantity is not named)"), std::string::npos);
}

TEST_F(AskReaderFormula, AskedWordsOutsideTheTarget) {
    // "limit" follows the target's full name, so v is still recognised, but the question may be
    // after something else; the reading stays and carries that doubt.
    const FormulaReadings f = read("What is the average speed limit for 100 m in 20 s on a flat road?");
    ASSERT_EQ(f.readings.size(), 1u);
    EXPECT_EQ(f.readings[0].doubts,
              (std::vector<Doubt>{
                  {DoubtKind::AskedWordForeign, "the asked 'limit' is not part of average speed", "limit", {}}}));
}

}  // namespace
}  // namespace qo
