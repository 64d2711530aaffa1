// What drives the window in an automation run: a `Script` of `Step`s, each an
// `Action` with its hold and wait settings, and the recording and narration
// settings a script or the command line gives.
//
// The start-up builds scripts from the command line ("--screenshot", "--do")
// or reads a script file (`parse_script`, automation/script_reader.h) and
// carries them to the window.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "automation/action.h"
#include "qo/json/json_value.h"

namespace qorvel {

struct RecordSettings {
    std::string file;
    std::uint32_t fps = 30;
    float hold = 1.2f;  // seconds of video held after a step
    bool pointer = true;
    bool frames = false;  // frames written as files instead of a video
};

// A written form and the words the speech program is given for it.
struct Pronunciation {
    std::string written;
    std::string spoken;
};

// How narration is spoken (narrate/narration_settings.h reads them).
struct NarrationSettings {
    std::string voice_name;
    std::vector<Pronunciation> pronunciations;  // longest written form first
    std::optional<std::vector<std::string>> command;  // absent exactly when speech is unavailable
    std::optional<std::string> unavailable;           // why no speech can be made
    std::optional<std::filesystem::path> cache_dir;   // the speech cache
    bool loudness_on = true;
    float loudness_target = -16.0f;  // LUFS
    float pad_seconds = 0.45f;       // silence after each spoken text
};

struct Step {
    Action action;
    std::optional<float> hold;  // seconds
    bool wait = true;
};

struct WindowSize {
    float width = 0;
    float height = 0;
};

struct Script {
    std::vector<Step> steps;
    NarrationSettings narration;
    std::optional<std::string> theme;
    std::optional<std::string> renderer;
    std::optional<RecordSettings> record;
    std::optional<qo::json::Value> narration_json;  // the raw "narration" value
    std::optional<float> scale;
    std::optional<WindowSize> size;
};

}  // namespace qorvel
