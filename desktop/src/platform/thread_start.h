// Starting the program's own threads: detached, with a chosen stack size and
// name, their own alternate signal stack, and a catch at the top that turns
// a panic or stray exception into a crash report instead of ending the
// process.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/thread_identity.h"

namespace qorvel {

inline constexpr std::size_t kWorkerStackSize = 64 * 1024 * 1024;

struct ThreadSpec {
    std::string name;           // empty: the thread reports itself as "unnamed"
    std::size_t stack_size = 0; // 0: the platform's default
    ThreadRole role = ThreadRole::worker;
};

// False when the thread could not start (the caller goes on without it).
bool start_detached_thread(ThreadSpec spec, std::function<void()> body);

}  // namespace qorvel
