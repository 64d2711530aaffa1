// The course file's reader.
#include "course/course_file.h"

#include "qo/json/json_reader.h"

namespace qorvel {

// Parses the text and accepts it only with a "lessons" array, which is what lets
// CourseFile::lessons() dereference its lookup unchecked. The array's elements are not checked
// here.
std::expected<CourseFile, std::string> read_course_text(std::string_view text, const std::string& path) {
    auto parsed = qo::json::parse_json(text);
    if (!parsed) return std::unexpected("could not read the course " + path + ": " + parsed.error().text());
    const auto* lessons = parsed->find("lessons");
    if (!lessons || !lessons->is_array()) return std::unexpected(path + ": the course has no \"lessons\" list");
    // The lookup's pointer leads into the parsed value, so it is not used past this move.
    return CourseFile{std::move(*parsed)};
}

std::string lesson_id(const qo::json::Value& lesson) {
    const auto* id = lesson.find("id");
    return id && id->is_string() ? id->as_string() : std::string();
}

}  // namespace qorvel
