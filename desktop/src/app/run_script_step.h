// The step runner's frame inside the App: the App and the GUI context seen
// as the runner's window (AppRunnerWindow), and run_script_step, which
// App::update calls before drawing while a run drives the window.
#pragma once

#include "app/app.h"
#include "automation/runner_window.h"

namespace qorvel {

// Whether the App has work pending: a question being read, an edit waiting
// for its computation, a scroll not yet applied, widget actions not yet
// performed, or the open page computing or redrawing a figure.
bool app_busy(const App& app);

class AppRunnerWindow final : public RunnerWindow {
public:
    AppRunnerWindow(App& app, UiContext& context) : app_(app), context_(context) {}

    RunClock::time_point now() const override { return RunClock::now(); }
    bool busy() const override { return app_busy(app_); }
    StepResult perform(const Action& action) override { return perform_action(app_, context_, action); }
    void request_frame() override { context_.request_repaint(); }
    void request_frame_after(RunClock::duration delay) override { context_.request_repaint_after(delay); }
    void close() override { context_.request_close(); }
    void request_picture() override { context_.request_picture(); }
    std::optional<WindowPicture> take_picture() override { return context_.take_picture(); }
    WindowSize screen_size() const override;
    float pixels_per_point() const override { return context_.pixels_per_point(); }

    const RectRegistry& rects() const override { return app_.frame_bookkeeping.previous.regions; }
    std::optional<std::string> target_id(const Action& action) const override;
    qo::json::Value screen_state() const override;
    bool dark() const override { return app_.dark; }
    std::string renderer_name() const override;
    std::optional<std::string> page_input_name(std::string_view input) const override;
    void reveal_input(const std::string& name) override;
    void type_text(const std::string& text, bool ask_box) override;

private:
    App& app_;
    UiContext& context_;
};

void run_script_step(AutomationRun& run, App& app, UiContext& context);

}  // namespace qorvel
