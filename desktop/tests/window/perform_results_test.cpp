// Tests of the step results of performed actions.
#include <gtest/gtest.h>

#include "app/run_script_step.h"
#include "frame_fixture.h"
#include "qo/json/json_writer.h"

namespace qorvel {
namespace {

using testing::FrameFixture;

// Performs actions directly through perform_action on the fixture's app and context, and checks
// what each step reports and which state it changed. keys_of flattens a StepResult into one
// string, so a single comparison covers failure, result object and nothing to report. One ImGui
// frame stays open from SetUp to TearDown around each test. The last test sets pending work by
// hand and asks app_busy about it.
class PerformResults : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        ImGui::NewFrame();  // the clipboard needs a live frame
    }
    void TearDown() override {
        // Render also ends the frame that SetUp opened, so it has to run before the base teardown.
        ImGui::Render();
        FrameFixture::TearDown();
    }
    std::string keys_of(const Action& action) {
        const StepResult result = perform_action(app, context, action);
        // A failure wins over any object. A step that succeeds without an object gives "", which
        // is how the tests see that nothing was reported.
        if (!result.ok()) return "error: " + *result.failure;
        return result.object ? qo::json::to_text(*result.object) : "";
    }
};

TEST_F(PerformResults, SearchCountsItsHitsAndCopyGivesTheText) {
    EXPECT_EQ(keys_of(SearchAction{" \t"}), R"({"results":0})");
    const std::string found = keys_of(SearchAction{"gc content"});
    // The expected count comes from the search itself, so it follows the catalogue; the check for
    // more than 0 keeps two empty searches from passing as a match.
    const std::size_t hits = search_capabilities("gc content", 60).size();
    ASSERT_GT(hits, 0u);
    EXPECT_EQ(found, "{\"results\":" + std::to_string(hits) + "}");

    CapabilityPage& page = open_page();
    page.answer = ComputedAnswer{};
    page.answer->solved = true;
    // The value carries two number texts, "3" and "3.000001"; the copy takes the longer one and
    // adds the unit after a space.
    page.answer->values.push_back({"k", "count", "3", "3.000001", "bp"});
    EXPECT_EQ(keys_of(CopyAnswerAction{}), R"({"copied":"3.000001 bp"})");
}

TEST_F(PerformResults, ResizeAsksTheWindowAndRunnerKindsChangeNothing) {
    EXPECT_EQ(keys_of(ResizeAction{1600, 1000}), "");
    const auto commands = context.take_window_commands();
    ASSERT_TRUE(commands.inner_size);
    EXPECT_EQ(commands.inner_size->first, 1600);
    EXPECT_EQ(commands.inner_size->second, 1000);
    EXPECT_FALSE(commands.close);

    const bool dark = app.dark;
    for (const Action& action : std::vector<Action>{WaitAction{5}, WaitIdleAction{}, ScreenshotAction{"a.png"},
                                                    StateAction{}, QuitAction{}, IntentAction{"x", true},
                                                    RecordStopAction{}, ZoomAction{}}) {
        EXPECT_EQ(keys_of(action), "") << action_text(action);
    }
    EXPECT_EQ(app.dark, dark);
    EXPECT_TRUE(std::holds_alternative<HomeView>(app.view));
    // The resize was already taken above, so a size here would come from the actions in the loop
    // or from a take that did not clear it.
    EXPECT_FALSE(context.take_window_commands().inner_size);
}

TEST_F(PerformResults, AUnitRefusedLeavesTheInputAndStartsNothing) {
    CapabilityPage& page = open_page();
    InputField& field = page.form.inputs.at(0);
    // The refusal below needs an input without a unit, which is stored as an empty text or as "1".
    ASSERT_TRUE(field.kind_unit.empty() || field.kind_unit == "1");
    const std::string before = field.value;
    // The unit is refused before the value is stored: "ACGT" must not reach the field, even though
    // only "kg" is at fault.
    EXPECT_EQ(keys_of(SetAction{field.name, "ACGT", std::string("kg")}), "error: " + field.name + " has no unit");
    EXPECT_EQ(field.value, before);
    EXPECT_FALSE(page.edited);
    EXPECT_FALSE(app.compute_due);
}

TEST_F(PerformResults, TheWindowIsBusyWhileWorkIsPending) {
    EXPECT_FALSE(app_busy(app));
    app.reading_question = true;
    EXPECT_TRUE(app_busy(app));
    app.reading_question = false;
    app.queued_actions.push_back(HomeAction{});
    EXPECT_TRUE(app_busy(app));
    app.queued_actions.clear();
    CapabilityPage& page = open_page();
    EXPECT_FALSE(app_busy(app));
    page.figures.emplace_back();
    // A pending enlarged drawing of one figure is enough to make the window busy; the open page
    // alone is not.
    page.figures.back().enlarged.pending = std::make_pair(800u, false);
    EXPECT_TRUE(app_busy(app));
}

}  // namespace
}  // namespace qorvel
