#include "startup/launch_scripts.h"

namespace qorvel {

ScriptedMode screenshot_script(const std::string& file) {
    ScriptedMode mode;
    mode.script.steps.push_back(Step{ScreenshotAction{file}, std::nullopt, true});
    mode.out = ".";
    return mode;
}

Script sentence_script(const std::string& sentence, bool plan_only, const std::optional<std::string>& screenshot,
                       const std::optional<RecordSettings>& record) {
    Script script;
    script.steps.push_back(Step{IntentAction{sentence, !plan_only}, std::nullopt, true});
    if (screenshot && !plan_only) script.steps.push_back(Step{ScreenshotAction{*screenshot}, std::nullopt, true});
    if (!plan_only) script.record = record;
    return script;
}

}  // namespace qorvel
