// Who the current thread is, for crash reports: its name ("main" for the
// program's main thread and "unnamed" for other threads without one) and its
// role. Crash handlers read both from a signal handler, so they live in
// plain thread-local storage.
#pragma once

#include <string_view>

namespace qorvel {

enum class ThreadRole : unsigned char {
    other,   // threads we did not start (drivers, libraries) and the main thread before the window
    window,  // the thread that runs the window and its renderer
    worker,  // a thread the program started for a job
};

// Names longer than 63 bytes are cut; the system's thread name gets the
// first 15 bytes.
void set_this_thread_name(std::string_view name);
std::string_view this_thread_name();

void set_this_thread_role(ThreadRole role);
ThreadRole this_thread_role();

bool is_main_thread();

}  // namespace qorvel
