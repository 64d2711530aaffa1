// The steps of a frame that change App state without drawing, split out of
// App::update so each can be exercised on its own:
//
//   apply_app_message       one worker message: applied whole or dropped
//   drain_app_messages      every message waiting, without blocking
//   handle_window_keys      Ctrl+K, Ctrl+L, Ctrl+Enter / Enter -> compute
//   apply_recompute_delay   compute once an edit has rested 350 ms
//   ask_box_history_back / _forward   the ask box's Up and Down
//   handle_ask_box_keys     its Enter, Up and Down, taken from the input
//   queue_question          "ask" with the box's text, unless blank
//   perform_queued_actions  the frame's queue, failures logged "{}: {}"
//   navigation_shown        whether the navigation is out at a window width
#pragma once

#include <functional>
#include <string_view>

#include "app/app.h"

namespace qorvel {

inline constexpr std::chrono::nanoseconds kRecomputeDelay = std::chrono::milliseconds(350);

void apply_app_message(App& app, UiContext& context, AppMessage message);
void drain_app_messages(App& app, UiContext& context);

void handle_window_keys(App& app);

void apply_recompute_delay(App& app, UiContext& context, App::Clock::time_point now);

// Each returns whether it applied (and so takes the key press).
bool ask_box_history_back(App& app);
bool ask_box_history_forward(App& app);
// The ask box's keys while it has the keyboard: Enter (true: send), Up and
// Down, each taken from the input when it applies.
bool handle_ask_box_keys(App& app);

void queue_question(App& app);

using LogLine = std::function<void(std::string_view)>;
void perform_queued_actions(App& app, UiContext& context, const LogLine& log);

// The user's choice, else shown from 900 points wide.
bool navigation_shown(const App& app, float screen_width);

}  // namespace qorvel
