// Starting the program's detached threads with a stack size, a name, an
// alternate signal stack and a top-level catch.
#include "platform/thread_start.h"

#include <pthread.h>

#include <memory>

#include "crash/panic.h"
#include "platform/crash_signals.h"

namespace qorvel {

namespace {

struct Start {
    ThreadSpec spec;
    std::function<void()> body;
};

void* thread_main(void* argument) {
    std::unique_ptr<Start> start(static_cast<Start*>(argument));
    install_alternate_signal_stack();
    if (!start->spec.name.empty()) set_this_thread_name(start->spec.name);
    set_this_thread_role(start->spec.role);
    run_guarded(start->body);
    return nullptr;
}

}  // namespace

bool start_detached_thread(ThreadSpec spec, std::function<void()> body) {
    pthread_attr_t attributes;
    if (::pthread_attr_init(&attributes) != 0) return false;
    ::pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    if (spec.stack_size > 0 && ::pthread_attr_setstacksize(&attributes, spec.stack_size) != 0) {
        ::pthread_attr_destroy(&attributes);
        return false;
    }
    auto start = std::make_unique<Start>(Start{std::move(spec), std::move(body)});
    pthread_t thread;
    const int result = ::pthread_create(&thread, &attributes, thread_main, start.get());
    ::pthread_attr_destroy(&attributes);
    if (result != 0) return false;
    start.release();  // owned by the thread now
    return true;
}

}  // namespace qorvel
