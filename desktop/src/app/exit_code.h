// The process exit code of a windowed run, one atomic integer: 0 at start,
// 1 stored when a script run starts, the script's own code stored by the
// step runner; read by the start-up after the window has closed.
#pragma once

#include <atomic>

namespace qorvel {

std::atomic<int>& exit_code();

}  // namespace qorvel
