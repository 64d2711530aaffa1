// The self-test's threads: how many (the processors this process may run
// on, so `taskset` is respected), and a scope of joinable workers with
// 64 MiB stacks that ends only when every worker has ended.
#pragma once

#include <cstddef>
#include <expected>
#include <functional>
#include <string>

namespace qorvel {

// The processors this process may run on; 0 when the system does not say.
std::size_t usable_processors();

// At most 8; 2 when none is reported.
unsigned selftest_thread_count(std::size_t processors);

// Runs `body` on `count` threads and joins them all; once every thread has
// started, `meanwhile` (if any) runs on the calling thread before the join.
// A thread that cannot start stops the starting (those already running are
// joined, `meanwhile` is skipped) and gives "a self-test thread starts:
// <system message>". A body that does not finish (panic, exception) gives
// "a self-test worker stopped".
std::expected<void, std::string> run_workers(unsigned count, std::size_t stack_size,
                                             const std::function<void()>& body,
                                             const std::function<void()>& meanwhile = {});

}  // namespace qorvel
