// Installing the program's crash handling once, before the window opens.
#include "crash/crash_handlers.h"

#include <execinfo.h>

#include <csignal>
#include <cstdlib>
#include <exception>

#include "crash/crash_paths.h"
#include "crash/panic.h"
#include "crash/panic_report.h"
#include "identity/program_identity.h"
#include "platform/app_data_dir.h"
#include "platform/crash_signals.h"

namespace qorvel {

namespace {

// An exception escaped every catch: report it as a panic of this thread (a
// panic already reported itself) and end the process without a second,
// native report of the abort.
[[noreturn]] void on_terminate() {
    std::exception_ptr exception = std::current_exception();
    bool already_reported = false;
    try {
        if (exception) std::rethrow_exception(exception);
    } catch (const PanicUnwind&) {
        already_reported = true;
    } catch (...) {
    }
    if (!already_reported) {
        report_panic(exception ? exception_message(exception) : "terminate called without an exception",
                     "(unknown location)");
    }
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

}  // namespace

void install_crash_handlers() {
    // Everything a crash handler reads is made ready now: the folder and its
    // paths, the title (read from the catalogue), and glibc's unwinder,
    // which backtrace() would otherwise load on first use.
    prepare_crash_paths(app_data_dir());
    (void)app_title();
    void* frame[1];
    (void)::backtrace(frame, 1);

    PanicHook previous = take_panic_hook();
    set_panic_hook([previous = std::move(previous)](const PanicInfo& info) {
        write_panic_report(info);
        previous(info);
    });
    std::set_terminate(on_terminate);
    install_fatal_signal_handlers();
}

}  // namespace qorvel
