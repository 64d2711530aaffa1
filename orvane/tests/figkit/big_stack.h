// Runs a test body on a thread with a 64 MiB stack, as the answer workers
// and `qo figures` run figure code.
#pragma once

#include <pthread.h>

#include <functional>

namespace orvane::figkit::test {

inline bool run_on_big_stack(const std::function<void()>& body) {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    pthread_attr_setstacksize(&attributes, std::size_t{64} << 20);
    pthread_t thread;
    auto start = [](void* arg) -> void* {
        (*static_cast<const std::function<void()>*>(arg))();
        return nullptr;
    };
    const bool started = pthread_create(&thread, &attributes, start, const_cast<std::function<void()>*>(&body)) == 0;
    pthread_attr_destroy(&attributes);
    if (started) pthread_join(thread, nullptr);
    return started;
}

}  // namespace orvane::figkit::test
