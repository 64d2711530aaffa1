// Panics: the replaceable panic hook, its default, and stopping a thread on an
// unrecoverable error.
#include "crash/panic.h"

#include <cstdio>
#include <mutex>
#include <stdexcept>

#include "platform/thread_identity.h"

namespace qorvel {

namespace {

std::mutex hook_mutex;
PanicHook installed_hook;  // empty: the default hook

}  // namespace

PanicHook take_panic_hook() {
    std::lock_guard lock(hook_mutex);
    PanicHook hook = std::move(installed_hook);
    installed_hook = nullptr;
    if (!hook) hook = default_panic_hook;
    return hook;
}

void set_panic_hook(PanicHook hook) {
    std::lock_guard lock(hook_mutex);
    installed_hook = std::move(hook);
}

void default_panic_hook(const PanicInfo& info) {
    const std::string_view thread = this_thread_name();
    std::fprintf(stderr, "thread '%.*s' panicked at %.*s:\n%.*s\n", static_cast<int>(thread.size()), thread.data(),
                 static_cast<int>(info.location.size()), info.location.data(),
                 static_cast<int>(info.message.size()), info.message.data());
    std::fflush(stderr);
}

// Paths are printed from the tree's root: the build maps the absolute prefix
// away, and a compiler cache that compiles from the build folder leaves "../".
static std::string_view tree_relative(std::string_view path) {
    while (path.starts_with("../") || path.starts_with("./")) {
        path.remove_prefix(path.find('/') + 1);
    }
    return path;
}

std::string location_text(const std::source_location& location) {
    return std::string(tree_relative(location.file_name())) + ":" + std::to_string(location.line()) + ":" +
           std::to_string(location.column());
}

void report_panic(std::string_view message, std::string_view location) {
    PanicHook hook;
    {
        // The hook runs outside the lock: a hook that panics must not deadlock.
        std::lock_guard lock(hook_mutex);
        hook = installed_hook;
    }
    const PanicInfo info{message, location};
    try {
        if (hook) {
            hook(info);
        } else {
            default_panic_hook(info);
        }
    } catch (...) {
        // A failing report must not turn into a second panic.
    }
}

void panic(std::string_view message, const std::source_location& location) {
    report_panic(message, location_text(location));
    throw PanicUnwind{};
}

std::string exception_message(std::exception_ptr exception) {
    try {
        if (exception) std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        return error.what();
    } catch (const std::string& text) {
        return text;
    } catch (const char* text) {
        return text ? text : "(no message)";
    } catch (...) {
    }
    return "(no message)";
}

bool run_guarded(const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const PanicUnwind&) {
        return false;
    } catch (...) {
        report_panic(exception_message(std::current_exception()), "(unknown location)");
        return false;
    }
}

}  // namespace qorvel
