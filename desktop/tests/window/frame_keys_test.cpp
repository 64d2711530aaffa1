// Tests of key presses in the frame: taken presses, command keys, Enter.
#include <gtest/gtest.h>

#include <cfloat>

#include "app/frame_steps.h"
#include "frame_fixture.h"
#include "ui/key_input.h"
#include "ui/panels.h"
#include "ui/side_panel.h"

namespace qorvel {
namespace {

using namespace testing;

// Each key test writes presses into ImGui's input state, runs a frame so that NewFrame turns them
// into presses, calls a handler inside that frame, and then looks at two things: what the App
// recorded and which presses are left for widgets drawn later. Handlers leave their results in the
// App's queue, text and focus flags, and no test here runs what was queued. Ask box history, the
// recompute delay and the raw input hook are called directly, outside a frame. The last two tests
// need no ImGui context, as they check plain layout and slide arithmetic.
class FrameKeys : public FrameFixture {};

TEST_F(FrameKeys, ATakenPressIsGoneForLaterWidgetsAndLaterFrames) {
    hold(kKeyUp);
    frame([] {
        // The first take reports the press and uses it up, so ImGui's own queries and a second
        // take say no for the rest of the frame; one press cannot drive two widgets.
        EXPECT_TRUE(take_key_press(kKeyUp));
        EXPECT_FALSE(ImGui::IsKeyPressed(kKeyUp));
        EXPECT_FALSE(ImGui::IsKeyDown(kKeyUp));
        EXPECT_FALSE(take_key_press(kKeyUp));
    });
    // Still held: no new press appears in the next frame.
    frame([] { EXPECT_FALSE(ImGui::IsKeyPressed(kKeyUp)); });
}

TEST_F(FrameKeys, CommandKeysAskForFocusAndAreTaken) {
    hold(kKeyK);
    hold(kKeyL);
    frame([&] {
        handle_window_keys(app);  // without Ctrl: letters are typing
        EXPECT_FALSE(app.focus_search);
        EXPECT_TRUE(ImGui::IsKeyPressed(kKeyK));
    });
    release_all();
    // An empty frame with the keys up is needed: ImGui reports a press only when a key goes from
    // up to down, and K and L were left untaken above, so they would count as still held.
    frame([] {});
    hold(kKeyK);
    hold(kKeyL);
    ImGui::GetIO().KeyCtrl = true;
    frame([&] {
        handle_window_keys(app);
        EXPECT_TRUE(app.focus_search);
        EXPECT_TRUE(app.focus_ask);
        EXPECT_FALSE(ImGui::IsKeyPressed(kKeyK));
    });
    EXPECT_TRUE(app.queued_actions.empty());  // no page: Enter rules do not apply
}

TEST_F(FrameKeys, EnterComputesOnACapabilityPage) {
    open_page();
    struct Case {
        bool ctrl;
        bool enlarged;
        bool queued;
        bool still_pressed;  // what widgets drawn later see
    };
    // Ctrl+Enter queues the computation and takes the press, while plain Enter queues it and
    // leaves the press for later widgets. With a figure enlarged, neither queues anything and the
    // press stays.
    for (const Case& c : {Case{true, false, true, false}, Case{false, false, true, true}, Case{true, true, false, true},
                          Case{false, true, false, true}}) {
        release_all();
        // Plain Enter in the second case is not taken, so without this frame the third case would
        // see a held key and no new press.
        frame([] {});
        app.queued_actions.clear();
        // Only the handler runs, never the enlarged view, so index 0 serves although no figure has
        // been computed.
        app.enlarged = c.enlarged ? std::optional<std::size_t>(0) : std::nullopt;
        hold(kKeyEnter);
        ImGui::GetIO().KeyCtrl = c.ctrl;
        frame([&] {
            handle_window_keys(app);
            EXPECT_EQ(ImGui::IsKeyPressed(kKeyEnter), c.still_pressed) << c.ctrl << c.enlarged;
        });
        // An ASSERT, because the next check reads the first element of the queue.
        ASSERT_EQ(app.queued_actions.size(), c.queued ? 1u : 0u) << c.ctrl << c.enlarged;
        if (c.queued) {
            EXPECT_TRUE(std::holds_alternative<ComputeAction>(app.queued_actions[0]));
        }
    }
}

TEST_F(FrameKeys, AskBoxHistoryBrowsesBackAndForth) {
    // The newest question is last, so going back starts with "q2" at index 1 and then reaches "q1"
    // at index 0.
    app.question_history = {"q1", "q2"};
    const auto back = [&] { return ask_box_history_back(app); };
    const auto forward = [&] { return ask_box_history_forward(app); };
    EXPECT_FALSE(forward());  // not browsing yet
    EXPECT_TRUE(back());
    EXPECT_EQ(app.question_text, "q2");
    EXPECT_TRUE(back());
    EXPECT_EQ(app.question_text, "q1");
    // At the oldest entry a further step back still returns true but stays at index 0.
    EXPECT_TRUE(back());
    EXPECT_EQ(app.question_text, "q1");
    EXPECT_EQ(app.history_cursor, 0u);
    EXPECT_TRUE(forward());
    EXPECT_EQ(app.question_text, "q2");
    // A step past the newest entry ends the browsing: the field is emptied and the cursor has no
    // value again.
    EXPECT_TRUE(forward());
    EXPECT_EQ(app.question_text, "");
    EXPECT_FALSE(app.history_cursor);

    // Typed text, or a line break, keeps Up for the text field.
    app.question_text = "typed";
    EXPECT_FALSE(back());
    // The refusal for a line break holds even while a history entry is selected.
    app.history_cursor = 1;
    app.question_text = "two\nlines";
    EXPECT_FALSE(back());
    EXPECT_EQ(app.question_text, "two\nlines");
    // Text and cursor return to the state in which the first step back worked, so only the empty
    // history can cause the refusal.
    app.question_history.clear();
    app.history_cursor.reset();
    app.question_text.clear();
    EXPECT_FALSE(back());
}

TEST_F(FrameKeys, AskBoxKeysAreTakenOnlyWhenTheyApply) {
    app.question_history = {"q1"};
    hold(kKeyUp);
    hold(kKeyEnter);
    frame([&] {
        // One call handles both keys: Up fills in the newest question, and Enter is taken as well.
        EXPECT_TRUE(handle_ask_box_keys(app));
        EXPECT_EQ(app.question_text, "q1");
        EXPECT_FALSE(ImGui::IsKeyPressed(kKeyUp));
        EXPECT_FALSE(ImGui::IsKeyPressed(kKeyEnter));
    });
    // Shift+Enter is the field's new line; Down with no browsing stays too.
    release_all();
    frame([] {});
    // Up left the cursor on "q1"; with it still set, Down would step forward and be taken.
    app.history_cursor.reset();
    hold(kKeyEnter);
    hold(kKeyDown);
    ImGui::GetIO().KeyShift = true;
    frame([&] {
        EXPECT_FALSE(handle_ask_box_keys(app));
        EXPECT_TRUE(ImGui::IsKeyPressed(kKeyEnter));
        EXPECT_TRUE(ImGui::IsKeyPressed(kKeyDown));
    });
}

TEST_F(FrameKeys, OnlyANonBlankQuestionIsQueuedAndItGoesUntrimmed) {
    app.question_text = "  \t\n ";
    queue_question(app);
    EXPECT_TRUE(app.queued_actions.empty());
    app.question_text = "  energy  ";
    queue_question(app);
    ASSERT_EQ(app.queued_actions.size(), 1u);
    // The blank check does not alter the text, so the two spaces on each side reach the action.
    EXPECT_EQ(std::get<AskAction>(app.queued_actions[0]).question, "  energy  ");
}

TEST_F(FrameKeys, AnEditThatRestedComputes) {
    open_page();
    const auto now = App::Clock::now();
    // Still resting: a repaint is booked for when the delay ends.
    app.compute_due = now - std::chrono::milliseconds(100);
    // The due field holds the time the rest began, not its end. Of the 350 ms delay 100 ms have
    // passed, so about 250 ms remain; the checks below allow 10 ms either way.
    apply_recompute_delay(app, context, now);
    EXPECT_EQ(app.compute_generation, 0u);
    // Starts far ahead so that the booked repaint can pull it nearer.
    auto next = now + std::chrono::hours(1);
    EXPECT_FALSE(context.take_repaint_due(now, next));
    EXPECT_LE(next, now + std::chrono::milliseconds(260));
    EXPECT_GE(next, now + std::chrono::milliseconds(240));

    // One millisecond past the delay. This starts a real job, which raises the generation to 1 and
    // makes TearDown wait for one message; the due time is cleared so that the next frame does not
    // start another.
    app.compute_due = now - std::chrono::milliseconds(351);
    apply_recompute_delay(app, context, now);
    EXPECT_EQ(app.compute_generation, 1u);
    EXPECT_TRUE(capability_page(app.view)->computing);
    EXPECT_FALSE(app.compute_due);
}

TEST_F(FrameKeys, AutomationRunsSeeNoUserInput) {
    ImGuiIO& io = ImGui::GetIO();
    const auto feed = [&] {
        io.KeysDown[kKeyEnter] = true;
        io.KeyCtrl = true;
        io.MouseDown[0] = true;
        io.MousePos = {40, 40};
        io.AddInputCharacter('x');
    };
    feed();
    app.raw_input_hook(context);  // an interactive window keeps it
    EXPECT_TRUE(io.KeysDown[kKeyEnter]);
    app.automation_mode = true;
    app.raw_input_hook(context);
    EXPECT_FALSE(io.KeysDown[kKeyEnter]);
    EXPECT_FALSE(io.KeyCtrl);
    EXPECT_FALSE(io.MouseDown[0]);
    // ImGui's value for "no mouse position", so nothing can be hovered.
    EXPECT_EQ(io.MousePos.x, -FLT_MAX);
    EXPECT_TRUE(io.InputQueueCharacters.empty());
}

TEST(FrameToolkit, PanelsTakeTheirStripsInDrawingOrder) {
    PanelLayout panels({0, 0, 1000, 700});
    EXPECT_EQ(panels.take_top(52), (Rect{0, 0, 1000, 52}));
    EXPECT_EQ(panels.take_left(280), (Rect{0, 52, 280, 700}));
    // Order decides the shape: the left strip was taken first and reaches down to 700, so the
    // bottom strip starts at x 280 and spans 700 - 90 = 610 to 700.
    EXPECT_EQ(panels.take_bottom(90), (Rect{280, 610, 1000, 700}));
    EXPECT_EQ(panels.rest(), (Rect{280, 52, 1000, 610}));
    // A strip never takes more than is left.
    EXPECT_EQ(panels.take_left(5000), (Rect{280, 52, 1000, 610}));
    EXPECT_EQ(panels.rest().width(), 0);
}

// A quarter of the slide time moves by 0.25. Half of it would take 0.9 to 1.4 and 0.1 to -0.4,
// which are held at 1 and 0.
TEST(FrameToolkit, SlidesMoveByTheElapsedShareAndStopAtTheEnds) {
    EXPECT_FLOAT_EQ(advance_slide(0, true, kSlideSeconds / 4, kSlideSeconds), 0.25f);
    EXPECT_FLOAT_EQ(advance_slide(0.9f, true, kSlideSeconds / 2, kSlideSeconds), 1.0f);
    EXPECT_FLOAT_EQ(advance_slide(0.1f, false, kSlideSeconds / 2, kSlideSeconds), 0.0f);
    // Animations off: the end at once.
    EXPECT_FLOAT_EQ(advance_slide(0.5f, false, 0.001f, 0), 0.0f);
}

}  // namespace
}  // namespace qorvel
