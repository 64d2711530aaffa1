// The texts of crash reports: the environment block and the names of
// exceptions and signals.
#include "crash/crash_report.h"

#include <csignal>

#include "identity/program_identity.h"
#include "renderer/current_renderer.h"

namespace qorvel {

// The text is put together by the same template the signal handler uses, so panic and native
// reports open alike. Only the last step copies it into a std::string, which allocates, so this
// overload is for ordinary code and not for the handler.
std::string environment_text(std::string_view title, RendererCode renderer, const UtcTime& time) {
    FixedText<1024> block;
    put_environment_block(block, title, renderer, time);
    return std::string(block.view());
}

std::string environment_text() { return environment_text(app_title(), current_renderer(), utc_now()); }

std::string panic_report_body(std::string_view thread, std::string_view message, std::string_view location,
                              std::string_view backtrace) {
    std::string body = "kind: panic\nthread: ";
    body += thread;
    body += "\nmessage: ";
    body += message;
    body += "\nat: ";
    body += location;
    body += "\n\nbacktrace:\n";
    body += backtrace;
    body += '\n';
    return body;
}

// The arithmetic codes have no name of their own here: an integer division by zero, 0xC0000094,
// comes out as plain "exception" and is told apart by its number.
std::string_view exception_name(std::uint32_t code) {
    switch (code) {
        case kAccessViolation: return "access violation";
        case kStackOverflow: return "stack overflow";
        case kIllegalInstruction: return "illegal instruction";
        case kFastFail: return "fast fail (stack buffer overrun or abort)";
        default: return "exception";
    }
}

// `signal_code` matters for SIGFPE alone and `at_stack_limit` for SIGSEGV and SIGBUS alone. SIGFPE
// with FPE_INTDIV, for example, gives 0xC0000094 whatever the flag says.
std::uint32_t exception_code_of_signal(int signal, int signal_code, bool at_stack_limit) {
    switch (signal) {
        case SIGSEGV:
        case SIGBUS: return at_stack_limit ? kStackOverflow : kAccessViolation;
        case SIGILL: return kIllegalInstruction;
        case SIGABRT: return kFastFail;
        case SIGFPE:
            switch (signal_code) {
                case FPE_INTDIV: return kIntegerDivideByZero;
                case FPE_INTOVF: return kIntegerOverflow;
                case FPE_FLTDIV: return kFloatDivideByZero;
                default: return kFloatInvalid;
            }
        // A signal without a case of its own is still reported, as an access violation.
        default: return kAccessViolation;
    }
}

}  // namespace qorvel
