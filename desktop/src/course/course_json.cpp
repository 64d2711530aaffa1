// Resolving course paths and merging settings objects.
#include "course/course_json.h"

#include <filesystem>

namespace qorvel {

using qo::json::Value;

// Joins relative paths onto a folder and builds changed copies of settings objects, leaving the
// inputs as they were. Only direct members of the narration settings are looked at, not nested
// ones.
std::string resolve_course_path(const std::string& folder, const std::string& path) {
    const std::filesystem::path p(path);
    if (p.is_absolute() || folder.empty()) return path;
    return (std::filesystem::path(folder) / p).string();
}

Value resolve_narration_paths(const Value& value, const std::string& folder) {
    Value copy = value;
    if (!copy.is_object()) return copy;
    for (auto& member : copy.as_object()) {
        const bool path_key = member.key == "piper" || member.key == "voice" || member.key == "pronunciations" ||
                              member.key == "cache";
        if (path_key && member.value.is_string())
            member.value = Value::string(resolve_course_path(folder, member.value.as_string()));
    }
    return copy;
}

Value merge_objects(const Value* base, const Value* overlay) {
    Value merged = base && base->is_object() ? *base : Value::object();
    // A member is replaced whole, without going into nested objects: {"b": {"c": 2}} under {"b":
    // {"d": 3}} gives {"b": {"d": 3}}. A null or non-object overlay changes nothing.
    if (overlay && overlay->is_object())
        for (const auto& member : overlay->as_object()) merged.set(member.key, member.value);
    return merged;
}

}  // namespace qorvel
