// Reading a course file's text: one JSON object with a "lessons" list. A
// pure function of the text, so it can be fuzzed.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "qo/json/json_value.h"

namespace qorvel {

struct CourseFile {
    qo::json::Value course;  // the whole document
    const qo::json::Array& lessons() const { return course.find("lessons")->as_array(); }
};

// Failures: "could not read the course {path}: {error}" and
// "{path}: the course has no "lessons" list".
std::expected<CourseFile, std::string> read_course_text(std::string_view text, const std::string& path);

// The lesson's "id" when it is a text, else the empty text.
std::string lesson_id(const qo::json::Value& lesson);

}  // namespace qorvel
