// Scripts the command line makes on its own: the one-step screenshot run of
// "--screenshot", and the run of one sentence ("--do").
#pragma once

#include <optional>
#include <string>

#include "startup/launch_options.h"

namespace qorvel {

// One step "screenshot <file>", no hold, wait on, every setting at its
// default; the output folder is always ".".
ScriptedMode screenshot_script(const std::string& file);

// "do <sentence>" (or "plan <sentence>" with plan_only); when a screenshot
// file is given and the plan is performed, a second step takes it. The
// recording applies unless the plan is only shown.
Script sentence_script(const std::string& sentence, bool plan_only, const std::optional<std::string>& screenshot,
                       const std::optional<RecordSettings>& record);

}  // namespace qorvel
