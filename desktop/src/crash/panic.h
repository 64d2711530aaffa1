// Panics: how the program stops a thread on an unrecoverable error.
//
// `panic(message)` runs the process's panic hook on the calling thread (the
// installed one writes a crash report and a log line, then calls the hook it
// replaced, by default a message on standard error) and then unwinds the
// thread with a `PanicUnwind`. Every thread the program starts catches it at
// its top (`run_guarded`), so a panic ends only that thread; any other
// exception that reaches a thread's top is reported as a panic there.
// `std::set_terminate` covers exceptions that escape anyway.
#pragma once

#include <exception>
#include <functional>
#include <source_location>
#include <string>
#include <string_view>

namespace qorvel {

struct PanicInfo {
    std::string_view message;   // the payload text, or "(no message)"
    std::string_view location;  // "file:line:column"
};

using PanicHook = std::function<void(const PanicInfo&)>;

// Unwinds a thread after its panic was reported.
class PanicUnwind {};

// The hook now installed (the default one when none was set), taken out.
PanicHook take_panic_hook();
void set_panic_hook(PanicHook hook);

// The default hook: "thread '<name>' panicked at <location>:\n<message>" on
// standard error.
void default_panic_hook(const PanicInfo& info);

// "file:line:column" of a source location.
std::string location_text(const std::source_location& location);

// Runs the hook for a panic without unwinding.
void report_panic(std::string_view message, std::string_view location);

[[noreturn]] void panic(std::string_view message,
                        const std::source_location& location = std::source_location::current());

// The message of an exception that reached a thread's top: what() of a
// standard exception, the text of a thrown string, else "(no message)".
std::string exception_message(std::exception_ptr exception);

// Runs `body`, catching a panic (already reported) and reporting any other
// exception as a panic of this thread. Returns false when `body` did not
// finish.
bool run_guarded(const std::function<void()>& body);

}  // namespace qorvel
