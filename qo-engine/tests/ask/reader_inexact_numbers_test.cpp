// Tests of numbers that state no exact value (bounds, approximations,
// ratios, counts per a number, relative percentages, runs without commas), of names that match an
// input only ignoring case, and of numbers kept with their area units.
#include <gtest/gtest.h>

#include <algorithm>

#include "ask/input_value_reader.h"
#include "reader_test_support.h"

namespace qo {
namespace {

class AskReaderInexactNumbers : public ::testing::Test {
protected:
    ask_test::ReaderFixture fx{"reader_pack.json"};

    CandidateReading read(std::string_view key, std::string_view question) const { return fx.read(key, question); }
    static std::string inputs_of(const CandidateReading& r) { return ask_test::inputs_of(r); }

    static bool has_doubt(const CandidateReading& r, DoubtKind kind, std::string_view text) {
        return std::any_of(r.doubts.begin(), r.doubts.end(),
                           [&](const Doubt& d) { return d.kind == kind && d.text == text; });
    }
    static std::string doubts_of(const CandidateReading& r) {
        std::string out;
        for (const Doubt& d : r.doubts) out += d.text + "; ";
        return out;
    }
    static bool has_kind(const CandidateReading& r, DoubtKind kind) {
        return std::any_of(r.doubts.begin(), r.doubts.end(), [&](const Doubt& d) { return d.kind == kind; });
    }
};

struct InexactCase {
    std::string_view key, question, doubt;
};

// The input is left empty, the number is unread by no phase, and the doubt
// quotes the words as written.
TEST_F(AskReaderInexactNumbers, BoundsApproximationsRatiosAndRelativeNumbersLeaveTheInputEmpty) {
    const InexactCase cases[] = {
        {"t_trials", "number of trials: about 12", "'about 12' is not an exact value"},
        {"t_trials", "up to 12 trials", "'up to 12' is not an exact value"},
        {"t_trials", "at least 12 trials", "'at least 12' is not an exact value"},
        {"t_trials", "no more than 12 trials", "'more than 12' is not an exact value"},
        {"t_trials", "Roughly 12 trials", "'Roughly 12' is not an exact value"},
        {"t_trials", "trials > 12", "'> 12' is not an exact value"},
        {"t_trials", "trials >= 12", "'>= 12' is not an exact value"},
        {"t_trials", "~12 trials", "'~12' is not an exact value"},
        {"t_trials", "trials ≤ 12", "'<= 12' is not an exact value"},  // "≤" reads as "<="
        {"t_dose", "dose at a 1:3 ratio", "'1:3' is a ratio, not one value"},
        {"t_dose", "dose of 3 per 1000", "'3 per 1000' is a number per a number, not one value"},
        {"t_dose", "a dose of 3 cells per 1000", "'3 cells per 1000' is a number per a number, not one value"},
        {"t_dose", "dose 30% lower than before", "'30% lower' is relative to another value, not a value"},
        {"t_trials", "trials in the runs 12 4 7", "'12 4 7' is a run of numbers without commas, not one value"},
    };
    for (const InexactCase& c : cases) {
        const CandidateReading r = read(c.key, c.question);
        EXPECT_EQ(inputs_of(r), "{}") << c.question;
        EXPECT_TRUE(has_doubt(r, DoubtKind::InexactNumber, c.doubt)) << c.question << ": " << doubts_of(r);
        EXPECT_EQ(r.unread, 0u) << c.question;
    }
}

// Durations and exact values still read; an arrow is no bound.
TEST_F(AskReaderInexactNumbers, ExactValuesStillRead) {
    const InexactCase cases[] = {
        {"t_trials", "12 trials", R"({"n":12})"},
        {"t_trials", "over 12 trials", R"({"n":12})"},
        {"t_trials", "n = 12", R"({"n":12.0})"},
        {"t_dose", "dose 0.3, strand read 5'->3'", R"({"dose":0.3})"},
        {"t_trials", "12 trials in 4 runs", R"({"n":12})"},
    };
    for (const InexactCase& c : cases) {
        const CandidateReading r = read(c.key, c.question);
        EXPECT_EQ(inputs_of(r), c.doubt) << c.question;
        EXPECT_FALSE(has_kind(r, DoubtKind::InexactNumber)) << c.question;
    }
}

// "N = 20, n = 2": the name in the symbol's own case wins; the other is no
// value of it. Two other spellings leave the input empty.
TEST_F(AskReaderInexactNumbers, NameInItsOwnCaseWinsOverOneMatchedIgnoringCase) {
    const CandidateReading own_first = read("t_petersen", "M = 50, C = 40, R = 10, r = 12");
    EXPECT_EQ(inputs_of(own_first), R"({"M":50.0,"C":40.0,"R":10.0})");
    EXPECT_FALSE(has_kind(own_first, DoubtKind::GivenTwice));
    EXPECT_EQ(own_first.unread, 1u);  // the 12 of "r"

    const CandidateReading own_last = read("t_petersen", "m = 60, M = 50, C = 40, R = 10");
    EXPECT_EQ(inputs_of(own_last), R"({"M":50.0,"C":40.0,"R":10.0})");
    EXPECT_FALSE(has_kind(own_last, DoubtKind::GivenTwice));

    const CandidateReading two_spellings = read("t_dose", "Dose = 0.1, DOSE = 0.2");
    EXPECT_EQ(inputs_of(two_spellings), "{}");
    EXPECT_TRUE(has_doubt(two_spellings, DoubtKind::GivenTwice, "dose is given twice")) << doubts_of(two_spellings);

    // One spelling written twice keeps the later value, with the doubt.
    const CandidateReading same_spelling = read("t_dose", "dose = 0.1, dose = 0.2");
    EXPECT_EQ(inputs_of(same_spelling), R"({"dose":0.2})");
    EXPECT_TRUE(has_doubt(same_spelling, DoubtKind::GivenTwice, "dose is given twice")) << doubts_of(same_spelling);
}

// Numbers written with an area unit each are the areas: an area list with
// another number, or another list with one of them, is left empty.
TEST_F(AskReaderInexactNumbers, AreaListsKeepToTheNumbersWithAnAreaUnit) {
    const CandidateReading prose = read("t_species_area", "0.5 ha has 10 species, 2 ha has 17, 8 ha has 30");
    EXPECT_FALSE(prose.inputs.size() == 2 && prose.doubts.empty());
    for (const NamedInput& in : prose.inputs) {
        const std::string value = json::to_text(input_to_json(in.value));
        EXPECT_TRUE(in.name != "A" || value == "[0.5,2.0,8.0]") << value;
        EXPECT_TRUE(in.name != "S" || value == "[10.0,17.0,30.0]") << value;
    }

    const CandidateReading one_unit = read("t_species_area", "areas 1, 10, 100 ha and species 8, 15, 29");
    EXPECT_EQ(inputs_of(one_unit), R"({"A":[1.0,10.0,100.0],"S":[8.0,15.0,29.0]})");
}

}  // namespace
}  // namespace qo
