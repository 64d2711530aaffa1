// What the start-up hands to the window launcher: the window options of the
// command line (or of a script) and what drives the window.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "automation/script.h"

namespace qorvel {

// The user drives the window.
struct InteractiveMode {};

// Control lines on standard input drive the window ("--control").
struct ControlMode {
    std::filesystem::path out;
};

// Where the steps of a scripted run come from.
enum class ScriptSource { file, sentence, screenshot };

// A script drives the window ("--script", "--do" or "--screenshot").
struct ScriptedMode {
    Script script;
    std::filesystem::path out;
    ScriptSource source = ScriptSource::file;
};

using LaunchMode = std::variant<InteractiveMode, ControlMode, ScriptedMode>;

struct LaunchOptions {
    std::optional<std::uint64_t> enlarge;  // "--enlarge"
    std::optional<std::string> open;       // "--open" <model>/<capability>
    std::optional<std::string> theme;      // "--theme", else the script's
    std::optional<std::string> ask;        // "--ask"
    std::optional<std::string> renderer;   // "--renderer", else the script's
    LaunchMode mode;
    std::optional<float> scale;       // "--scale" from 0.5 to 4.0, else the script's
    std::optional<WindowSize> size;   // "--size", else the script's
};

inline bool is_automation(const LaunchMode& mode) { return !std::holds_alternative<InteractiveMode>(mode); }

}  // namespace qorvel
