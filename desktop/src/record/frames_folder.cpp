// Frames folder names and the concat list's lines.
#include "record/frames_folder.h"

#include <fmt/format.h>

namespace qorvel {

namespace {

// The file name without its last extension; a name that starts with its
// only dot, and "..", stay whole.
std::string stem_of(const std::string& name) {
    if (name == "..") return name;
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return name;
    return name.substr(0, dot);
}

}  // namespace

std::filesystem::path frames_folder_path(const std::filesystem::path& output) {
    const std::string name = output.filename().string();
    const std::string stem = name.empty() ? std::string("video") : stem_of(name);
    return output.parent_path() / (stem + "_frames");
}

std::string frame_png_name(std::uint64_t count) { return fmt::format("f{:06}.png", count); }

std::string concat_duration_line(std::uint64_t repeats, std::uint32_t fps) {
    return fmt::format("duration {:.6f}\n", static_cast<double>(repeats) / static_cast<double>(fps));
}

std::string make_video_command(std::uint32_t fps, const std::filesystem::path& output) {
    const std::string name = output.filename().empty() ? std::string("video.mp4") : output.filename().string();
    return fmt::format(
        "ffmpeg -f concat -safe 0 -i frames.txt -vf \"fps={},pad=ceil(iw/2)*2:ceil(ih/2)*2\" -c:v libx264 -crf 18 "
        "-pix_fmt yuv420p -movflags +faststart \"{}\"",
        fps, name);
}

}  // namespace qorvel
