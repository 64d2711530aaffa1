// Building a lesson's script from the course file.
#include "course/lesson_script.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "course/course_json.h"
#include "qo/json/json_reader.h"

namespace qorvel {

using qo::json::Value;

namespace {

// 16 shifted left by 20 is 16,777,216 bytes; a file of exactly that size is still accepted.
constexpr std::uintmax_t max_script_bytes = 16u << 20;

std::expected<std::string, std::string> read_whole(const std::string& path) {
    std::error_code ec;
    // The size is checked before the file is opened, so an oversized script is refused without
    // being loaded into memory.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return std::unexpected(ec.message());
    if (size > max_script_bytes) return std::unexpected(std::string("the file is larger than 16 MiB"));
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::unexpected(std::string(std::strerror(errno)));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::unexpected(std::string("read error"));
    return text.str();
}

// A path with no folder part, such as "intro.json", gives an empty string.
std::string parent_folder(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

}  // namespace

std::expected<SourceScript, std::string> source_script_from_text(std::string_view text, const std::string& path,
                                                                 const std::string& name) {
    auto parsed = qo::json::parse_json(text);
    if (!parsed) return std::unexpected("lesson " + name + ": " + path + ": " + parsed.error().text());
    // A bare list is wrapped as {"steps": list}, so lesson_script handles a single shape.
    if (parsed->is_array()) {
        Value script = Value::object();
        script.set("steps", std::move(*parsed));
        // Relative narration paths in a script file resolve against the folder of that file, not
        // the course folder.
        return SourceScript{std::move(script), parent_folder(path)};
    }
    // Nothing is checked here beyond the JSON syntax; an object without "steps" is refused later
    // by lesson_script.
    return SourceScript{std::move(*parsed), parent_folder(path)};
}

// A string "script" wins even when "steps" is also present, and a failure to read it is returned
// without falling back to the steps. A "script" that is not a string is passed over and "steps" is
// tried.
std::expected<SourceScript, std::string> source_script(const Value& lesson, const std::string& name,
                                                       const std::string& course_folder) {
    if (const auto* file = lesson.find("script"); file && file->is_string()) {
        const std::string path = resolve_course_path(course_folder, file->as_string());
        auto text = read_whole(path);
        if (!text) return std::unexpected("lesson " + name + ": could not read " + path + ": " + text.error());
        return source_script_from_text(*text, path, name);
    }
    if (const auto* steps = lesson.find("steps"); steps && steps->is_array()) {
        Value script = Value::object();
        script.set("steps", *steps);
        // Inline steps are part of the course file, so their paths resolve against the course
        // folder.
        return SourceScript{std::move(script), course_folder};
    }
    return std::unexpected("lesson " + name + ": give \"script\" (a file) or \"steps\" (a list)");
}

// Builds a new object from chosen keys instead of copying the source, so any other top-level key
// in the script is dropped. A new setting has to be added here to reach the child.
std::expected<Value, std::string> lesson_script(const SourceScript& source, const Value& defaults,
                                                const std::string& name, const std::string& course_folder,
                                                const std::string& output_folder) {
    const Value& script = source.script;
    const Value* steps = script.find("steps");
    if (!steps) return std::unexpected("lesson " + name + ": the script has no \"steps\"");
    Value out = Value::object();
    for (const char* key : {"size", "theme", "renderer", "scale"}) {
        // The lesson's own value replaces the default as a whole; these four keys are not merged
        // field by field.
        if (const Value* own = script.find(key)) out.set(key, *own);
        else if (const Value* fallback = defaults.find(key)) out.set(key, *fallback);
    }
    Value record = merge_objects(defaults.find("record"), script.find("record"));
    // Set after the merge, so it overrides a "file" from either side: lesson "intro" is recorded
    // to intro.mp4.
    record.set("file", Value::string(name + ".mp4"));
    out.set("record", std::move(record));
    // A null value stands in for a narration block that is absent on either side.
    const Value none;
    const Value* base = defaults.find("narration");
    const Value* own = script.find("narration");
    // Each side's paths are resolved before merging, because the defaults belong to the course
    // folder and the script's to its own folder. After the merge the two could no longer be told
    // apart.
    const Value base_resolved = resolve_narration_paths(base ? *base : none, course_folder);
    const Value own_resolved = resolve_narration_paths(own ? *own : none, source.folder);
    Value narration = merge_objects(&base_resolved, &own_resolved);
    // A cache given by either side is kept. The fallback lies under the output folder, not the
    // lesson's, so lessons with the same output folder share it.
    if (!narration.find("cache"))
        narration.set("cache", Value::string((std::filesystem::path(output_folder) / "tts-cache").string()));
    out.set("narration", std::move(narration));
    out.set("steps", *steps);
    return out;
}

}  // namespace qorvel
