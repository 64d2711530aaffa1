// Native crashes on Linux: handlers for SIGSEGV, SIGBUS, SIGILL, SIGFPE and
// SIGABRT that run on an alternate signal stack (so a stack overflow can
// still be reported), write the native crash report with async-signal-safe
// calls, then let the signal's default action end the process.
#pragma once

namespace qorvel {

// Installs the handlers for the whole process, and the alternate stack of
// the calling thread.
void install_fatal_signal_handlers();

// Gives the calling thread its own alternate signal stack (kept until the
// thread ends) and records its stack bounds for telling a stack overflow
// from other faults. Every thread the program starts calls it.
void install_alternate_signal_stack();

}  // namespace qorvel
