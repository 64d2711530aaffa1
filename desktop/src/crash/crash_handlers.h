// Installs the program's crash handling, once, before the window opens:
// the panic hook (crash report + log line, then the hook it replaced), the
// terminate handler for exceptions that escape a thread, and the handlers of
// fatal signals (native crash report, log line, renderer memory).
#pragma once

namespace qorvel {

void install_crash_handlers();

}  // namespace qorvel
