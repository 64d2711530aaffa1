// The files crash handlers write, as C paths prepared before any crash: the
// native-crash handler runs inside a signal handler and may not build paths
// then.
#pragma once

#include <filesystem>

namespace qorvel {

struct CrashPaths {
    char folder[4096] = {};           // the application-data folder
    char log[4096] = {};              // its "qorvel.log"
    char renderer_memory[4096] = {};  // its "renderer.txt"
};

// Fills the paths from a folder (idempotent; paths that do not fit stay empty).
void prepare_crash_paths(const std::filesystem::path& folder);

// The prepared paths (empty before prepare_crash_paths).
const CrashPaths& crash_paths();

}  // namespace qorvel
