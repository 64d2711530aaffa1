// Processor count and the self-test's scoped worker threads (pthreads).
#include "selftest/selftest_threads.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <vector>

#include "crash/panic.h"

namespace qorvel {

namespace {

// Sizes the worker pool and runs one body on several pthreads while the caller does other work.
// The threads share a single WorkerStart on the caller's stack, which holds the body and a flag
// raised when a body does not finish. That is why run_workers joins the started threads on its way
// out, and only then turns failures into an exception or an error.
struct WorkerStart {
    const std::function<void()>* body;
    std::atomic<bool>* stopped;
};

void* worker_main(void* argument) {
    const auto* start = static_cast<const WorkerStart*>(argument);
    if (!run_guarded(*start->body)) start->stopped->store(true);
    return nullptr;
}

}  // namespace

std::size_t usable_processors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // Pid 0 asks about the calling thread; a failed call gives 0, which selftest_thread_count maps
    // to 2.
    if (::sched_getaffinity(0, sizeof set, &set) != 0) return 0;
    return static_cast<std::size_t>(CPU_COUNT(&set));
}

// For example 1 gives 1, 6 gives 6 and 32 gives 8.
unsigned selftest_thread_count(std::size_t processors) {
    if (processors == 0) return 2;
    return static_cast<unsigned>(std::min<std::size_t>(processors, 8));
}

std::expected<void, std::string> run_workers(unsigned count, std::size_t stack_size,
                                             const std::function<void()>& body,
                                             const std::function<void()>& meanwhile) {
    std::atomic<bool> stopped{false};
    const WorkerStart start{&body, &stopped};
    std::vector<pthread_t> threads;
    int failure = 0;
    pthread_attr_t attributes;
    failure = ::pthread_attr_init(&attributes);
    if (failure == 0) {
        // A refused stack size sets failure, and the loop condition then keeps even the first
        // thread from starting.
        failure = ::pthread_attr_setstacksize(&attributes, stack_size);
        for (unsigned i = 0; failure == 0 && i < count; ++i) {
            pthread_t thread;
            failure = ::pthread_create(&thread, &attributes, worker_main, const_cast<WorkerStart*>(&start));
            if (failure == 0) threads.push_back(thread);
        }
        ::pthread_attr_destroy(&attributes);
    }
    // The threads use the caller's stack: they are joined even when
    // `meanwhile` fails, and its failure goes on after.
    std::exception_ptr meanwhile_failure;
    if (failure == 0 && meanwhile) {
        try {
            meanwhile();
        } catch (...) {
            meanwhile_failure = std::current_exception();
        }
    }
    for (pthread_t thread : threads) ::pthread_join(thread, nullptr);
    // The exception from meanwhile takes precedence over a stopped worker, whose error is then not
    // returned.
    if (meanwhile_failure) std::rethrow_exception(meanwhile_failure);
    if (failure != 0) return std::unexpected(std::string("a self-test thread starts: ") + std::strerror(failure));
    // Read after the joins, so a store from any worker is already visible.
    if (stopped.load()) return std::unexpected(std::string("a self-test worker stopped"));
    return {};
}

}  // namespace qorvel
