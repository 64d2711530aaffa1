// "--course": every lesson of a course file (or those "--only" names)
// recorded one after another, one JSON line per lesson, "course.json" in
// the output folder, a closing line, and the exit code (0, 1 or 2).
#pragma once

#include <string>
#include <vector>

#include "qo/json/json_value.h"

namespace qorvel {

struct CourseOptions {
    std::string course_file;
    std::string output_folder = "course";
    bool headless = false;
    std::vector<std::string> only;
    // The lessons' child program and its first arguments; empty: this program.
    std::vector<std::string> program;
};

// The sum of the results' finite "seconds" numbers to the millisecond.
qo::json::Value total_seconds(const std::vector<qo::json::Value>& results);

int run_course(const CourseOptions& options);

}  // namespace qorvel
