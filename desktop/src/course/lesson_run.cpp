// The child run of one lesson and its log.
#include "course/lesson_run.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "automation/output_files.h"
#include "course/course_file.h"
#include "course/finish_lesson.h"
#include "course/lesson_script.h"
#include "course/lesson_slug.h"
#include "platform/child_process.h"
#include "platform/pipe_reader.h"
#include "qo/json/json_reader.h"
#include "qo/json/json_writer.h"
#include "qo/text/utf8.h"

namespace qorvel {

using qo::json::Value;

namespace {

// unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// On Linux this link names the running executable, whatever the working directory or the way the
// program was started.
std::expected<std::string, std::string> own_program() {
    std::error_code ec;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::unexpected("where is this program? " + ec.message());
    return path.string();
}

// A missing key or a value that is not a string gives an empty string, so a failure message can be
// built from an incomplete line.
std::string text_of(const Value& line, std::string_view key) {
    const Value* v = line.find(key);
    return v && v->is_string() ? v->as_string() : std::string();
}

// What the child's outcome lines tell: the first failed step, the last video report.
struct ChildWatch {
    // Only the first failure is kept; later failed steps do not replace it.
    std::optional<std::string> failure;
    // Stays null until a line brings a recording with "frames"; run_lesson takes null to mean that
    // no video was finished.
    Value report;

    // Takes one output line of the child. Text that is not JSON is passed over here, though
    // run_lesson has already logged it.
    void read(const std::string& line) {
        auto parsed = qo::json::parse_json(line);
        if (!parsed) return;
        // A recording without "frames" is ignored, so it cannot overwrite a full report; a later
        // full report does replace an earlier one.
        if (const Value* recording = parsed->find("recording"); recording && recording->find("frames"))
            report = *recording;
        const Value* ok = parsed->find("ok");
        // Only an explicit false counts as a failure; a line with no "ok", or with one that is not
        // a boolean, says nothing about the outcome. Step 3 with action "click" and error "no
        // target" becomes "step 3: click (no target)".
        if (ok && ok->is_bool() && !ok->as_bool() && !failure) {
            const Value* step = parsed->find("step");
            failure = fmt::format("step {}: {} ({})", step ? qo::json::to_text(*step) : "null",
                                  text_of(*parsed, "action"), text_of(*parsed, "error"));
        }
    }
};

double number_or_zero(const Value* value) {
    if (!value || !value->is_number()) return 0;
    try {
        return std::stod(value->number_text());
    } catch (...) {
        // stod throws on text it cannot convert or a value out of range; both end as 0 here.
        return 0;
    }
}

}  // namespace

// Prepares the lesson's script and folder, runs the child on them, and judges the run by what the
// child printed as well as by its exit status. The request holds the course and lesson by
// reference, so both must outlive this call.
std::expected<Value, std::string> run_lesson(const LessonRequest& request) {
    const Value* id = request.lesson.find("id");
    if (!id || !id->is_string()) return std::unexpected(std::string("a lesson has no \"id\""));
    // The slug names the folder, script, log and video, so two ids with the same slug write to the
    // same places.
    const std::string name = lesson_slug(id->as_string());
    const Value* defaults_value = request.course.find("defaults");
    // An empty object stands for missing defaults, so the lookups in lesson_script simply find
    // nothing.
    const Value defaults = defaults_value ? *defaults_value : Value::object();

    auto source = source_script(request.lesson, name, request.course_folder);
    if (!source) return std::unexpected(source.error());
    auto script = lesson_script(*source, defaults, name, request.course_folder, request.output_folder);
    if (!script) return std::unexpected(script.error());

    const std::filesystem::path folder = std::filesystem::path(request.output_folder) / name;
    std::error_code ec;
    // A folder that already exists is no error, so a lesson can be recorded again into the same
    // place.
    std::filesystem::create_directories(folder, ec);
    if (ec) return std::unexpected(write_error_text(folder, ec.message()));
    const auto script_file = folder / (name + ".script.json");
    if (auto written = write_text_file(script_file, qo::json::to_pretty_file_text(*script)); !written)
        return std::unexpected(written.error());

    // The request's own arguments stay in front of the ones added below, so a program such as an
    // interpreter can receive its leading arguments first.
    std::vector<std::string> argv = request.program;
    if (argv.empty()) {
        auto self = own_program();
        if (!self) return std::unexpected(self.error());
        argv.push_back(*self);
    }
    argv.insert(argv.end(), {"--script", script_file.string(), "--out", folder.string()});
    if (request.headless) argv.push_back("--headless");

    // The log exists before the child, so no child is left running without one.
    const auto log_file = folder / (name + ".log.jsonl");
    std::unique_ptr<std::FILE, FileCloser> log(std::fopen(log_file.c_str(), "wb"));
    if (!log) return std::unexpected(write_error_text(log_file, std::strerror(errno)));

    // The steady clock is not moved by changes to the system time, so the elapsed time cannot come
    // out negative.
    const auto started = std::chrono::steady_clock::now();
    auto child = ChildProcess::start(argv, ChildStreams{ChildStream::discard, ChildStream::pipe, ChildStream::inherit});
    if (!child) return std::unexpected("could not run the lesson's script: " + child.error());
    if (child->output_fd() < 0) return std::unexpected(std::string("no output"));

    // Every line is read to the end (a stray byte that is not UTF-8 reads as
    // U+FFFD), so the child never writes into a closed pipe.
    ChildWatch watch;
    PipeReader reader(child->output_fd());
    while (auto raw = reader.next_line()) {
        const std::string line = qo::utf8::lossy(*raw);
        std::fwrite(line.data(), 1, line.size(), log.get());
        std::fputc('\n', log.get());
        // Flushing after each line hands it to the system at once, so the log can be followed
        // during the run and keeps its lines if this process dies.
        std::fflush(log.get());
        watch.read(line);
    }
    // Waiting comes after the output has been read to its end; the other way round, a child
    // blocked on a full pipe would never exit.
    auto waited = child->wait();
    if (!waited) return std::unexpected("the lesson's script: " + waited.error());
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // A reported step failure is checked before the exit status because it names the cause, while
    // the status only tells that the run ended badly.
    if (watch.failure)
        return std::unexpected(fmt::format("lesson {}: {}; the log is {}", name, *watch.failure, log_file.string()));
    // A clean exit is not enough: without a video report there is nothing to finish the lesson
    // with.
    if (!exited_cleanly(*waited) || watch.report.is_null())
        return std::unexpected(fmt::format("lesson {}: the script did not finish ({}); the log is {}", name,
                                           exit_status_text(*waited), log_file.string()));
    // Closes the log before finish_lesson starts work on the folder that holds it.
    log.reset();

    const double seconds = number_or_zero(watch.report.find("seconds"));
    return finish_lesson(LessonFacts{request.lesson, request.course, name, request.number, request.count, folder,
                                     watch.report, seconds, elapsed});
}

}  // namespace qorvel
