// The window launcher: trying the renderers in turn until one opens the window.
#include "window/start_window.h"

#include <cstdlib>

#include "app/create_app.h"
#include "identity/program_identity.h"
#include "log/app_log.h"
#include "platform/glfw_runner.h"
#include "renderer/current_renderer.h"
#include "renderer/renderer_memory.h"
#include "renderer/renderer_order.h"
#include "startup/option_readers.h"

namespace qorvel {

WindowOptions window_options_for(const LaunchOptions& options, RendererCode renderer) {
    WindowOptions window;
    window.app_name = app_title();
    window.title = app_title();
    window.app_id = std::string(app_slug());
    window.initial_size = clamp_window_size(options.size);
    window.minimum_size = kMinimumWindowSize;
    window.renderer = renderer;
    return window;
}

// Runs the candidates one after another, each runner call lasting until its window closes or
// fails. The first success ends the loop; otherwise the caller gets the error of the last attempt
// made.
std::expected<void, std::string> start_window(const LaunchOptions& options, const LauncherServices& services) {
    const std::vector<RendererCode> avoided = services.read_avoided();
    const RendererOrder order =
        renderer_order(requested_renderer(options.renderer, services.renderer_environment()), avoided);
    // The remembered list is emptied before any attempt, so whatever is recorded during the
    // attempts below is not wiped by this write.
    if (order.reset_memory) services.write_avoided({});
    services.log("start " + app_title() + " " + std::string(kProgramVersion) +
                 "; renderers to try: " + renderer_names(order.candidates));

    // Returned unchanged only when there are no candidates, since each failed attempt overwrites
    // it.
    std::string last_error = "no renderer could start";
    for (RendererCode code : order.candidates) {
        // Set before the runner starts, so code running during the attempt sees the renderer being
        // tried.
        set_current_renderer(code);
        bool opened = false;
        // Each attempt builds its App from its own copy of the options.
        const AppCreator creator = [&opened, attempt_options = options, code](UiContext& context) {
            // Reached only when the runner asks for the app, which separates a renderer that
            // failed earlier from a window that failed later. The flag is captured by reference,
            // so the creator must not be called after this loop pass.
            opened = true;
            return std::unique_ptr<WindowApp>(create_app(attempt_options, code, context));
        };
        const auto result = services.runner(window_options_for(options, code), creator);
        const std::string name(renderer_short_name(code));
        if (result) {
            services.log("closed normally (renderer " + name + ")");
            return {};
        }
        services.log("renderer " + name + " did not start: " + result.error());
        last_error = result.error();
        // An automation run that failed before its app was created still tries the next renderer,
        // as does an interactive run in either case.
        if (opened && is_automation(options.mode)) break;
    }
    return std::unexpected(last_error);
}

std::expected<void, std::string> start_window(const LaunchOptions& options) {
    LauncherServices services;
    services.runner = run_glfw_window;
    services.log = [](std::string_view line) { append_log_line(line); };
    services.read_avoided = [] { return read_avoided_renderers(); };
    services.write_avoided = [](std::span<const RendererCode> codes) { write_avoided_renderers(codes); };
    services.renderer_environment = [] { return std::getenv("QORVEL_RENDERER"); };
    return start_window(options, services);
}

}  // namespace qorvel
