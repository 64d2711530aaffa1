// The C paths of the crash files, prepared before any crash for the signal
// handler to use.
#include "crash/crash_paths.h"

#include <cstring>
#include <string>

namespace qorvel {

namespace {

CrashPaths paths;

void copy_path(char (&out)[4096], const std::filesystem::path& path) {
    const std::string& text = path.native();
    if (text.size() >= sizeof out) {
        out[0] = '\0';
        return;
    }
    std::memcpy(out, text.c_str(), text.size() + 1);
}

}  // namespace

void prepare_crash_paths(const std::filesystem::path& folder) {
    copy_path(paths.folder, folder);
    copy_path(paths.log, folder / "qorvel.log");
    copy_path(paths.renderer_memory, folder / "renderer.txt");
}

const CrashPaths& crash_paths() { return paths; }

}  // namespace qorvel
