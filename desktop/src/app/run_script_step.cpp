// The step runner inside the App: the App seen as the runner's window, and one runner step per frame.
#include "app/run_script_step.h"

#include <algorithm>

#include "app/actions/screen_targets.h"
#include "app/snapshot/screen_state.h"
#include "automation/step_runner.h"
#include "renderer/current_renderer.h"

namespace qorvel {

// The App-wide conditions come first because they hold on any view. After them only a capability
// page can have pending work, so a view without one is idle.
bool app_busy(const App& app) {
    if (app.reading_question || app.compute_due || app.frame_bookkeeping.scroll_request) return true;
    if (!app.queued_actions.empty()) return true;
    const CapabilityPage* page = capability_page(app.view);
    if (!page) return false;
    if (page->computing) return true;
    // Both slots count, so a pending enlarged drawing keeps the App busy even when the normal one
    // is finished.
    return std::any_of(page->figures.begin(), page->figures.end(), [](const FigureSlot& slot) {
        return slot.normal.pending.has_value() || slot.enlarged.pending.has_value();
    });
}

WindowSize AppRunnerWindow::screen_size() const {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // The display size is in pixels and the runner works in points: 1800 pixels at 1.5 pixels per
    // point give 1200.
    const float ppp = context_.pixels_per_point();
    return {display.x / ppp, display.y / ppp};
}

std::optional<std::string> AppRunnerWindow::target_id(const Action& action) const { return target_rect(app_, action); }

qo::json::Value AppRunnerWindow::screen_state() const { return screen_state_json(app_, current_geometry(context_)); }

std::string AppRunnerWindow::renderer_name() const { return std::string(renderer_short_name(app_.renderer)); }

std::optional<std::string> AppRunnerWindow::page_input_name(std::string_view input) const {
    return find_input_by_name(app_, input);
}

void AppRunnerWindow::reveal_input(const std::string& name) {
    // Without an open capability page the request is dropped.
    if (CapabilityPage* page = capability_page(app_.view)) page->revealed_input = name;
}

void AppRunnerWindow::type_text(const std::string& text, bool ask_box) {
    if (ask_box) {
        app_.question_text = text;
    } else {
        app_.search_text = text;
        // The old index belonged to the previous text's hits, so the selection returns to the
        // first hit.
        app_.search_selection = 0;
    }
}

void run_script_step(AutomationRun& run, App& app, UiContext& context) {
    // The window only holds references, so it can be built anew each frame; progress between
    // frames stays in `run`.
    AppRunnerWindow window(app, context);
    run_step_frame(run, window);
}

}  // namespace qorvel
