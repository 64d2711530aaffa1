// Step outcome lines and the end of a run.
#include "automation/outcome_lines.h"

#include <cmath>

#include "app/exit_code.h"
#include "automation/action_args.h"
#include "qo/json/json_writer.h"

namespace qorvel {

namespace {

using qo::json::Value;

void write(const AutomationRun& run, const Value& line) {
    // The writer may be unset; the line is then dropped.
    if (run.write_line) run.write_line(qo::json::to_text(line));
}

// Written from the integer's digits, so a large counter loses nothing by passing through a double.
Value counter_value(std::uint64_t counter) { return Value::number_text(std::to_string(counter)); }

Value video_seconds(const Recording& recording) {
    // A rate of 0 counts as 1 to avoid dividing by zero. The result is rounded to thousandths: 100
    // frames at 30 give 3.333.
    const double fps = recording.fps == 0 ? 1.0 : static_cast<double>(recording.fps);
    const double seconds = std::round(static_cast<double>(recording.frames_written) / fps * 1000.0) / 1000.0;
    if (!std::isfinite(seconds)) return Value::null();
    return Value::number_text(json_float_text(seconds));
}

Value outcome_object(const AutomationRun& run, const StepResult& result) {
    Value line = Value::object();
    line.set("step", counter_value(run.step_counter));
    line.set("action", Value::string(run.action_text));
    if (result.failure) {
        line.set("ok", Value::boolean(false));
        line.set("error", Value::string(*result.failure));
    } else {
        line.set("ok", Value::boolean(true));
        if (result.object) {
            // The members of the step's own result go directly into the line, not into a nested
            // object.
            for (const qo::json::Member& member : result.object->as_object()) line.set(member.key, member.value);
        }
    }
    if (run.recording) line.set("video_seconds", video_seconds(*run.recording));
    return line;
}

}  // namespace

std::string step_outcome_line(const AutomationRun& run, const StepResult& result) {
    return qo::json::to_text(outcome_object(run, result));
}

void report_step_outcome(AutomationRun& run, RunnerWindow& window, StepResult result) {
    // The flag is set here and not cleared again in this function, so a later success does not
    // hide an earlier failure.
    if (result.failure) run.failed = true;
    Value line = outcome_object(run, result);
    if (!run.script_mode) line.set("state", window.screen_state());
    write(run, line);
    if (run.script_mode && result.failure) {
        // A script ends at its first failure. Returning keeps the done phase that finish_run sets;
        // outside a script the run becomes ready for another step.
        finish_run(run, window);
        return;
    }
    run.phase = RunPhase{ReadyPhase{}};
}

void finish_run(AutomationRun& run, RunnerWindow& window) {
    // Moving the recording out leaves the run without one, so a second call cannot finish the
    // video twice. This comes before the summary because a failed video also changes its "ok" and
    // the exit code.
    if (std::unique_ptr<Recording> recording = std::move(run.recording)) {
        auto finished = recording->finish_video();
        Value line = Value::object({{"action", Value::string("record stop")}});
        if (finished) {
            line.set("ok", Value::boolean(true));
            line.set("recording", std::move(*finished));
        } else {
            run.failed = true;
            line.set("ok", Value::boolean(false));
            line.set("error", Value::string(finished.error()));
        }
        write(run, line);
    }
    // Only a script gets the summary line and sets the exit code; the window is closed either way.
    if (run.script_mode) {
        Value done = Value::object();
        done.set("done", Value::boolean(true));
        done.set("steps", counter_value(run.step_counter));
        done.set("ok", Value::boolean(!run.failed));
        write(run, done);
        exit_code().store(run.failed ? 1 : 0);
    }
    run.phase = RunPhase{DonePhase{}};
    window.close();
}

}  // namespace qorvel
