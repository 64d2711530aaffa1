// Crash report files: "crash-" + the 14 digits of the UTC time + ".log" in
// the application-data folder. A report is never lost or mixed with another:
// the file is created exclusively, so a second report in the same second
// gets "crash-<digits>-2.log" (then -3, ...), and each report is written by
// its own file handle in one piece. Signal-safe: no allocation, no lock.
#pragma once

#include <string_view>

#include "log/fixed_text.h"
#include "log/utc_time.h"

namespace qorvel {

using CrashPath = FixedText<4096>;

// "crash-20261212174055.log" for the first report of that second, then
// "crash-20261212174055-<n>.log" for n = 2, 3, ...
void put_crash_report_name(CrashPath& out, const UtcTime& time, unsigned attempt);

// Creates a new report file in `folder` (a C path) and writes `text` into it
// whole. On success `path` holds the file's full path; false when no file
// could be created or written.
bool write_crash_report(const char* folder, const UtcTime& time, std::string_view text, CrashPath& path);

}  // namespace qorvel
