// The crash report of a panic and its log line:
//
//   <environment block>kind: panic
//   thread: <name>
//   message: <message>
//   at: <file:line:column>
//
//   backtrace:
//   <one line per frame>
//
// and "panic in thread <name>: <message> (<location>); report <path>" in the
// log, written only when the report was.
#pragma once

#include <string>

#include "crash/panic.h"

namespace qorvel {

// The calling thread's backtrace, one frame a line.
std::string backtrace_text();

// Writes the report into the prepared crash folder and the log line.
void write_panic_report(const PanicInfo& info);

}  // namespace qorvel
