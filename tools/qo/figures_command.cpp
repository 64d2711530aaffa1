// `qo figures`: one figure reply per request line.
#include "figures_command.h"

#include <pthread.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "qo/core/input_value.h"
#include "qo/core/solve.h"
#include "qo/figures/figures_entry.h"
#include "qo/json/json_reader.h"
#include "line_reader.h"
#include "qo/py/work_limit.h"
#include "solve_request.h"

namespace qo::tools {
namespace {

// Turns request lines into figure replies on a worker thread and, when a folder is given, into SVG
// files. `run_figures` creates the folder, packs its arguments into a `Job` and joins the thread
// that runs it. For each request line the job first solves and records the solve, then asks
// `figures_json` for the reply to the same line; that order matters, because the figures are drawn
// from the recorded solve. A failed SVG write only turns the final result false, and later lines
// are still answered.
constexpr std::size_t worker_stack_bytes = std::size_t{64} << 20;

// An empty line counts as blank too, since the search then finds nothing.
bool is_blank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

// The answer computation's part: solve the line and remember the solve.
void solve_and_remember(const Pack& pack, std::string_view line) {
    auto document = json::parse_json(line);
    auto request = read_solve_request(line);
    if (!document || !request) {
        // Drops the solve of an earlier line, so that it cannot stand in for this one.
        forget_solve();
        return;
    }
    std::optional<std::string_view> target;
    if (request->target) target = *request->target;
    // The counter is read on both sides of the solve because only the difference is this line's
    // cost: 1000 before and 1450 after gives 450.
    const uint64_t before = work_steps();
    const SolveResult result = solve(pack, request->key, request->inputs, target);
    remember_solve(*document, result, work_steps() - before);
}

// A slug names a file inside the folder only when it is a plain name.
bool plain_file_name(std::string_view slug) {
    // The leading dot rules out "." and ".." as well; separators fail the loop below, so "a.b"
    // passes and "a/b" does not.
    if (slug.empty() || slug.front() == '.') return false;
    for (char c : slug) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

bool write_svgs(std::string_view reply, const std::filesystem::path& dir, std::ostream& err) {
    auto parsed = json::parse_json(reply);
    if (!parsed || !parsed->is_array()) return true;
    bool ok = true;
    for (const json::Value& figure : parsed->as_array()) {
        const json::Value* slug = figure.find("slug");
        const json::Value* svg = figure.find("svg");
        // A figure without both strings is passed over and does not count as a failure.
        if (slug == nullptr || svg == nullptr || !slug->is_string() || !svg->is_string()) continue;
        if (!plain_file_name(slug->as_string())) {
            err << "qo: figure slug '" << slug->as_string() << "' is not a file name; not written\n";
            ok = false;
            continue;
        }
        const std::filesystem::path path = dir / (slug->as_string() + ".svg");
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << svg->as_string();
        if (!file) {
            err << "qo: cannot write " << path.string() << "\n";
            ok = false;
        }
    }
    return ok;
}

// Holds references only, so whoever starts the thread must keep the streams and the pack alive
// until it has ended.
struct Job {
    const Pack& pack;
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    const std::optional<std::filesystem::path>& svg_dir;
    bool ok = true;

    void run() {
        std::string line;
        // A line past the bound gets its empty reply at once, before the
        // rest of it is skipped.
        const auto refuse_long_line = [this] {
            forget_solve();
            out << "[]\n" << std::flush;
        };
        for (;;) {
            const LineRead read = read_line(in, line, max_line_bytes, refuse_long_line);
            if (read == LineRead::End) return;
            // The callback has already written this line's reply; a second one would break the
            // count of one reply per line.
            if (read == LineRead::TooLong) continue;
            if (is_blank(line)) continue;
            solve_and_remember(pack, line);
            const std::string reply = figures_json(pack, line);
            out << reply << '\n';
            if (svg_dir && !write_svgs(reply, *svg_dir, err)) ok = false;
            // Flushes only when no further input is buffered: piped batches are written in bulk,
            // while a caller waiting for one reply gets it now.
            if (in.rdbuf()->in_avail() <= 0) out << std::flush;
        }
    }
};

void* run_job(void* job) {
    static_cast<Job*>(job)->run();
    return nullptr;
}

}  // namespace

bool run_figures(const Pack& pack, std::istream& in, std::ostream& out, std::ostream& err,
                 const std::optional<std::filesystem::path>& svg_dir) {
    if (svg_dir) {
        std::error_code ec;
        std::filesystem::create_directories(*svg_dir, ec);
        if (ec) {
            err << "qo: cannot create " << svg_dir->string() << ": " << ec.message() << "\n";
            return false;
        }
    }
    Job job{pack, in, out, err, svg_dir};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, worker_stack_bytes);
    pthread_t thread;
    const int started = pthread_create(&thread, &attributes, run_job, &job);
    pthread_attr_destroy(&attributes);
    if (started != 0) {
        err << "qo: cannot start the figure thread\n";
        return false;
    }
    // `job` lives in this stack frame, and `job.ok` is final only once the thread has ended.
    pthread_join(thread, nullptr);
    // Needed when the input ends in blank lines: the last reply then saw buffered input and was
    // not flushed.
    out << std::flush;
    return job.ok;
}

}  // namespace qo::tools
