// The lines an automation run prints on standard output: one compact JSON
// object per step ({"step": n, "action": text, "ok": ..., "error" or the
// success's keys}), and at the end of a script-mode run the done line
// {"done": true, "steps": n, "ok": ...}. The end of a run also sets the
// process exit code and closes the window.
#pragma once

#include "automation/run_state.h"
#include "automation/runner_window.h"

namespace qorvel {

// Prints the step's line. In script mode a failure ends the run here;
// otherwise the run is Ready again.
void report_step_outcome(AutomationRun& run, RunnerWindow& window, StepResult result);

// The end of a run: the done line and the exit code (script mode), phase
// Done, and the window asked to close.
void finish_run(AutomationRun& run, RunnerWindow& window);

// The compact text of a step's line, without its line feed.
std::string step_outcome_line(const AutomationRun& run, const StepResult& result);

}  // namespace qorvel
