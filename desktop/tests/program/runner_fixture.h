// The step runner against a fake window whose clock moves only when the
// test says so, with a fake recording to hand to runs that record.
#pragma once

#include <gtest/gtest.h>

#include <map>

#include "app/exit_code.h"
#include "automation/action_args.h"
#include "automation/step_runner.h"
#include "fake_recording.h"

namespace qorvel::testing {

using namespace std::chrono_literals;

// The window as a script drives it, with a clock that moves only when the
// test says so.
class FakeWindow : public RunnerWindow {
public:
    RunClock::time_point clock{};
    bool is_busy = false;
    std::vector<std::string> performed;
    std::map<std::string, StepResult> results;  // by action text; success otherwise
    int closes = 0;
    int frame_requests = 0;
    std::optional<RunClock::duration> last_delay;
    int picture_requests = 0;
    std::optional<WindowPicture> next_picture;
    WindowSize size{1320, 860};

    RunClock::time_point now() const override { return clock; }
    bool busy() const override { return is_busy; }
    StepResult perform(const Action& action) override {
        performed.push_back(action_text(action));
        const auto found = results.find(performed.back());
        return found == results.end() ? StepResult::success() : found->second;
    }
    void request_frame() override { ++frame_requests; }
    void request_frame_after(RunClock::duration delay) override { last_delay = delay; }
    void close() override { ++closes; }
    void request_picture() override { ++picture_requests; }
    std::optional<WindowPicture> take_picture() override { return std::exchange(next_picture, std::nullopt); }
    WindowSize screen_size() const override { return size; }
    float pixels_per_point() const override { return 1; }

    RectRegistry regions;
    std::map<std::string, std::string> targets;  // action text -> widget id
    qo::json::Value state = qo::json::Value::object({{"view", qo::json::Value::string("model")}});
    std::map<std::string, std::string> inputs;   // lower-case name -> the page's spelling
    std::vector<std::string> revealed;
    std::vector<std::string> typed;

    const RectRegistry& rects() const override { return regions; }
    std::optional<std::string> target_id(const Action& action) const override {
        const auto found = targets.find(action_text(action));
        if (found == targets.end()) return std::nullopt;
        return found->second;
    }
    qo::json::Value screen_state() const override { return state; }
    std::string renderer_name() const override { return "glow"; }
    std::optional<std::string> page_input_name(std::string_view input) const override {
        const auto found = inputs.find(ascii_lower(input));
        if (found == inputs.end()) return std::nullopt;
        return found->second;
    }
    void reveal_input(const std::string& name) override { revealed.push_back(name); }
    void type_text(const std::string& text, bool ask_box) override { typed.push_back((ask_box ? "ask:" : "search:") + text); }
};

class StepRunner : public ::testing::Test {
protected:
    void SetUp() override { exit_code().store(1); }

    void start(std::vector<Action> actions, bool wait = true) {
        Script script;
        for (Action& action : actions) script.steps.push_back(Step{std::move(action), std::nullopt, wait});
        run = script_run(script, ".", [this](std::string_view line) { lines.emplace_back(line); });
    }
    // One frame, then the clock moves on.
    void frame(RunClock::duration step = 10ms) {
        run_step_frame(run, window);
        window.clock += step;
    }
    // Frames until the run has printed `count` lines; how many it took.
    int frames_until_lines(std::size_t count, int limit = 100000) {
        int frames = 0;
        while (lines.size() < count && frames < limit) frame(), ++frames;
        return frames;
    }
    bool done() const { return std::holds_alternative<DonePhase>(run.phase.state); }

    // A control-mode run; lines are sent through `control`.
    void start_control() {
        ControlChannel channel = control_channel();
        control.emplace(std::move(channel.sender));
        run = control_run(std::move(channel.receiver), ".", [this](std::string_view line) { lines.emplace_back(line); });
    }
    // Gives the run a fake recording of 1000 x 500 pictures at 30 fps.
    FakeRecording& record() {
        auto recording = std::make_unique<FakeRecording>();
        recording->picture_width = 1000;
        recording->picture_height = 500;
        FakeRecording& kept = *recording;
        run.recording = std::move(recording);
        return kept;
    }

    FakeWindow window;
    AutomationRun run;
    std::vector<std::string> lines;
    std::optional<ControlSender> control;
};

}  // namespace qorvel::testing
