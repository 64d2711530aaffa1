// A panic's crash report with its backtrace, and its log line.
#include "crash/panic_report.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

#include "crash/crash_files.h"
#include "crash/crash_paths.h"
#include "crash/crash_report.h"
#include "identity/program_identity.h"
#include "log/app_log.h"
#include "platform/thread_identity.h"
#include "renderer/current_renderer.h"

namespace qorvel {

namespace {

// "binary(mangled+0x12) [0x...]" with the name demangled when it can be.
std::string readable_frame(const char* symbol) {
    // For "app(_Z3foov+0x12) [0x4005d0]", `open` is 3 and `plus` is 11, the name between them is
    // "_Z3foov", and the result is "app(foo()+0x12) [0x4005d0]".
    std::string line = symbol;
    const std::size_t open = line.find('(');
    // The search starts at the parenthesis so that a plus sign in the binary's path is not taken
    // for the offset.
    const std::size_t plus = line.find('+', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return line;
    const std::string mangled = line.substr(open + 1, plus - open - 1);
    int status = 0;
    // The demangler allocates its result with malloc, hence the release through std::free.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                                     &std::free);
    // A name that is not a mangled C++ name, such as "main", fails here and the line stays as it
    // was.
    if (status != 0 || !name) return line;
    return line.substr(0, open + 1) + name.get() + line.substr(plus);
}

}  // namespace

std::string backtrace_text() {
    void* frames[128];
    const int count = ::backtrace(frames, 128);
    // The strings live in the same allocation as the array, so one free releases them all. The
    // result is null when memory runs out, and each frame then shows as "?".
    std::unique_ptr<char*, decltype(&std::free)> symbols(::backtrace_symbols(frames, count), &std::free);
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += '\n';
        text += "  " + std::to_string(i) + ": ";
        text += symbols ? readable_frame(symbols.get()[i]) : "?";
    }
    return text;
}

// Must run on the thread that panicked, because the thread name and the backtrace are those of the
// caller. `panic` runs the hook before it throws, so the failing frames are still on the stack;
// for another exception caught in `run_guarded` they are already unwound.
void write_panic_report(const PanicInfo& info) {
    const CrashPaths& paths = crash_paths();
    const UtcTime time = utc_now();
    const std::string_view thread = this_thread_name();
    const std::string text = environment_text(app_title(), current_renderer(), time) +
                             panic_report_body(thread, info.message, info.location, backtrace_text());
    CrashPath path;
    if (!write_crash_report(paths.folder, time, text, path)) return;
    std::string line = "panic in thread ";
    line += thread;
    line += ": ";
    line += info.message;
    line += " (";
    line += info.location;
    line += "); report ";
    line += path.view();
    append_log_line_to(paths.log, line);
}

}  // namespace qorvel
