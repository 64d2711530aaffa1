// The current thread's name and number for crash reports.
#include "platform/thread_identity.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

namespace qorvel {

namespace {

thread_local char t_name[64] = {};
thread_local std::size_t t_name_length = 0;
thread_local ThreadRole t_role = ThreadRole::other;

}  // namespace

void set_this_thread_name(std::string_view name) {
    // A 70-byte name keeps its first 63 bytes, so the last byte of the buffer stays free for the
    // terminator.
    t_name_length = name.size() < sizeof t_name - 1 ? name.size() : sizeof t_name - 1;
    std::memcpy(t_name, name.data(), t_name_length);
    t_name[t_name_length] = '\0';
    // Linux takes at most 16 bytes with the terminator and refuses longer names, so 15 are copied
    // and the zeroed last byte ends the string.
    char system_name[16] = {};
    std::memcpy(system_name, t_name, t_name_length < 15 ? t_name_length : 15);
    ::pthread_setname_np(::pthread_self(), system_name);
}

// On Linux the main thread's id equals the process id; other threads have ids of their own.
bool is_main_thread() { return ::syscall(SYS_gettid) == ::getpid(); }

std::string_view this_thread_name() {
    if (t_name_length > 0) return {t_name, t_name_length};
    return is_main_thread() ? "main" : "unnamed";
}

void set_this_thread_role(ThreadRole role) { t_role = role; }

ThreadRole this_thread_role() { return t_role; }

}  // namespace qorvel
