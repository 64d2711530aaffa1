// Recording one lesson of a course: its script written into the lesson
// folder, a child run of the program on it with every output line kept in
// the lesson's log, the child's end checked, then the lesson finished.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "qo/json/json_value.h"

namespace qorvel {

struct LessonRequest {
    const qo::json::Value& course;
    const qo::json::Value& lesson;
    std::uint64_t number = 1;  // place in the course's list, from 1
    std::uint64_t count = 1;
    std::string course_folder;
    std::string output_folder;
    bool headless = false;
    // The child's program and its first arguments; empty: this program.
    std::vector<std::string> program;
};

std::expected<qo::json::Value, std::string> run_lesson(const LessonRequest& request);

}  // namespace qorvel
