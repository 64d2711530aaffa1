// When the frame loop draws. A frame is drawn only for a reason: input (and
// the frame after it, in which Dear ImGui settles hover and focus), a
// repaint that a worker, a timer or an animation asked for and that is due,
// or the text cursor's next blink. Otherwise the loop sleeps until the
// earliest asked-for time, or the idle limit, and then decides again.
#pragma once

#include <chrono>
#include <optional>

namespace qorvel {

using PaceClock = std::chrono::steady_clock;

struct FrameWake {
    bool draw = false;
    PaceClock::duration wait{};  // how long to sleep when not drawing
};

// input_frames: frames still owed to recent input; repaint_due: a repaint
// asked for is due now; next: the time of the earliest repaint asked for
// that is not yet due (none when none is pending).
FrameWake next_frame_wake(int input_frames, bool repaint_due, std::optional<PaceClock::time_point> next,
                          PaceClock::time_point now, PaceClock::duration idle_limit);

// The text cursor blinks only for a while after the last input; after that
// it stays shown, so an idle window with a focused field draws nothing.
inline constexpr std::chrono::milliseconds kCursorBlinkTime{3000};

bool cursor_blinks(bool blinking_allowed, PaceClock::time_point last_input, PaceClock::time_point now);

// Dear ImGui shows a blinking cursor while its blink time t (seconds since
// the last edit, negative just after one) is not positive or t mod 1.2 is
// at most 0.8. Seconds until the cursor next shows or hides.
double seconds_to_blink_change(double cursor_time);

}  // namespace qorvel
