// Running a course lesson by lesson.
#include "course/course_run.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "automation/action_args.h"
#include "automation/output_files.h"
#include "automation/stdout_lines.h"
#include "course/course_file.h"
#include "course/lesson_run.h"
#include "course/lesson_slug.h"
#include "qo/json/json_writer.h"

namespace qorvel {

using qo::json::Value;

namespace {

// Reads the course, makes the output folder, then runs the wanted lessons in file order, printing
// a JSON line after each and collecting the successful results for the total, course.json and the
// closing line. A failure before the loop returns 2. A failed lesson or an unwritten summary only
// clears a flag, so the run goes on to its closing line and returns 1.
constexpr std::uintmax_t max_course_bytes = 16u << 20;

std::expected<std::string, std::string> read_course_file(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return std::unexpected(ec.message());
    // The size is checked before reading, so an oversized file is never loaded; exactly 16 MiB
    // still passes.
    if (size > max_course_bytes) return std::unexpected(std::string("the file is larger than 16 MiB"));
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::unexpected(std::string(std::strerror(errno)));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Canonical when the system can resolve it; a path without a folder is
// the working folder, so relative paths never resolve against a lesson's.
std::string resolved_folder(const std::filesystem::path& folder) {
    std::error_code ec;
    auto canonical = std::filesystem::canonical(folder.empty() ? std::filesystem::path(".") : folder, ec);
    if (!ec) return canonical.string();
    if (folder.empty()) {
        auto here = std::filesystem::current_path(ec);
        if (!ec) return here.string();
    }
    // Reached when the folder could not be made canonical; the path is then used as it was given.
    return folder.string();
}

void print_error(const std::string& message) {
    std::fputs((message + "\n").c_str(), stderr);
    std::fflush(stderr);
}

double number_of(const Value& value) {
    try {
        // std::stod throws on text it cannot convert and on values outside double's range; NaN
        // turns both into something the caller's finite check skips.
        return std::stod(value.number_text());
    } catch (...) {
        return NAN;
    }
}

}  // namespace

Value total_seconds(const std::vector<Value>& results) {
    double sum = 0;
    for (const auto& result : results)
        if (const Value* s = result.find("seconds"); s && s->is_number())
            if (const double v = number_of(*s); std::isfinite(v)) sum += v;
    const double rounded = std::round(sum * 1000.0) / 1000.0;
    return std::isfinite(rounded) ? Value::number_text(json_float_text(rounded)) : Value::null();
}

int run_course(const CourseOptions& options) {
    const std::string& path = options.course_file;
    auto text = read_course_file(path);
    if (!text) {
        print_error("could not read the course " + path + ": " + text.error());
        return 2;
    }
    auto course = read_course_text(*text, path);
    if (!course) {
        print_error(course.error());
        return 2;
    }
    const std::string course_folder = resolved_folder(std::filesystem::path(path).parent_path());
    std::error_code ec;
    std::filesystem::create_directories(options.output_folder, ec);
    if (ec) {
        print_error("could not make " + options.output_folder + ": " + ec.message());
        return 2;
    }
    const std::string output = resolved_folder(options.output_folder);

    std::set<std::string> wanted, used;
    // Names are compared as slugs on both sides, so an "--only" value matches a lesson when the
    // two slugs agree, even if the texts differ.
    for (const auto& value : options.only) wanted.insert(lesson_slug(value));
    std::vector<Value> results;
    bool ok = true;
    const auto& lessons = course->lessons();
    for (std::size_t i = 0; i < lessons.size(); ++i) {
        const Value& lesson = lessons[i];
        const std::string slug = lesson_slug(lesson_id(lesson));
        if (!options.only.empty() && !wanted.contains(slug)) continue;
        std::expected<Value, std::string> result;
        // The insert comes last so that only lessons with a text id claim a name. It fails for a
        // slug already claimed in this run, even by a lesson that failed, which keeps a second
        // lesson from writing into the first one's folder.
        if (lesson.find("id") && lesson.find("id")->is_string() && !used.insert(slug).second) {
            result = std::unexpected("lesson " + slug + ": another lesson of this course has the same name, and " +
                                     (std::filesystem::path(output) / slug).string() + " holds its files");
        } else {
            // The number is the place in the whole course, not among the chosen lessons: picking
            // only the third of five still passes 3 and 5.
            result = run_lesson(LessonRequest{course->course, lesson, i + 1, lessons.size(), course_folder, output,
                                              options.headless, options.program});
        }
        Value line = Value::object();
        line.set("lesson", Value::string(slug));
        line.set("ok", Value::boolean(result.has_value()));
        if (result) {
            // Copied into the results before the next line moves the value away; swapping the two
            // would collect a moved-from value.
            results.push_back(*result);
            line.set("result", std::move(*result));
        } else {
            ok = false;
            line.set("error", Value::string(result.error()));
        }
        write_stdout_line(qo::json::to_text(line));
    }

    const Value total = total_seconds(results);
    Value summary = Value::object();
    const Value* title = course->course.find("course");
    const Value* description = course->course.find("description");
    summary.set("course", title ? *title : Value::null());
    summary.set("description", description ? *description : Value::null());
    summary.set("lessons", qo::json::json_array_value(results));
    summary.set("total_seconds", total);
    summary.set("ok", Value::boolean(ok));
    const auto summary_file = std::filesystem::path(output) / "course.json";
    // A summary that is not written makes the run not ok.
    if (auto written = write_text_file(summary_file, qo::json::to_pretty_file_text(summary)); !written) {
        print_error(written.error());
        ok = false;
    }
    Value closing = Value::object();
    closing.set("done", Value::boolean(true));
    // Counts the successful lessons only. This line is built after the summary is written, so its
    // "ok" also covers a failed write, which the "ok" inside the summary cannot.
    closing.set("lessons", Value::number_text(std::to_string(results.size())));
    closing.set("total_seconds", total);
    closing.set("ok", Value::boolean(ok));
    write_stdout_line(qo::json::to_text(closing));
    return ok ? 0 : 1;
}

}  // namespace qorvel
