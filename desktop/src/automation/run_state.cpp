// The state of one automation run: its step queues, phase and the step in hand.
#include "automation/run_state.h"

namespace qorvel {

// Builds the starting state of a run in either mode. script_run queues the script's steps, between
// a record start and a record stop when it records; control_run leaves script_queue absent and
// keeps the receiver instead.
AutomationRun script_run(const Script& script, std::filesystem::path output_folder, LineSink write_line) {
    AutomationRun run;
    run.output_folder = std::move(output_folder);
    run.narration = script.narration;
    // Created even for a script without steps, since an absent queue stands for control mode.
    run.script_queue.emplace();
    if (script.record) {
        run.script_queue->push_back(Step{RecordStartAction{script.record->file, script.record->fps}, std::nullopt, true});
    }
    for (const Step& step : script.steps) run.script_queue->push_back(step);
    if (script.record) run.script_queue->push_back(Step{RecordStopAction{}, std::nullopt, true});
    // The start step carries just the file and the rate, so the other record settings travel on
    // the run.
    if (script.record) {
        run.fps = script.record->fps;
        run.hold = script.record->hold;
        run.pointer = script.record->pointer;
        run.frames = script.record->frames;
    }
    run.script_mode = true;
    run.write_line = std::move(write_line);
    return run;
}

AutomationRun control_run(ControlReceiver receiver, std::filesystem::path output_folder, LineSink write_line) {
    AutomationRun run;
    run.output_folder = std::move(output_folder);
    run.control.emplace(std::move(receiver));
    run.script_mode = false;
    run.write_line = std::move(write_line);
    return run;
}

}  // namespace qorvel
