// The encoder lookup.
#include "record/find_ffmpeg.h"

#include <cstdlib>
#include <filesystem>

#include "platform/child_process.h"

namespace qorvel {

// Settles on an encoder command by testing each candidate, returning the environment's path
// unchanged or the bare name for a PATH lookup.
std::optional<std::string> find_ffmpeg() {
    // An unset or empty variable, or a path that does not exist, falls through to the PATH probe.
    if (const char* named = std::getenv("QORVEL_FFMPEG"); named != nullptr && *named != '\0') {
        std::error_code error;
        (void)std::filesystem::symlink_status(named, error);
        if (!error && std::filesystem::exists(named, error)) return std::string(named);
    }
    auto run = run_child({"ffmpeg", "-version"}, "", {ChildStream::discard, ChildStream::discard,
                                                     ChildStream::discard});
    if (run && exited_cleanly(run->status)) return std::string("ffmpeg");
    return std::nullopt;
}

}  // namespace qorvel
