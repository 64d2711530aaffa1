// Scripts the command line makes on its own: the one-step screenshot run of
// "--screenshot", and the run of one sentence ("--do"); and how a script
// file's settings meet the command line's.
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

// "--record" with a script that records: the command line's file; the
// script's fps unless "--fps" is given; frames when either asks; the
// script's hold and pointer. Without script settings, the command line's.
RecordSettings merged_record_settings(const std::optional<RecordSettings>& script, const RecordSettings& command_line,
                                      bool fps_given);

// The script's size, scale, theme and renderer where the command line
// gives none (an unreadable "--size" or an out-of-range "--scale" counts as
// none).
void apply_script_window(const Script& script, LaunchOptions& options);

inline constexpr std::size_t kScriptByteLimit = 16u * 1024 * 1024;

}  // namespace qorvel
