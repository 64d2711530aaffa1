// The step runner inside the App: the App seen as the runner's window, and one runner step per frame.
#include "app/run_script_step.h"

#include <algorithm>

#include "automation/step_runner.h"

namespace qorvel {

bool app_busy(const App& app) {
    if (app.reading_question || app.compute_due || app.frame_bookkeeping.scroll_request) return true;
    if (!app.queued_actions.empty()) return true;
    const CapabilityPage* page = capability_page(app.view);
    if (!page) return false;
    if (page->computing) return true;
    return std::any_of(page->figures.begin(), page->figures.end(), [](const FigureSlot& slot) {
        return slot.normal.pending.has_value() || slot.enlarged.pending.has_value();
    });
}

WindowSize AppRunnerWindow::screen_size() const {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float ppp = context_.pixels_per_point();
    return {display.x / ppp, display.y / ppp};
}

void run_script_step(AutomationRun& run, App& app, UiContext& context) {
    AppRunnerWindow window(app, context);
    run_step_frame(run, window);
}

}  // namespace qorvel
