// JSON helpers of course runs: paths of a course file resolved against its
// folder (also inside narration settings) and the shallow merge of settings
// objects.
#pragma once

#include <string>

#include "qo/json/json_value.h"

namespace qorvel {

// An absolute path unchanged; any other joined onto the folder (an empty
// folder leaves it unchanged).
std::string resolve_course_path(const std::string& folder, const std::string& path);

// A copy of narration settings whose texts under "piper", "voice",
// "pronunciations" and "cache" are resolved against the folder.
qo::json::Value resolve_narration_paths(const qo::json::Value& value, const std::string& folder);

// Base's members (when an object), then overlay's set over them in order.
qo::json::Value merge_objects(const qo::json::Value* base, const qo::json::Value* overlay);

}  // namespace qorvel
