// The renderer the window launcher tried last, process-wide. Crash reports
// read it on any thread, the native-crash handler inside a signal handler,
// so it is a lock-free atomic byte rather than a mutex-guarded one (nothing
// can fail while holding it, so it never reads as poisoned either).
#pragma once

#include "renderer/renderer_code.h"

namespace qorvel {

void set_current_renderer(RendererCode code);

// kNoRenderer (255) until the launcher's first attempt.
RendererCode current_renderer();

}  // namespace qorvel
