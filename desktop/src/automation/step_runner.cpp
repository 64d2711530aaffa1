// The runner's phase machine.
#include "automation/step_runner.h"

#include <cmath>

#include "automation/action_args.h"
#include "automation/outcome_lines.h"

namespace qorvel {

namespace {

using qo::json::Value;

struct Frame {
    AutomationRun& run;
    RunnerWindow& window;
    std::optional<WindowPicture> picture;

    void report(StepResult result) { report_step_outcome(run, window, std::move(result)); }

    void settle(SettleNext next, bool wait) {
        const auto now = window.now();
        run.phase = RunPhase{SettlePhase{std::move(next), now, now, 0, wait}};
    }

    // A performed step's success: settle, then report it.
    void enter_settle(StepResult result, bool wait) { settle(ReportNext{std::move(result)}, wait); }

    void perform(const Step& step) {
        StepResult result = window.perform(step.action);
        if (!result.ok()) return report(std::move(result));
        enter_settle(std::move(result), step.wait);
    }

    std::optional<Step> take_step() {
        if (!run.front_queue.empty()) {
            Step step = std::move(run.front_queue.front());
            run.front_queue.pop_front();
            return step;
        }
        if (run.script_queue && !run.script_queue->empty()) {
            Step step = std::move(run.script_queue->front());
            run.script_queue->pop_front();
            return step;
        }
        return std::nullopt;
    }

    void ready() {
        std::optional<Step> step = take_step();
        if (!step) return finish_run(run, window);
        ++run.step_counter;
        run.action_text = action_text(step->action);
        const float hold = step->hold.value_or(run.hold);
        handle(*step, hold);
    }

    void handle(const Step& step, float hold) {
        const Action& action = step.action;
        if (const auto* wait = std::get_if<WaitAction>(&action)) {
            const auto deadline = window.now() + std::chrono::milliseconds(wait->ms);
            run.phase = RunPhase{SleepPhase{ReportNext{StepResult::success()}, deadline}};
        } else if (std::holds_alternative<WaitIdleAction>(action)) {
            settle(ReportNext{StepResult::success()}, true);
        } else if (const auto* resize = std::get_if<ResizeAction>(&action)) {
            window.perform(action);
            run.phase = RunPhase{ResizePhase{window.now(), resize->width, resize->height, 0, hold}};
        } else if (std::holds_alternative<QuitAction>(action)) {
            report(StepResult::success());
            if (!std::holds_alternative<DonePhase>(run.phase.state)) finish_run(run, window);
        } else if (runner_later(action)) {
            report(StepResult::fail(kNotAvailableYet));
        } else {
            perform(step);
        }
    }

    // Kinds the runner handles itself with the recording, the screen state
    // and sentences.
    static bool runner_later(const Action& action) {
        return std::holds_alternative<ScreenshotAction>(action) || std::holds_alternative<StateAction>(action) ||
               std::holds_alternative<IntentAction>(action) || std::holds_alternative<RecordStartAction>(action) ||
               std::holds_alternative<RecordStopAction>(action) || std::holds_alternative<CaptionAction>(action) ||
               std::holds_alternative<TitleAction>(action) || std::holds_alternative<NarrateAction>(action) ||
               std::holds_alternative<ChapterAction>(action) || std::holds_alternative<ZoomAction>(action) ||
               std::holds_alternative<HighlightAction>(action);
    }

    void settle_frame(SettlePhase phase) {
        const auto now = window.now();
        ++phase.frames;
        const bool busy = window.busy();
        if (busy) phase.last_busy = now;
        bool over = !phase.wait || (!busy && phase.frames > kSettleFrames && now - phase.last_busy >= kSettleQuiet);
        bool timed_out = false;
        if (!over && now - phase.entered > kSettleLimit) over = timed_out = true;
        if (!over) {
            run.phase = RunPhase{std::move(phase)};
            return;
        }
        std::visit(
            [&](auto& next) {
                using Next = std::decay_t<decltype(next)>;
                if constexpr (std::is_same_v<Next, ReportNext>) {
                    if (timed_out) return report(StepResult::fail("the window did not become idle within 120 s"));
                    report(std::move(next.result));
                } else if constexpr (std::is_same_v<Next, PictureNext>) {
                    run.phase = RunPhase{PicturePhase{std::move(next.job), false, now}};
                } else {
                    report(StepResult::fail(kNotAvailableYet));
                }
            },
            phase.next);
    }

