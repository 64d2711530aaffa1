// Carrying out the run plan and giving the process exit code.
#include "startup/start_up.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <type_traits>

#include "app/exit_code.h"
#include "course/course_run.h"
#include "crash/crash_handlers.h"
#include "log/app_log.h"
#include "model/manifest_shelf.h"
#include "orvane/model_id.h"
#include "platform/thread_start.h"
#include "platform/glfw_runner.h"
#include "startup/run_plan.h"
#include "raster/render_figure.h"
#include "selftest/run_selftest.h"
#include "window/start_window.h"

namespace qorvel {

namespace {

// Closing by signal ends the window as the user's close would.
void on_close_signal(int) { request_window_close(); }

void install_close_signals() {
    struct sigaction action {};
    action.sa_handler = on_close_signal;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

// The model's manifest, which the first frame reads, is read on a thread of
// its own while the window opens; the window thread finds it read, or waits
// for the read under way. (The catalogue is read already: the crash
// handlers take the title from it.)
void read_first_frame_documents() {
    start_detached_thread({"", kWorkerStackSize, ThreadRole::worker}, [] { (void)manifest_for(orvane::kModelId); });
}

int open_window(const OpenWindow& plan) {
    install_crash_handlers();
    // Outcome lines go to whatever reads them; a reader that went away makes
    // writes fail quietly instead of ending the process.
    if (is_automation(plan.options.mode)) ::signal(SIGPIPE, SIG_IGN);
    install_close_signals();
    read_first_frame_documents();
    install_figure_rasteriser();
    const auto result = start_window(plan.options);
    if (!result) {
        append_log_line("the window could not open: " + result.error());
        std::fprintf(stderr, "QORVEL could not open its window: %s\n", result.error().c_str());
        return 1;
    }
    return exit_code().load();
}

}  // namespace

int run_program(Arguments arguments) {
    const RunPlan plan = plan_run(arguments);
    return std::visit(
        [](const auto& step) -> int {
            using Kind = std::decay_t<decltype(step)>;
            if constexpr (std::is_same_v<Kind, PrintText>) {
                std::fputs(step.text.c_str(), stdout);
                std::fflush(stdout);
                return 0;
            } else if constexpr (std::is_same_v<Kind, RunSelfTest>) {
                return run_selftest();
            } else if constexpr (std::is_same_v<Kind, RunCourse>) {
                // Lesson lines go to whatever reads them; a reader that went
                // away makes writes fail quietly.
                ::signal(SIGPIPE, SIG_IGN);
                return run_course(CourseOptions{step.file, step.out, step.headless, step.only, {}});
            } else if constexpr (std::is_same_v<Kind, StopWithError>) {
                std::fputs(step.message.c_str(), stderr);
                return step.exit_code;
            } else {
                return open_window(step);
            }
        },
        plan);
}

}  // namespace qorvel
