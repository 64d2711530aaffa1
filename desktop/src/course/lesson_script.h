// The automation script of one lesson: its source (a script file the lesson
// names, or its inline steps) and the script written for the child run,
// with the course's defaults, the recording file and the narration paths.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "qo/json/json_value.h"

namespace qorvel {

struct SourceScript {
    qo::json::Value script;
    std::string folder;  // what its relative narration paths resolve against
};

// A script file's text: a JSON list is the object {"steps": list}.
// Failure: "lesson {name}: {path}: {error}".
std::expected<SourceScript, std::string> source_script_from_text(std::string_view text, const std::string& path,
                                                                 const std::string& name);

// From the lesson's "script" (read from a file) or else its "steps".
std::expected<SourceScript, std::string> source_script(const qo::json::Value& lesson, const std::string& name,
                                                       const std::string& course_folder);

// The lesson script: size, theme, renderer, scale, record (file
// "{name}.mp4"), narration (with a cache under the output folder) and steps.
std::expected<qo::json::Value, std::string> lesson_script(const SourceScript& source, const qo::json::Value& defaults,
                                                          const std::string& name, const std::string& course_folder,
                                                          const std::string& output_folder);

}  // namespace qorvel
