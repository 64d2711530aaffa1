// Fatal-signal handlers on an alternate signal stack, which report a native
// crash.
#include "platform/crash_signals.h"

#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

#include "crash/crash_paths.h"
#include "crash/crash_report.h"
#include "crash/native_crash_report.h"
#include "platform/module_lookup.h"
#include "platform/thread_identity.h"
#include "renderer/current_renderer.h"

namespace qorvel {

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// The handler's report buffers live on this stack: 256 KiB is ample.
constexpr std::size_t kAltStackSize = 256 * 1024;

// A fault this close to the lower end of the thread's stack is an overflow.
constexpr std::uintptr_t kStackLimitZone = 256 * 1024;

class AltStack {
public:
    AltStack() {
        void* memory = ::mmap(nullptr, kAltStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) return;
        stack_t stack{};
        stack.ss_sp = memory;
        stack.ss_size = kAltStackSize;
        if (::sigaltstack(&stack, nullptr) != 0) {
            ::munmap(memory, kAltStackSize);
            return;
        }
        memory_ = memory;
    }
    ~AltStack() {
        if (!memory_) return;
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        ::sigaltstack(&off, nullptr);
        ::munmap(memory_, kAltStackSize);
    }
    AltStack(const AltStack&) = delete;
    AltStack& operator=(const AltStack&) = delete;

private:
    void* memory_ = nullptr;
};

thread_local std::uintptr_t t_stack_low = 0;

bool at_stack_limit(std::uintptr_t fault) {
    const std::uintptr_t low = t_stack_low;
    if (low == 0) return false;
    return fault + kStackLimitZone >= low && fault < low + kStackLimitZone;
}

std::uint64_t instruction_address(const siginfo_t* info, void* context) {
#if defined(__x86_64__)
    if (context) {
        const auto* uc = static_cast<const ucontext_t*>(context);
        return static_cast<std::uint64_t>(uc->uc_mcontext.gregs[REG_RIP]);
    }
#else
    (void)context;
#endif
    return reinterpret_cast<std::uintptr_t>(info ? info->si_addr : nullptr);
}

std::atomic<bool> reporting{false};

void on_fatal_signal(int signal, siginfo_t* info, void* context) {
    // One report per process: a second thread that crashes meanwhile waits
    // for the first report to end the process.
    if (reporting.exchange(true)) {
        const timespec pause{1, 0};
        while (true) ::nanosleep(&pause, nullptr);
    }
    const auto fault = reinterpret_cast<std::uintptr_t>(info ? info->si_addr : nullptr);
    NativeCrash crash;
    crash.code = exception_code_of_signal(signal, info ? info->si_code : 0, at_stack_limit(fault));
    crash.address = instruction_address(info, context);
    ModuleText module;
    put_module_text(module, crash.address);
    crash.module = module.view();
    crash.may_blame_renderer = this_thread_role() != ThreadRole::worker;
    report_native_crash(crash, crash_paths(), current_renderer());

    // The default action ends the process (and dumps core where enabled);
    // the signal stays blocked until this handler returns.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

}  // namespace

void install_alternate_signal_stack() {
    thread_local AltStack stack;
    pthread_attr_t attributes;
    if (::pthread_getattr_np(::pthread_self(), &attributes) == 0) {
        void* low = nullptr;
        std::size_t size = 0;
        if (::pthread_attr_getstack(&attributes, &low, &size) == 0) t_stack_low = reinterpret_cast<std::uintptr_t>(low);
        ::pthread_attr_destroy(&attributes);
    }
}

void install_fatal_signal_handlers() {
    install_alternate_signal_stack();
    struct sigaction action {};
    action.sa_sigaction = on_fatal_signal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    ::sigemptyset(&action.sa_mask);
    for (int signal : kFatalSignals) ::sigaction(signal, &action, nullptr);
}

}  // namespace qorvel
