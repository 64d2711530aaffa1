// The answer pane's pure rules: status, elapsed time, long values, layout
// choice and value sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "app/panes/answer_format.h"
#include "compute/answer_reading.h"

namespace qorvel {
namespace {

// Two decimals below 1 ms, one from 1 to below 100, none from 100 up. The time before rounding
// picks the form, so 0.999 reads "1.00" and not "1.0". Negative times and NaN are shown as zero.
TEST(PanesAnswerFormat, ElapsedTimeDecimalsFollowItsSize) {
    const struct {
        double ms;
        const char* text;
    } cases[] = {
        {0.5, "0.50 ms on this computer"},    {0.004, "0.00 ms on this computer"},
        {0.999, "1.00 ms on this computer"},  {1.0, "1.0 ms on this computer"},
        {12.34, "12.3 ms on this computer"},  {99.94, "99.9 ms on this computer"},
        {100.0, "100 ms on this computer"},   {250.4, "250 ms on this computer"},
        {1234.5, "1234 ms on this computer"},  // halfway rounds to even in the last place kept
        {-3.0, "0.00 ms on this computer"},
        {std::numeric_limits<double>::quiet_NaN(), "0.00 ms on this computer"},
    };
    for (const auto& c : cases) EXPECT_EQ(elapsed_text(c.ms), c.text) << c.ms;
}

// The limit counts what is kept: a value of exactly 1500 characters is untouched, and a longer one
// keeps its first 1500 and gains a space and an ellipsis.
TEST(PanesAnswerFormat, LongValuesAreCutAtFifteenHundredCharacters) {
    const std::string exact(1500, '7');
    EXPECT_EQ(shown_value_text(exact), exact);
    const std::string over = exact + "8";
    EXPECT_EQ(shown_value_text(over), exact + " \xE2\x80\xA6");
    // Characters, not bytes: 1500 two-byte letters stay whole, 1501 are cut
    // on a character boundary.
    std::string letters;
    // 3000 bytes in all, so a limit counted in bytes would wrongly cut this text at half its
    // length.
    for (int i = 0; i < 1500; ++i) letters += "\xC3\xA9";
    EXPECT_EQ(shown_value_text(letters), letters);
    EXPECT_EQ(shown_value_text(letters + "\xC3\xA9"), letters + " \xE2\x80\xA6");
}

// Up to 40 characters get the large size and 41 the small one: 30 and 17 with the flag off, 22 and
// 15 with it on. The full layout starts at a height of exactly 170.
TEST(PanesAnswerFormat, FirstValueSizeAndLayoutThresholds) {
    const std::string forty(40, '1');
    EXPECT_EQ(first_value_size(forty, false), 30.0f);
    EXPECT_EQ(first_value_size(forty + "1", false), 17.0f);
    EXPECT_EQ(first_value_size(forty, true), 22.0f);
    EXPECT_EQ(first_value_size(forty + "1", true), 15.0f);
    std::string micro;  // 40 characters of two bytes each
    for (int i = 0; i < 40; ++i) micro += "\xC2\xB5";
    EXPECT_EQ(first_value_size(micro, false), 30.0f);

    EXPECT_TRUE(full_answer_layout(170.0f));
    EXPECT_FALSE(full_answer_layout(169.9f));
}

// Without an answer the status is "Computing" in the muted colour. Otherwise the outcome picks the
// text and tone. One answer object is reused throughout, so each step also shows that nothing of
// the previous state lingers.
TEST(PanesAnswerFormat, StatusFollowsTheAnswer) {
    const Palette palette = palette_for(false);
    const AnswerStatus none = answer_status(std::nullopt);
    EXPECT_EQ(none.text, "Computing");
    EXPECT_EQ(status_colour(palette, none.tone), palette.muted);

    ComputedAnswer answer;
    answer.outcome = qo::Outcome::Solved;
    answer.solved = true;
    EXPECT_EQ(answer_status(answer).text, "Answer");
    EXPECT_EQ(status_colour(palette, answer_status(answer).tone), palette.good);

    answer.solved = false;
    answer.outcome = qo::Outcome::InvalidInput;
    EXPECT_EQ(answer_status(answer).text, "An input cannot be used");
    EXPECT_EQ(status_colour(palette, answer_status(answer).tone), palette.bad);
    // A refusal for want of inputs says so, as the engine replies it.
    CapabilityForm form;
    read_answer(R"({"outcome":"NEEDS_INPUT","message":"k needs n."})", form, {}, qo::json::Value::object(), answer);
    EXPECT_EQ(answer_status(answer).text, "A value is missing");
    EXPECT_EQ(status_colour(palette, answer_status(answer).tone), palette.bad);
    // An outcome the reader does not know must replace the NEEDS_INPUT left by the call before;
    // otherwise the status would still say that a value is missing.
    read_answer(R"({"outcome":"SOMETHING_NEW"})", form, {}, qo::json::Value::object(), answer);
    EXPECT_EQ(answer_status(answer).text, "Not computed");
}

// An empty list gives an empty line, without a bare "Assumes:" label.
TEST(PanesAnswerFormat, AssumptionsJoinWithSemicolons) {
    EXPECT_EQ(assumptions_line({}), "");
    EXPECT_EQ(assumptions_line({"ideal gas"}), "Assumes: ideal gas");
    EXPECT_EQ(assumptions_line({"a", "b", "c"}), "Assumes: a; b; c");
}

}  // namespace
}  // namespace qorvel
