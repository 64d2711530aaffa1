// When the frame loop draws: input, due repaints, moving animations, a blinking cursor.
#include "window/frame_pacing.h"

#include <algorithm>
#include <cmath>

namespace qorvel {

FrameWake next_frame_wake(int input_frames, bool repaint_due, std::optional<PaceClock::time_point> next,
                          PaceClock::time_point now, PaceClock::duration idle_limit) {
    if (input_frames > 0 || repaint_due) return {true, {}};
    PaceClock::duration wait = idle_limit;
    // A time already past gives zero instead of a negative wait, and a distant one is cut to
    // idle_limit.
    if (next) wait = std::clamp<PaceClock::duration>(*next - now, PaceClock::duration::zero(), idle_limit);
    return {false, wait};
}

bool cursor_blinks(bool blinking_allowed, PaceClock::time_point last_input, PaceClock::time_point now) {
    return blinking_allowed && now - last_input < kCursorBlinkTime;
}

double seconds_to_blink_change(double cursor_time) {
    constexpr double kPeriod = 1.2;
    constexpr double kShown = 0.8;
    // A negative time lengthens the shown stretch: at -0.3 the cursor hides in 0.8 + 0.3 = 1.1
    // seconds.
    if (!(cursor_time > 0)) return kShown - std::min(cursor_time, 0.0);
    const double phase = std::fmod(cursor_time, kPeriod);
    // At 1.5 the phase is 0.3, so it hides in 0.5 seconds; at 2.1 the phase is 0.9, so it shows in
    // 0.3.
    return phase <= kShown ? kShown - phase : kPeriod - phase;
}

}  // namespace qorvel
