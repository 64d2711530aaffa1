// The step runner: one unit of work of an automation run per frame, on the
// window thread, before the window draws. It takes the next step, performs
// it as a click would, lets the window settle (idle, more than 5 frames and
// 0.12 s since it was last busy; at most 120 s), and reports one outcome
// line per step. Waiting never blocks: every wait is a phase tested once per
// frame. When the steps are used up the run ends and the window closes.
#pragma once

#include "automation/run_state.h"
#include "automation/runner_window.h"

namespace qorvel {

void run_step_frame(AutomationRun& run, RunnerWindow& window);

inline constexpr std::uint32_t kSettleFrames = 5;  // more than this many
inline constexpr std::chrono::milliseconds kSettleQuiet{120};
inline constexpr std::chrono::seconds kSettleLimit{120};
inline constexpr std::chrono::seconds kPictureLimit{20};
inline constexpr std::chrono::seconds kResizeLimit{10};
inline constexpr std::uint32_t kResizeFrames = 600;
inline constexpr std::chrono::milliseconds kControlPoll{50};

}  // namespace qorvel
