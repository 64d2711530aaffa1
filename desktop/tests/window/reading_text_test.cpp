// What the reading banner says and offers for a reading and a page.
#include <gtest/gtest.h>

#include "app/layout/reading_text.h"

namespace qorvel {
namespace {

// Checks the rules behind the reading banner on hand-built records: which other readings it
// offers, whether it belongs to the page shown, what its lead and message say, and whether the
// offers fit as buttons. hit and reading_of build the records, under the model "orvane" unless a
// test passes another, and keys reduces a list of hits to their keys for comparison. A page is
// identified by its model and key together, so the tests vary both.
CapabilityHit hit(std::string key, std::string name, std::string_view model = "orvane",
                  std::string model_name = "Orvane") {
    return {std::move(key), std::move(name), "", std::move(model_name), model, 1};
}

ReadingRead reading_of(std::string key, std::vector<CapabilityHit> alternatives = {}) {
    ReadingRead reading;
    reading.hit = hit(key, key + " name");
    reading.alternatives = std::move(alternatives);
    return reading;
}

// The hits are only pointed to, so the reading they came from must still be alive when this runs.
std::vector<std::string> keys(const std::vector<const CapabilityHit*>& hits) {
    std::vector<std::string> out;
    for (const CapabilityHit* h : hits) out.push_back(h->key);
    return out;
}

TEST(CentralReadingText, OtherReadingsLeaveOutThePageShown) {
    // The key "b" appears twice, under "orvane" and under "zeta", so a comparison by key alone
    // would drop one entry too many.
    const ReadingRead reading = reading_of("a", {hit("b", "B"), hit("c", "C"), hit("b", "B other", "zeta")});
    EXPECT_EQ(keys(other_readings_of(reading, "orvane", "a")), (std::vector<std::string>{"b", "c", "b"}));
    // On an alternative's page the reading's own capability comes first.
    EXPECT_EQ(keys(other_readings_of(reading, "orvane", "b")), (std::vector<std::string>{"a", "c", "b"}));
    // A key of another model is another capability.
    EXPECT_EQ(keys(other_readings_of(reading, "zeta", "b")), (std::vector<std::string>{"a", "b", "c"}));
    // On its own page a reading without alternatives has nothing left to offer.
    EXPECT_TRUE(other_readings_of(reading_of("a"), "orvane", "a").empty());
}

TEST(CentralReadingText, BannerShowsOnlyOnThePageTheReadingOpened) {
    const std::optional<ReadingRead> reading = reading_of("a", {hit("b", "B")});
    const std::optional<PageRef> on_a = PageRef{"orvane", "a"};
    const std::optional<PageRef> on_b = PageRef{"orvane", "b"};
    // Three results are told apart: true on the reading's own page, false on an alternative's
    // page, and no value where no banner belongs.
    EXPECT_EQ(banner_match(on_a, reading, "orvane", "a"), true);
    EXPECT_EQ(banner_match(on_b, reading, "orvane", "b"), false);
    // The user opened something else, or closed the reading.
    EXPECT_EQ(banner_match(on_a, reading, "orvane", "b"), std::nullopt);
    EXPECT_EQ(banner_match(std::nullopt, reading, "orvane", "a"), std::nullopt);
    EXPECT_EQ(banner_match(on_a, std::nullopt, "orvane", "a"), std::nullopt);
    // A page neither the reading nor its alternatives name.
    const std::optional<PageRef> on_c = PageRef{"orvane", "c"};
    EXPECT_EQ(banner_match(on_c, reading, "orvane", "c"), std::nullopt);
}

TEST(CentralReadingText, StatusLeadAndMessage) {
    struct Case {
        bool own;
        bool answered;
        std::optional<qo::Outcome> outcome;
        const char* lead;
    };
    // "Closest match" needs three things at once: the reading's own page, no answer, and an
    // outcome that is not Solved or is absent. Changing one of them gives "Read as", as the last
    // three cases show.
    const Case cases[] = {
        {true, false, qo::Outcome::NeedsInput, "Closest match"}, {true, false, qo::Outcome::Ambiguous, "Closest match"},
        {true, false, std::nullopt, "Closest match"},            {true, false, qo::Outcome::Solved, "Read as"},
        {true, true, qo::Outcome::NeedsInput, "Read as"},        {false, false, std::nullopt, "Read as"},
    };
    for (const Case& c : cases) {
        ReadingRead reading = reading_of("a");
        reading.has_answer = c.answered;
        reading.outcome = c.outcome;
        EXPECT_EQ(status_lead(c.own, reading), c.lead)
            << (c.outcome ? qo::outcome_code(*c.outcome) : "none") << c.own << c.answered;
    }

    ReadingRead reading = reading_of("a");
    reading.message = "Give the mass.";
    // The message shows only on the reading's own page, while the reading has no answer and the
    // page's answer does not already say the same.
    EXPECT_TRUE(show_reading_message(true, reading, std::nullopt));
    EXPECT_FALSE(show_reading_message(false, reading, std::nullopt));
    ComputedAnswer unsolved;
    // The comparison ignores white space at the ends, so this text still counts as the same
    // message.
    unsolved.message = "  Give the mass.\n";
    EXPECT_FALSE(show_reading_message(true, reading, unsolved));  // the answer already says it
    unsolved.message = "Another problem.";
    EXPECT_TRUE(show_reading_message(true, reading, unsolved));
    reading.has_answer = true;
    EXPECT_FALSE(show_reading_message(true, reading, std::nullopt));
    // The flag goes back to false so that the empty message is the only reason left for hiding it.
    reading.has_answer = false;
    reading.message.clear();
    EXPECT_FALSE(show_reading_message(true, reading, std::nullopt));
}

TEST(CentralReadingText, ReadInputsAndLabels) {
    EXPECT_EQ(read_inputs_text({}), "");
    // A trailing ".0" is dropped, so "3.0" becomes 3 and "-2.0" becomes -2, while 4.5 stays. An
    // empty unit leaves no space before the comma.
    EXPECT_EQ(read_inputs_text({{"mass", "3.0", "kg"}, {"n", "-2.0", ""}, {"v", "4.5", "m/s"}}),
              "with mass = 3 kg, n = -2, v = 4.5 m/s");
    EXPECT_EQ(reading_label(hit("a", "Alpha"), "orvane"), "Alpha");
    // The model's name follows the title only when the hit belongs to another model than the page.
    EXPECT_EQ(reading_label(hit("a", "Alpha", "zeta", "Zeta"), "orvane"), "Alpha \xC2\xB7 Zeta");
}

TEST(CentralReadingText, ButtonsWhileTheyFitElseAMenu) {
    // 7 points a character plus 34 a button: "Alpha" 69, "αβ" 48.
    const std::vector<std::string> labels{"Alpha", "\xCE\xB1\xCE\xB2"};
    const float width = readings_width(labels);
    // 69 + 48 = 117. The second label has two characters in four bytes; counting bytes would make
    // it 62 and the sum 131.
    EXPECT_FLOAT_EQ(width, 117);
    EXPECT_FALSE(readings_as_menu(117, width));  // room equal to the width: buttons
    EXPECT_TRUE(readings_as_menu(116.9f, width));
    EXPECT_EQ(readings_menu_text(1), "1 more \xE2\x96\xBE");
    EXPECT_EQ(action_text(reading_action(1)), "reading 1");
}

}  // namespace
}  // namespace qorvel
