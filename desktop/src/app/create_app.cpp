// The window runner's creation callback: the App made from the launch options
// once a renderer has opened the window.
#include "app/create_app.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

#include "app/app_operations.h"
#include "app/exit_code.h"
#include "automation/control_input.h"
#include "automation/stdout_lines.h"
#include "automation/run_state.h"
#include "crash/panic.h"
#include "log/app_log.h"
#include "narrate/narration_settings.h"
#include "orvane/model_id.h"
#include "platform/thread_start.h"
#include "theme/theme_style.h"

namespace qorvel {

bool choose_dark(const std::optional<std::string>& theme, bool toolkit_dark) {
    if (theme == "dark") return true;
    if (theme == "light") return false;
    return toolkit_dark;
}

namespace {

// An address no mapping holds, kept where the optimiser cannot see it, so
// the store below is a real access violation and not undefined behaviour
// the compiler could fold into something else.
volatile std::uintptr_t unmapped_address = 0x10;

}  // namespace

void run_crash_test(std::string_view value) {
    if (value == "panic") panic("crash test (QORVEL_CRASH_TEST=panic)");
    if (value == "native") *reinterpret_cast<volatile int*>(unmapped_address) = 1;
}

// A control-mode run, and the thread "control-input" that reads standard
// input for it. The thread is never joined: it may still wait in its read
// when the process ends.
void start_control_run(App& app, const std::filesystem::path& out, UiContext& context) {
    ControlChannel channel = control_channel();
    app.automation = control_run(std::move(channel.receiver), out, write_stdout_line);
    auto sender = std::make_shared<ControlSender>(std::move(channel.sender));
    std::weak_ptr<Repainter> repainter = context.repainter();
    const bool started = start_detached_thread({"control-input", 0, ThreadRole::worker}, [sender, repainter] {
        read_control_input(STDIN_FILENO, std::move(*sender), [repainter] {
            if (auto handle = repainter.lock()) handle->request_repaint();
        });
    });
    if (!started) append_log_line("the control-input thread could not start");
    // Only the environment and the PATH decide; no value cannot fail.
    if (auto narration = parse_narration(std::nullopt, out)) {
        app.automation->narration = std::move(*narration);
        default_speech_cache(app.automation->narration, out);
    }
    context.request_repaint();
}

std::unique_ptr<App> create_app(const LaunchOptions& options, RendererCode renderer, UiContext& context) {
    install_fonts(context);
    if (options.scale) {
        const float scale = *options.scale;
        if (context.zoom() != scale || std::isnan(scale) || std::isnan(context.zoom())) {
            context.set_zoom(scale);
            context.request_repaint();
        }
    }
    const bool dark = choose_dark(options.theme, context.dark_preference());
    apply_theme(context, dark);
    const bool automation = is_automation(options.mode);
    if (automation) disable_animations(context);
    append_log_line("window open (renderer " + std::string(renderer_short_name(renderer)) + ")");
    if (const char* crash_test = std::getenv("QORVEL_CRASH_TEST")) run_crash_test(crash_test);
    if (std::holds_alternative<ScriptedMode>(options.mode)) exit_code().exchange(1);

    // The App makes its message channel.
    auto app = std::make_unique<App>();
    app->pending_enlarge = options.enlarge;
    app->automation_mode = automation;
    app->focus_ask = !automation;
    app->frame_bookkeeping.automation_mode = automation;
    app->dark = dark;
    app->renderer = renderer;
    if (const auto* scripted = std::get_if<ScriptedMode>(&options.mode)) {
        app->automation = script_run(scripted->script, scripted->out, write_stdout_line);
        context.request_repaint();
    } else if (const auto* control = std::get_if<ControlMode>(&options.mode)) {
        start_control_run(*app, control->out, context);
    }

    start_detached_thread({"", kWorkerStackSize, ThreadRole::worker}, warm_up);

    if (options.open) {
        const std::string& open = *options.open;
        const std::size_t slash = open.find('/');
        const std::string_view model = std::string_view(open).substr(0, slash);
        const std::string_view capability =
            slash == std::string::npos ? std::string_view{} : std::string_view(open).substr(slash + 1);
        if (model == orvane::kModelId) {
            if (!capability.empty()) {
                open_capability(*app, context, model, capability, true);
            } else {
                app->view = ModelView{std::string(model)};
                app->nav_reveal = PageRef{std::string(model), std::nullopt};
            }
        }
    }
    if (options.ask) {
        // As if typed and sent: blank text asks nothing.
        app->question_text = *options.ask;
        start_question(*app, context);
    }
    return app;
}

}  // namespace qorvel