    void sleep_frame(SleepPhase phase) {
        const auto now = window.now();
        if (now >= phase.deadline) return settle(std::move(phase.next), false);
        window.request_frame_after(phase.deadline - now);
        run.phase = RunPhase{std::move(phase)};
    }

    void resize_frame(ResizePhase phase) {
        const WindowSize size = window.screen_size();
        const bool reached = std::fabs(size.width - phase.width) < 1 && std::fabs(size.height - phase.height) < 1;
        if (!reached && phase.frames <= kResizeFrames && window.now() - phase.started <= kResizeLimit) {
            ++phase.frames;
            run.phase = RunPhase{std::move(phase)};
            return;
        }
        const auto side = [](float value) {
            if (!std::isfinite(value)) return Value::null();
            return Value::number_text(json_float_text(std::round(value)));
        };
        Value object = Value::object();
        object.set("width", side(size.width));
        object.set("height", side(size.height));
        if (!reached) object.set("note", Value::string("the window could not take that size here (the screen may be smaller)"));
        enter_settle(StepResult::success(std::move(object)), true);
    }

    void picture_frame(PicturePhase phase) {
        const auto now = window.now();
        if (!picture || !phase.requested) {
            if (!picture && phase.requested) {
                if (now - phase.asked > kPictureLimit) return report(StepResult::fail("the renderer gave no picture of the window"));
            } else {
                window.request_picture();
                phase.requested = true;
                phase.asked = now;
            }
            run.phase = RunPhase{std::move(phase)};
            return;
        }
        auto* outcome = std::get_if<OutcomeJob>(&phase.job);
        if (!outcome) return report(StepResult::fail(kNotAvailableYet));
        const std::uint64_t bytes = static_cast<std::uint64_t>(picture->colours.size()) * 4;
        const std::uint64_t wanted = static_cast<std::uint64_t>(picture->width) * picture->height * 4;
        if (wanted > bytes) return report(StepResult::fail("the picture has no pixels"));
        if (outcome->continuation) {
            run.phase = std::move(*outcome->continuation);
            return;
        }
        report(outcome->object ? StepResult::success(std::move(*outcome->object)) : StepResult::success());
    }

    // Typing shows a search or a question stage by stage in a video; without
    // a recording the held step is performed at once.
    void typing_frame(TypingPhase phase) { perform(phase.step); }

    void run_phase(RunPhase phase) {
        std::visit(
            [&](auto& state) {
                using State = std::decay_t<decltype(state)>;
                if constexpr (std::is_same_v<State, ReadyPhase>) {
                    ready();
                } else if constexpr (std::is_same_v<State, SettlePhase>) {
                    settle_frame(std::move(state));
                } else if constexpr (std::is_same_v<State, SleepPhase>) {
                    sleep_frame(std::move(state));
                } else if constexpr (std::is_same_v<State, ResizePhase>) {
                    resize_frame(std::move(state));
                } else if constexpr (std::is_same_v<State, PicturePhase>) {
                    picture_frame(std::move(state));
                } else if constexpr (std::is_same_v<State, TypingPhase>) {
                    typing_frame(std::move(state));
                } else {
                    run.phase = RunPhase{DonePhase{}};
                }
            },
            phase.state);
    }
};

}  // namespace

void run_step_frame(AutomationRun& run, RunnerWindow& window) {
    Frame frame{run, window, window.take_picture()};
    RunPhase phase = std::exchange(run.phase, RunPhase{ReadyPhase{}});
    frame.run_phase(std::move(phase));
    if (std::holds_alternative<DonePhase>(run.phase.state)) return;
    if (std::holds_alternative<ReadyPhase>(run.phase.state) && !run.script_mode) {
        window.request_frame_after(kControlPoll);
    } else {
        window.request_frame();
    }
}

}  // namespace qorvel
