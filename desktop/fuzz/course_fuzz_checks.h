// The properties every input keeps through the course and lesson readers,
// shared by the libFuzzer harness (course_fuzz.cpp) and the tests that replay
// its corpus. The first byte picks the reader: a course file, or a lesson's
// script file. A refusal names the file in UTF-8; a course gives lessons whose
// names are clean slugs; a lesson's steps give the script written for its
// child run, which keeps the steps, records to "{name}.mp4", resolves every
// narration path, reads back unchanged from its file text, is at most a
// bounded multiple of the input, and is read by the script reader to actions
// whose canonical texts read back (or refused with a message).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "automation/script_reader.h"
#include "automation_fuzz_checks.h"
#include "course/course_file.h"
#include "course/lesson_script.h"
#include "course/lesson_slug.h"
#include "qo/json/json_reader.h"
#include "qo/json/json_writer.h"
#include "qo/text/utf8.h"

namespace qorvel::course_fuzz {

inline constexpr std::string_view course_path = "/courses/demo/course.json";
inline constexpr std::string_view course_folder = "/courses/demo";
inline constexpr std::string_view script_path = "/courses/demo/lessons/intro.json";
inline constexpr std::string_view output_folder = "/tmp/course-out";
// Lessons of one course checked; the rest only have their names made.
inline constexpr std::size_t lessons_checked = 16;

inline std::optional<std::string> check_refusal(const std::string& message, std::string_view starts) {
    if (auto failure = automation_fuzz::check_refusal(message)) return failure;
    if (!message.starts_with(starts)) return "a refusal that does not name its file: " + message;
    return std::nullopt;
}

// Lower-case ASCII letters, digits, "_" and single inner "-"; reading a slug
// again leaves it unchanged.
inline std::optional<std::string> check_slug(const std::string& slug) {
    if (slug.empty()) return "an empty lesson name";
    if (slug.front() == '-' || slug.back() == '-' || slug.find("--") != std::string::npos)
        return "a lesson name with a stray dash: " + slug;
    for (const char c : slug)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return "a lesson name with a character outside a-z, 0-9, _ and -: " + slug;
    if (lesson_slug(slug) != slug) return "a lesson name that changes when made again: " + slug;
    return std::nullopt;
}

inline bool absolute_paths(const qo::json::Value& narration) {
    for (const char* key : {"piper", "voice", "pronunciations", "cache"})
        if (const auto* v = narration.find(key); v && v->is_string() && !v->as_string().starts_with('/'))
            return false;
    return true;
}

inline std::optional<std::string> check_lesson_script(const SourceScript& source, const qo::json::Value& defaults,
                                                      const std::string& name, std::size_t input_size) {
    const auto script = lesson_script(source, defaults, name, std::string(course_folder), std::string(output_folder));
    if (!script) return check_refusal(script.error(), "lesson " + name + ": ");
    const qo::json::Value* steps = script->find("steps");
    if (!steps || *steps != *source.script.find("steps")) return "a lesson script that does not keep its steps";
    const qo::json::Value* file = script->find("record") ? script->find("record")->find("file") : nullptr;
    if (!file || !file->is_string() || file->as_string() != name + ".mp4")
        return "a lesson script that does not record to its name";
    const qo::json::Value* narration = script->find("narration");
    if (!narration || !narration->find("cache") || !absolute_paths(*narration))
        return "a lesson script with a narration path left relative";
    const std::string text = qo::json::to_pretty_file_text(*script);
    if (text.size() > 300 * input_size + 4096) return "a lesson script far larger than its input";
    const auto reread = qo::json::parse_json(text);
    if (!reread || *reread != *script) return "a lesson script that does not read back from its file";
    const auto read = parse_script(text);
    if (!read) return automation_fuzz::check_refusal(read.error());
    return automation_fuzz::check_steps(read->steps);
}

inline std::optional<std::string> check_course(std::string_view text) {
    const auto course = read_course_text(text, std::string(course_path));
    if (!course) {
        const std::string& message = course.error();
        if (message == std::string(course_path) + ": the course has no \"lessons\" list") return std::nullopt;
        return check_refusal(message, "could not read the course " + std::string(course_path) + ": ");
    }
    const qo::json::Value* defaults_value = course->course.find("defaults");
    const qo::json::Value defaults = defaults_value ? *defaults_value : qo::json::Value::object();
    const auto& lessons = course->lessons();
    for (std::size_t i = 0; i < lessons.size(); ++i) {
        const std::string name = lesson_slug(lesson_id(lessons[i]));
        if (auto failure = check_slug(name)) return failure;
        // A lesson's script file is read from disk; only inline steps are followed here.
        const qo::json::Value* script_file = lessons[i].find("script");
        if (i >= lessons_checked || (script_file && script_file->is_string())) continue;
        const auto source = source_script(lessons[i], name, std::string(course_folder));
        if (!source) {
            if (auto failure = check_refusal(source.error(), "lesson " + name + ": ")) return failure;
            continue;
        }
        if (auto failure = check_lesson_script(*source, defaults, name, text.size())) return failure;
    }
    return std::nullopt;
}

inline std::optional<std::string> check_script_file(std::string_view text) {
    const auto source = source_script_from_text(text, std::string(script_path), "intro");
    if (!source) return check_refusal(source.error(), "lesson intro: " + std::string(script_path) + ": ");
    if (source->folder != "/courses/demo/lessons") return "a script file whose folder is not its own";
    return check_lesson_script(*source, qo::json::Value::object(), "intro", text.size());
}

inline std::optional<std::string> check_input(std::string_view data) {
    if (data.empty()) return std::nullopt;
    const std::string_view rest = data.substr(1);
    return static_cast<unsigned char>(data[0]) % 2 == 0 ? check_course(rest) : check_script_file(rest);
}

}  // namespace qorvel::course_fuzz
