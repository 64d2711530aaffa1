// The answer pane drawn headless: its regions, the Copy button's region
// and click, and the layouts chosen by the pane's height.
#include <variant>

#include "app/panes/panes.h"
#include "window/panes_fixture.h"

namespace qorvel {
namespace {

using testing::PanesFixture;

// Gives each text field its own content, so that mixed-up fields would show: value("E0", "24",
// "J") holds "E0", "the E0", "24", "24000" and "J".
ShownValue value(std::string name, std::string text, std::string unit = "") {
    return {name, "the " + name, text, text + "000", std::move(unit)};
}

// Names the outputs E0, E1 and so on. With zero outputs the answer still counts as solved, which
// is the case that must show no Copy button.
CapabilityPage solved_page(std::size_t outputs) {
    CapabilityPage page;
    ComputedAnswer answer;
    answer.outcome = qo::Outcome::Solved;
    answer.solved = true;
    answer.heading = "Kinetic energy: E = m v^2 / 2";
    answer.assumptions = {"no friction"};
    answer.elapsed_ms = 3.2;
    for (std::size_t i = 0; i < outputs; ++i) answer.values.push_back(value("E" + std::to_string(i), "24", "J"));
    page.answer = answer;
    return page;
}

// draw makes one frame with the pane in it and does not clear output itself, so a test can look
// for an action after several frames.
class PanesAnswerPane : public PanesFixture {
protected:
    void draw(const CapabilityPage& page, const Rect& rect) {
        frame([&] { answer_pane(context, palette, rect, page, bookkeeping, output); });
    }
    WidgetOutput output;
};

TEST_F(PanesAnswerPane, SolvedAnswerRecordsPaneAndCopyButton) {
    const Rect rect{20, 20, 620, 320};
    // The panes are 300 and 130 points high, on either side of the height of 170 at which the full
    // layout begins.
    for (const Rect pane : {rect, Rect{20, 20, 620, 150}}) {  // full and compact layouts
        const CapabilityPage page = solved_page(2);
        draw(page, pane);
        ASSERT_TRUE(has_region("answer"));
        EXPECT_EQ(region("answer"), pane);
        ASSERT_TRUE(has_region("copy_button")) << pane.bottom;
        const Rect copy = region("copy_button");
        EXPECT_GT(copy.width(), 0);
        // The button has to stay at least one point inside the pane's left, right and bottom
        // edges.
        EXPECT_GE(copy.left, pane.left + 1);
        EXPECT_LE(copy.right, pane.right - 1);
        EXPECT_LE(copy.bottom, pane.bottom - 1);
        EXPECT_TRUE(bookkeeping.current.scroll_offsets.contains("answer"));
        EXPECT_TRUE(output.actions.empty());
    }
}

// Three ways to have nothing to copy: no answer yet, a solved answer without values, and a refusal
// with a message. The pane itself is still recorded each time.
TEST_F(PanesAnswerPane, NoCopyButtonWithoutOutputsOrSolvedAnswer) {
    const Rect rect{20, 20, 620, 320};
    CapabilityPage none;  // not computed yet
    CapabilityPage empty = solved_page(0);
    CapabilityPage refused;
    refused.answer = ComputedAnswer{};
    refused.answer->outcome = qo::Outcome::InvalidInput;
    refused.answer->message = "k must be positive";
    for (const CapabilityPage* page : {&none, &empty, &refused}) {
        draw(*page, rect);
        EXPECT_TRUE(has_region("answer"));
        EXPECT_FALSE(has_region("copy_button"));
    }
}

// Top and bottom are both 20, so the pane has no height and must leave no region behind, not even
// its own.
TEST_F(PanesAnswerPane, ZeroHeightPaneRecordsNothing) {
    draw(solved_page(1), Rect{20, 20, 620, 20});
    EXPECT_TRUE(bookkeeping.current.regions.empty());
}

TEST_F(PanesAnswerPane, CopyClickQueuesCopyAnswer) {
    const CapabilityPage page = solved_page(1);
    const Rect rect{20, 20, 620, 320};
    draw(page, rect);
    ASSERT_TRUE(has_region("copy_button"));
    // The click is spread over frames because ImGui compares the mouse state from one frame to the
    // next: one frame to hover, one with the button down, one with it up. The whole sequence must
    // queue exactly one action.
    mouse_at(centre(region("copy_button")));
    draw(page, rect);
    mouse_down(true);
    draw(page, rect);
    mouse_down(false);
    draw(page, rect);
    ASSERT_EQ(output.actions.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<CopyAnswerAction>(output.actions[0]));
    EXPECT_FALSE(output.input_changed);
}

TEST_F(PanesAnswerPane, CopyButtonScrolledAwayHasNoRegion) {
    // A compact pane whose later outputs overflow it: scrolled to the bottom,
    // the Copy button on the first row is out of sight.
    const CapabilityPage page = solved_page(40);
    const Rect rect{20, 20, 620, 160};
    draw(page, rect);
    ASSERT_TRUE(has_region("copy_button"));
    // The frame that draws the pane carries out the request and clears it, so a later frame does
    // not jump to the bottom again.
    bookkeeping.scroll_request = ScrollRequest{"answer", ScrollKind::Bottom, 0};
    draw(page, rect);
    EXPECT_FALSE(bookkeeping.scroll_request);
    EXPECT_GT(bookkeeping.current.scroll_offsets.at("answer"), 0);
    EXPECT_FALSE(has_region("copy_button"));
    // Going back to the top must bring the region back, which shows that it follows what is in
    // view and is not lost for good after scrolling.
    bookkeeping.scroll_request = ScrollRequest{"answer", ScrollKind::Top, 0};
    draw(page, rect);
    EXPECT_TRUE(has_region("copy_button"));
}

}  // namespace
}  // namespace qorvel
