// The application-data folder, which holds the log, the crash reports and
// the renderer memory. Determined once per process, on first use, and
// created with its parents (a failure to create it is ignored):
//
//   LOCALAPPDATA/QORVEL, else APPDATA/QORVEL (set but empty counts as set),
//   else XDG_STATE_HOME/qorvel (when set to an absolute path),
//   else HOME/.local/state/qorvel (when HOME is set and not empty),
//   else the current folder joined with "qorvel".
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace qorvel {

using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// The rule above, without touching the process or the disk.
std::filesystem::path choose_app_data_dir(const EnvironmentLookup& environment,
                                          const std::filesystem::path& current_dir);

// The process's folder (computed and created on the first call).
const std::filesystem::path& app_data_dir();

}  // namespace qorvel
