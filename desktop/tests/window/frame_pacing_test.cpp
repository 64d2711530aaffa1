// The frame loop's decisions: a frame only for input, a due repaint or the
// cursor's blink; otherwise a sleep until the earliest asked-for time.
#include <gtest/gtest.h>

#include <chrono>

#include "window/frame_pacing.h"
#include "window/ui_context.h"

namespace {

using namespace std::chrono_literals;
using qorvel::FrameWake;
using qorvel::PaceClock;
using qorvel::UiContext;

constexpr PaceClock::duration kIdle = 250ms;

// The runner's step: take what the context holds, then decide.
FrameWake decide(UiContext& context, int input_frames, PaceClock::time_point now) {
    auto next = PaceClock::time_point::max();
    const bool due = context.take_repaint_due(now, next);
    std::optional<PaceClock::time_point> pending;
    if (next != PaceClock::time_point::max()) pending = next;
    return qorvel::next_frame_wake(input_frames, due, pending, now, kIdle);
}

TEST(FramePacing, AnIdleWindowDrawsNothingAndSleepsTheIdleLimit) {
    UiContext context;
    const auto now = PaceClock::now();
    for (int i = 0; i < 3; ++i) {
        const FrameWake wake = decide(context, 0, now + i * kIdle);
        EXPECT_FALSE(wake.draw);
        EXPECT_EQ(wake.wait, kIdle);
    }
}

TEST(FramePacing, InputDrawsAtOnce) {
    UiContext context;
    const FrameWake wake = decide(context, 2, PaceClock::now());
    EXPECT_TRUE(wake.draw);
    EXPECT_EQ(wake.wait, PaceClock::duration::zero());
}

TEST(FramePacing, ADelayedRepaintDrawsOnceWhenItIsDue) {
    // The 350 ms rest after an input edit: one frame at its end, none before
    // and none after.
    // The clock is read after the request, so a pause between the two cannot
    // push the request past the bounds below.
    UiContext context;
    context.request_repaint_after(350ms);
    const auto start = PaceClock::now();
    const FrameWake early = decide(context, 0, start);
    EXPECT_FALSE(early.draw);
    EXPECT_GT(early.wait, 100ms);  // capped by the idle limit, not a spin
    EXPECT_LE(early.wait, kIdle);
    const FrameWake later = decide(context, 0, start + 200ms);
    EXPECT_FALSE(later.draw);
    EXPECT_LE(later.wait, 150ms);
    EXPECT_TRUE(decide(context, 0, start + 400ms).draw);
    EXPECT_FALSE(decide(context, 0, start + 401ms).draw);
}

TEST(FramePacing, TheEarliestOfSeveralRequestsWins) {
    UiContext context;
    context.request_repaint_after(200ms);
    context.request_repaint_after(30ms);
    const auto start = PaceClock::now();
    const FrameWake wake = decide(context, 0, start);
    EXPECT_FALSE(wake.draw);
    EXPECT_LE(wake.wait, 30ms);
    EXPECT_TRUE(decide(context, 0, start + 40ms).draw);
}

TEST(FramePacing, APastTimeDoesNotWaitBackwards) {
    const auto now = PaceClock::now();
    const FrameWake wake = qorvel::next_frame_wake(0, false, now - 5s, now, kIdle);
    EXPECT_FALSE(wake.draw);
    EXPECT_EQ(wake.wait, PaceClock::duration::zero());
}

TEST(CursorBlink, BlinksOnlyForAWhileAfterInputAndNotWithoutAnimations) {
    const auto input = PaceClock::now();
    struct Case {
        bool allowed;
        PaceClock::duration after;
        bool blinks;
    };
    const Case cases[] = {
        {true, 0ms, true},
        {true, qorvel::kCursorBlinkTime - 1ms, true},
        {true, qorvel::kCursorBlinkTime, false},
        {true, 60s, false},
        {false, 0ms, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qorvel::cursor_blinks(c.allowed, input, input + c.after), c.blinks)
            << std::chrono::duration_cast<std::chrono::milliseconds>(c.after).count() << " ms";
    }
}

TEST(CursorBlink, TheNextChangeFollowsTheShownAndHiddenPhases) {
    // Shown while t <= 0 or t mod 1.2 <= 0.8, hidden for the rest.
    struct Case {
        double t;
        double seconds;
    };
    const Case cases[] = {
        {-0.3, 1.1}, {0.0, 0.8}, {0.5, 0.3}, {0.8, 0.0}, {1.0, 0.2}, {1.3, 0.7}, {2.3, 0.1},
    };
    for (const Case& c : cases) EXPECT_NEAR(qorvel::seconds_to_blink_change(c.t), c.seconds, 1e-9) << c.t;
}

}  // namespace
