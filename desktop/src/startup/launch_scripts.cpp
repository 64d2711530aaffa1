// The scripts the command line makes itself: the screenshot run and the
// one-sentence run.
#include "startup/launch_scripts.h"

namespace qorvel {

// Builds scripts in memory from command-line values and settles which side wins when a script file
// and the command line both set something.
ScriptedMode screenshot_script(const std::string& file) {
    ScriptedMode mode;
    mode.script.steps.push_back(Step{ScreenshotAction{file}, std::nullopt, true});
    mode.out = ".";
    mode.source = ScriptSource::screenshot;
    return mode;
}

Script sentence_script(const std::string& sentence, bool plan_only, const std::optional<std::string>& screenshot,
                       const std::optional<RecordSettings>& record) {
    Script script;
    // The second field of IntentAction is true when the sentence is to be performed, so it is the
    // inverse of plan_only.
    script.steps.push_back(Step{IntentAction{sentence, !plan_only}, std::nullopt, true});
    if (screenshot && !plan_only) script.steps.push_back(Step{ScreenshotAction{*screenshot}, std::nullopt, true});
    if (!plan_only) script.record = record;
    return script;
}

RecordSettings merged_record_settings(const std::optional<RecordSettings>& script, const RecordSettings& command_line,
                                      bool fps_given) {
    if (!script) return command_line;
    // Starting from the script's copy keeps its hold and pointer. A script at 24 fps stays at 24
    // when fps_given is false, even if command_line.fps holds 30.
    RecordSettings merged = *script;
    merged.file = command_line.file;
    if (fps_given) merged.fps = command_line.fps;
    merged.frames = script->frames || command_line.frames;
    return merged;
}

void apply_script_window(const Script& script, LaunchOptions& options) {
    // Each setting falls back on its own, so options must already hold the command line's values
    // when this runs.
    if (!options.size) options.size = script.size;
    if (!options.scale) options.scale = script.scale;
    if (!options.theme) options.theme = script.theme;
    if (!options.renderer) options.renderer = script.renderer;
}

}  // namespace qorvel
