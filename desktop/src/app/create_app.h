// The creation callback the window launcher hands to the runner for each
// renderer attempt: turns the launch options into the App once the window
// is open. In order: fonts, scale, theme, animations (automation runs),
// the "window open (renderer <name>)" log line, the crash test of
// QORVEL_CRASH_TEST ("panic" or "native"), the exit code of a script run
// (1 until the script ends), the App with its automation run (a script,
// or control lines read on the thread "control-input"), the warm-up
// thread, "--open" (a model page, or a capability
// page computing its worked example) and "--ask" (asked as if typed).
#pragma once

#include <memory>
#include <string_view>

#include "app/app.h"
#include "startup/launch_options.h"

namespace qorvel {

std::unique_ptr<App> create_app(const LaunchOptions& options, RendererCode renderer, UiContext& context);

// "dark" and "light" (exact texts) choose; anything else keeps the toolkit's
// current theme.
bool choose_dark(const std::optional<std::string>& theme, bool toolkit_dark);

// Makes the App's control-mode run and starts the thread that reads its
// lines from standard input.
void start_control_run(App& app, const std::filesystem::path& out, UiContext& context);

// Runs the crash test a QORVEL_CRASH_TEST value asks for; other values do
// nothing.
void run_crash_test(std::string_view value);

}  // namespace qorvel
