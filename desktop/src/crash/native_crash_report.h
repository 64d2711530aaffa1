// The report of a native crash (a fatal signal), written from inside the
// signal handler with async-signal-safe calls only:
//
//   1. the report file: the environment block, then
//      "kind: native crash\nexception: 0x<CODE> <name>\naddress: 0x<addr>\nmodule: <module>\n";
//   2. the log line "native crash 0x<CODE> in <module>; report <path>";
//   3. the renderer memory: the current renderer joins the avoid list, once.
//
// Step 3 happens only when the crash may be the renderer's: a crash on one of
// the program's own worker threads says nothing about the renderer, and
// marking the working renderer for it would push the next run onto a worse
// one.
#pragma once

#include <cstdint>
#include <string_view>

#include "crash/crash_paths.h"
#include "renderer/renderer_code.h"

namespace qorvel {

struct NativeCrash {
    std::uint32_t code = 0;
    std::uint64_t address = 0;
    std::string_view module;  // "<path> (offset 0x..)" or "unknown module"
    bool may_blame_renderer = true;
};

void report_native_crash(const NativeCrash& crash, const CrashPaths& paths, RendererCode renderer);

// Adds `renderer` to the avoid list in `file` unless it is listed already.
void add_avoided_renderer_signal_safe(const char* file, RendererCode renderer);

}  // namespace qorvel
