// The window launcher: tries the renderers in turn until one opens the
// window, and returns when that window has closed (success) or no renderer
// could open it (the last error).
//
//   read "renderer.txt" -> order the candidates -> log
//   "start <title> <version>; renderers to try: <names>" -> for each:
//   set the current renderer, run the window with a fresh app creator;
//   success: "closed normally (renderer <name>)"; error: "renderer <name> did
//   not start: <reason>" and the next candidate.
//
// A window that opened and failed later is not reopened for an automation
// run: the next renderer would run the script's side effects (files,
// recordings, console lines) a second time.
#pragma once

#include <expected>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "startup/launch_options.h"
#include "window/window_app.h"

namespace qorvel {

// Everything the launcher touches outside itself, so tests can fake it.
struct LauncherServices {
    NativeRunner runner;
    std::function<void(std::string_view)> log;
    std::function<std::vector<RendererCode>()> read_avoided;
    std::function<void(std::span<const RendererCode>)> write_avoided;
    std::function<const char*()> renderer_environment;  // QORVEL_RENDERER
};

// The window options of one attempt.
WindowOptions window_options_for(const LaunchOptions& options, RendererCode renderer);

std::expected<void, std::string> start_window(const LaunchOptions& options, const LauncherServices& services);

// The real launcher: the platform runner, the log file, the memory file and
// the environment.
std::expected<void, std::string> start_window(const LaunchOptions& options);

}  // namespace qorvel
