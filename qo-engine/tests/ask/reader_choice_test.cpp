// Tests of the question reader's choice among readings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "ask/alike_readings.h"
#include "ask/declined_alternatives.h"
#include "ask/reading_choice.h"
#include "ask/tokenizer.h"
#include "reader_test_support.h"

namespace qo {
namespace {

using ask_test::text_of;

class AskReaderChoice : public ::testing::Test {
protected:
    ask_test::ReaderFixture fx{"reader_pack.json"};
};

TEST_F(AskReaderChoice, NoWordsToScore) {
    for (const char* q : {"what is the", "???"}) {
        const json::Value r = fx.ask(q);
        EXPECT_EQ(text_of(r, "outcome"), "UNRECOGNIZED_FORMAT") << q;
        EXPECT_EQ(text_of(r, "message"),
                  "No capability of this model matches these words. Search the capabilities or use one of the "
                  "documented examples.");
    }
}

TEST_F(AskReaderChoice, ACompleteReadingIsAnswered) {
    const json::Value r = fx.ask("What is the map distance with r = 0.2 and the kosambi function?");
    EXPECT_EQ(text_of(r, "outcome"), "SOLVED");
    EXPECT_EQ(text_of(r, "capability"), "t_map_distance");
    EXPECT_EQ(text_of(r, "reading"), "reader");
    EXPECT_EQ(text_of(r, "message"), "Map distance.");
    EXPECT_EQ(json::to_text(*r.find("inputs")), R"({"r":0.2,"map":"kosambi"})");
}

TEST_F(AskReaderChoice, NegationMakesEveryReadingIncomplete) {
    const std::string_view note = "the word 'not' changes the meaning in a way this reader does not read";
    const json::Value r = fx.ask("What is the GC content, not the Kimura distance?");
    EXPECT_EQ(text_of(r, "outcome"), "NEEDS_INPUT");
    EXPECT_NE(text_of(r, "message").find(note), std::string::npos);
    // Turning down the capability's own words keeps the note.
    EXPECT_NE(text_of(fx.ask("What is the GC content of seq = ATGC, not guanine?"), "message").find(note),
              std::string::npos);
    const json::Value c = fx.ask("GC content of seq = ATGC counter-clockwise");
    EXPECT_NE(text_of(c, "message").find("the word 'clockwise'"), std::string::npos);
}

// A negation over everyday words only turns down nothing a reading reads;
// one over a number, an input symbol or a rare word of the capability
// still does.
TEST_F(AskReaderChoice, ANegationOfEverydayWordsIsPassedOver) {
    for (const char* q : {"GC content of seq = ATGC, if it's no trouble", "GC content of seq = ATGC; nothing fancy"}) {
        const json::Value r = fx.ask(q);
        EXPECT_EQ(text_of(r, "outcome"), "SOLVED") << q;
        EXPECT_EQ(text_of(r, "capability"), "t_gc_content") << q;
    }
    for (const char* q : {"GC content of seq = ATGC, not 5", "GC content of seq = ATGC, not seq",
                          "GC content of seq = ATGC, no guanine"}) {
        const json::Value r = fx.ask(q);
        EXPECT_NE(text_of(r, "outcome"), "SOLVED") << q;
    }
}

// A negation the capability writes itself ("10 (no name)") is its own
// wording, and so is one that turns down one of its choices; any other
// still leaves the reading incomplete.
TEST_F(AskReaderChoice, TheCapabilitysOwnNegationIsRead) {
    const json::Value own = fx.ask("logarithm of x = 8 with no name for the base");
    EXPECT_EQ(text_of(own, "outcome"), "SOLVED");
    EXPECT_EQ(json::to_text(*own.find("inputs")), R"({"x":8.0,"base":"10"})");
    for (const char* q : {"logarithm of x = 8 in bits, not natural", "logarithm of x = 8 (not natural) in bits",
                          "logarithm of x = 8 in bits instead of natural"}) {
        const json::Value choice = fx.ask(q);
        EXPECT_EQ(text_of(choice, "outcome"), "SOLVED") << q;
        EXPECT_EQ(json::to_text(*choice.find("inputs")), R"({"x":8.0,"base":"2"})") << q;
    }
    // Only the choice turned down is written: it is not taken.
    const json::Value alone = fx.ask("logarithm of x = 8, not natural");
    EXPECT_NE(text_of(alone, "outcome"), "SOLVED");
    EXPECT_EQ(json::to_text(*alone.find("inputs")).find("base"), std::string::npos);
}

// "rather than X" turns down another capability: X is no word of the
// question, and the reading that X does not name is complete.
TEST_F(AskReaderChoice, AnAlternativeTurnedDownIsNotRead) {
    const json::Value r = fx.ask("GC content of seq = ATGC rather than the Kimura distance");
    EXPECT_EQ(text_of(r, "outcome"), "SOLVED");
    EXPECT_EQ(text_of(r, "capability"), "t_gc_content");
    const json::Value k = fx.ask("Kimura distance instead of the GC content: seq1 = AAAA, seq2 = AAAT");
    EXPECT_EQ(text_of(k, "outcome"), "SOLVED");
    EXPECT_EQ(text_of(k, "capability"), "t_kimura");
    // Turning down the capability's own words leaves the doubt.
    const json::Value own = fx.ask("GC content of seq = ATGC rather than guanine");
    EXPECT_NE(text_of(own, "message").find("the word 'rather' changes the meaning"), std::string::npos);
}

// A bracketed aside "(not X)" that names another capability better than
// this one turns that capability down; one naming this capability, or
// stating a value, still leaves the doubt, as ", not X" does.
// A procedure the index does not hold (a pack edited since) still finds
// the asides it turns down, from word sets of its own.
TEST_F(AskReaderChoice, AProcedureTheIndexLacksFindsItsAsidesToo) {
    Procedure edited = *fx.pack->find_procedure("t_gc_content");
    edited.key = "t_gc_edited";
    const std::vector<Token> tokens = tokenize("GC content (not the Kimura distance) of seq = ATGC");
    const DeclinedAsides asides = declined_asides(*fx.index, edited, tokens);
    ASSERT_EQ(asides.spans.size(), 1u);
    EXPECT_TRUE(asides.capabilities.contains("t_kimura"));
}

// ", not X" outside brackets that turns down another capability leaves a
// reading that is complete without it complete.
TEST_F(AskReaderChoice, AnOpenAsideExcusesOnlyAReadingCompleteWithoutIt) {
    const json::Value r = fx.ask("What is the GC content of seq = ATGC, not the Kimura distance?");
    EXPECT_EQ(text_of(r, "outcome"), "SOLVED");
    EXPECT_EQ(text_of(r, "capability"), "t_gc_content");
}

TEST_F(AskReaderChoice, ABracketedAsideTurningDownAnotherCapabilityIsNotRead) {
    for (const char* q : {"GC content (not the Kimura distance) of seq = ATGC",
                          "GC content (of our primer, not a Kimura distance): seq = ATGC",
                          "GC content (the share, not the JC) of seq = ATGC",  // a short name
                          "GC content (of our primer not a Kimura distance): seq = ATGC"}) {
        const json::Value r = fx.ask(q);
        EXPECT_EQ(text_of(r, "outcome"), "SOLVED") << q;
        EXPECT_EQ(text_of(r, "capability"), "t_gc_content") << q;
    }
    for (const char* q : {"GC content (not guanine) of seq = ATGC", "GC content (not 5 Kimura) of seq = ATGC"}) {
        const json::Value r = fx.ask(q);
        EXPECT_NE(text_of(r, "message").find("the word 'not' changes the meaning"), std::string::npos) << q;
    }
}

TEST_F(AskReaderChoice, SiblingsWithoutTheirWordsAreNotAnswered) {
    const json::Value r = fx.ask("What is the distance between seq1 = AAAA and seq2 = AAAT?");
    EXPECT_NE(text_of(r, "outcome"), "SOLVED");
    EXPECT_TRUE(text_of(r, "outcome") == "NEEDS_INPUT" || text_of(r, "outcome") == "AMBIGUOUS");
}

// A much better scored incomplete reading makes the question ambiguous; the
// reading that places more of the stated values is named first, and of two
// that place as many, the complete one when the other only meets doubts.
TEST_F(AskReaderChoice, AmbiguityNamesTheReadingThatPlacesMoreValuesFirst) {
    CandidateReading best, c0;
    best.key = "t_petersen";
    best.score = 30.0f;
    best.needs = {"M"};
    c0.key = "t_gc_content";
    c0.score = 10.0f;
    c0.inputs.push_back({"seq", InputValue::Text{"ATGC"}});
    for (const std::size_t unread : {1u, 0u}) {
        best.unread = unread;
        const std::vector<CandidateReading> readings{best, c0};
        const json::Value r = choose_reading(*fx.pack, *fx.index, readings);
        EXPECT_EQ(text_of(r, "outcome"), "AMBIGUOUS");
        EXPECT_EQ(text_of(r, "capability"), unread == 1 ? "t_gc_content" : "t_petersen");
    }
    // Placing as many, a reading held back by doubts alone yields to the
    // complete one.
    best.unread = 0;
    best.needs.clear();
    best.doubts = {
        {DoubtKind::SiblingPlot, "the question plots v/s, which tells Gc content from this capability", {}, {}}};
    const std::vector<CandidateReading> doubted{best, c0};
    EXPECT_EQ(text_of(choose_reading(*fx.pack, *fx.index, doubted), "capability"), "t_gc_content");
    // Unless its one doubt is which list is which: it places every value.
    best.doubts = {{DoubtKind::UnclearLists, "which list is which is not clear from the words before them", {}, {}}};
    const std::vector<CandidateReading> unordered{best, c0};
    EXPECT_EQ(text_of(choose_reading(*fx.pack, *fx.index, unordered), "capability"), "t_petersen");
    best.score = 12.0f;  // not 1.5 x as much: the complete one first
    const std::vector<CandidateReading> close{best, c0};
    const json::Value r = choose_reading(*fx.pack, *fx.index, close);
    EXPECT_NE(text_of(r, "capability"), "t_petersen");
}

// A better scored reading that the question asks for one of its own inputs
// ("At what pH ...") does not hold a complete reading back.
// A Petersen reading that lacks M, asked for the input named.
CandidateReading petersen_asked_for(const std::string& input) {
    CandidateReading r;
    r.key = "t_petersen";
    r.score = 30.0f;
    r.needs = {"M"};
    r.doubts = {{DoubtKind::AskedIsInput, "the asked quantity is the input " + input, {}, input}};
    return r;
}

TEST_F(AskReaderChoice, AReadingAskedForItsOwnInputDoesNotCompete) {
    const CandidateReading best = petersen_asked_for("M");
    CandidateReading c0;
    c0.key = "t_gc_content";
    c0.score = 10.0f;
    c0.inputs.push_back({"seq", InputValue::Text{"ATGC"}});
    const std::vector<CandidateReading> readings{best, c0};
    const json::Value r = choose_reading(*fx.pack, *fx.index, readings);
    EXPECT_EQ(text_of(r, "capability"), "t_gc_content");
    EXPECT_EQ(text_of(r, "outcome"), "SOLVED");
}

// Neither complete: the reading that lacks the very input it is asked for
// is not the one asked back about, another with the same doubts is; one
// asked for an input it has read is left first.
TEST_F(AskReaderChoice, AnIncompleteReadingThatNeedsWhatItIsAskedComesSecond) {
    CandidateReading asked = petersen_asked_for("M"), other;
    other.key = "t_gc_content";
    other.score = 20.0f;
    other.doubts = {
        {DoubtKind::ForeignWord, "the question asks about 'h4', which this capability does not mention", "h4", {}}};
    asked.doubts.push_back(other.doubts.front());
    EXPECT_EQ(text_of(choose_reading(*fx.pack, *fx.index, std::vector{asked, other}), "capability"), "t_gc_content");
    asked.doubts.front() = {DoubtKind::AskedIsInput, "the asked quantity is the input C", {}, "C"};
    EXPECT_EQ(text_of(choose_reading(*fx.pack, *fx.index, std::vector{asked, other}), "capability"), "t_petersen");
}

// The reading asked back about need not be the best-ranked one; that one is
// still offered among the alternatives.
TEST_F(AskReaderChoice, TheBestRankedReadingStaysAmongTheAlternatives) {
    CandidateReading asked = petersen_asked_for("M"), other;
    other.key = "t_gc_content";
    other.score = 20.0f;
    other.doubts = {{DoubtKind::ForeignWord, "the question asks about 'h4', which this capability does not mention", "h4", {}}};
    asked.doubts.push_back(other.doubts.front());
    const json::Value r = choose_reading(*fx.pack, *fx.index, std::vector{asked, other});
    ASSERT_EQ(text_of(r, "capability"), "t_gc_content");
    const json::Value* alternatives = r.find("alternatives");
    ASSERT_TRUE(alternatives && alternatives->is_array() && alternatives->size() == 1);
    EXPECT_EQ(text_of(alternatives->as_array()[0], "capability"), "t_petersen");
}

// With no complete reading, a better scored one that the question turns
// down, that meets a foreign word, that is given the other kind of sequence
// or that lacks the input it is asked for is not the one asked back about.
// The kind decides: the same text under another kind weighs nothing.
TEST_F(AskReaderChoice, TheReadingAskedBackAboutIsChosenByTheKindOfItsDoubts) {
    const Doubt weighed[] = {
        {DoubtKind::TurnedDown, "the question turns down Petersen estimate", {}, {}},
        {DoubtKind::ForeignWord, "the question asks about 'h4', which this capability does not mention", "h4", {}},
        {DoubtKind::OtherLetters, "M holds letters of a protein, not of DNA or RNA", {}, "M"},
        {DoubtKind::AskedIsInput, "the asked quantity is the input M", {}, "M"},
    };
    CandidateReading better, other;
    better.key = "t_petersen";
    better.score = 30.0f;
    better.needs = {"M"};
    other.key = "t_gc_content";
    other.score = 20.0f;
    other.doubts = {{DoubtKind::NoTarget, "the question does not name a result this capability gives", {}, {}}};
    const auto asked_back = [&] {
        return text_of(choose_reading(*fx.pack, *fx.index, std::vector{better, other}), "capability");
    };
    for (const Doubt& d : weighed) {
        better.doubts = {d};
        EXPECT_EQ(asked_back(), "t_gc_content") << d.text;
        better.doubts.front().kind = DoubtKind::NoTarget;
        EXPECT_EQ(asked_back(), "t_petersen") << d.text;
    }
}

// A reading that fits the question as well as the one answered counts as
// alike only when its doubts are common words the question leaves unsaid
// that tell it from a sibling; an unsaid surname names a method the question
// does not ask for, and any other doubt is a word that fits it less.
TEST_F(AskReaderChoice, OnlyUnsaidCommonWordsLeaveAReadingAlike) {
    const std::string_view q = "Distance between seq1 = ACGTACGT and seq2 = ACGTACGA";
    const std::vector<Token> tokens = tokenize(q);
    CandidateReading c0 = fx.read("t_kimura", q);
    c0.doubts.clear();
    c0.score = 10;
    ASSERT_TRUE(c0.complete());
    const auto unsaid = [](std::string word) {
        return Doubt{DoubtKind::UnsaidSiblingWord, "the question does not say '" + word + "'", word, {}};
    };
    struct Row {
        std::vector<Doubt> doubts;
        bool alike;
    };
    const Row cases[] = {
        {{}, true},
        {{unsaid("transition")}, true},
        {{unsaid("cantor")}, false},
        {{unsaid("transition"), {DoubtKind::ForeignWord, "the question asks about 'x'", "x", {}}}, false},
        {{{DoubtKind::UnofferedMethod, "the question names 'F84'", "F84", {}}}, false},
    };
    for (const Row& c : cases) {
        CandidateReading r = fx.read("t_jukes_cantor", q);
        r.doubts = c.doubts;
        r.score = 10;
        const std::vector<CandidateReading> readings{c0, r};
        const std::vector<std::string> alike = alike_readings(*fx.pack, *fx.index, tokens, readings, c0);
        EXPECT_EQ(alike, c.alike ? std::vector<std::string>{"t_jukes_cantor"} : std::vector<std::string>{})
            << ::testing::PrintToString(c.doubts);
    }
}

TEST_F(AskReaderChoice, RivalsByScoreAndTarget) {
    CandidateReading c0, c;
    c0.key = "t_jukes_cantor";
    c.key = "t_kimura";
    c0.score = 10.0f;
    c.score = 8.4f;
    EXPECT_TRUE(is_rival(*fx.pack, c, c0));
    c.score = 8.0f;
    EXPECT_FALSE(is_rival(*fx.pack, c, c0));
    c0.target = c.target = "d";
    EXPECT_TRUE(is_rival(*fx.pack, c, c0));
    c.score = 4.9f;
    EXPECT_FALSE(is_rival(*fx.pack, c, c0));
}

TEST_F(AskReaderChoice, TargetMeaningWords) {
    CandidateReading r;
    r.key = "t_petersen";
    EXPECT_FALSE(target_meaning_words(*fx.pack, r).has_value());
    r.target = "N";
    EXPECT_EQ(target_meaning_words(*fx.pack, r), (std::vector<std::string>{"estimated", "population", "size"}));
}

TEST_F(AskReaderChoice, DebugLinesOnlyForTheValueOne) {
    const char* question = "distance map kimura jukes cantor gc content species area leslie dose trials rate tally";
    ::setenv("QO_ASK_DEBUG", "1", 1);
    ::testing::internal::CaptureStderr();
    const json::Value with = fx.ask(question);
    const std::string lines = ::testing::internal::GetCapturedStderr();
    ::setenv("QO_ASK_DEBUG", "true", 1);
    ::testing::internal::CaptureStderr();
    const json::Value without = fx.ask(question);
    const std::string none = ::testing::internal::GetCapturedStderr();
    ::unsetenv("QO_ASK_DEBUG");
    const auto count = std::count(lines.begin(), lines.end(), '\n');
    EXPECT_GT(count, 0);
    EXPECT_LE(count, 8);
    EXPECT_EQ(none, "");
    EXPECT_EQ(with, without);  // the output never changes the answer
}

TEST_F(AskReaderChoice, DebugLine) {
    CandidateReading r;
    r.key = "t_gc";
    r.score = 2.5f;
    r.needs = {"seq"};
    r.doubts = {{DoubtKind::NoTarget, "say \"x\"", {}, {}}};
    EXPECT_EQ(debug_line(r), std::string("t_gc") + std::string(36, ' ') +
                                 " score   2.500 complete false needs [\"seq\"] unread 0 doubt [\"say \\\"x\\\"\"] target None");
    r.target = "gc";
    EXPECT_NE(debug_line(r).find("target Some(\"gc\")"), std::string::npos);
}

}  // namespace
}  // namespace qo
