// Where a recording's PNG frames go and how they become a video later: the
// "{stem}_frames" folder, the PNG names, the concat list and the command.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace qorvel {

std::filesystem::path frames_folder_path(const std::filesystem::path& output);
std::string frame_png_name(std::uint64_t count);  // "f000001.png"
// "duration 0.033333" for one frame at 30 fps, with its line feed.
std::string concat_duration_line(std::uint64_t repeats, std::uint32_t fps);
// The ffmpeg command that turns frames.txt into the video, run in the folder.
std::string make_video_command(std::uint32_t fps, const std::filesystem::path& output);
// The ffmpeg command that adds the narration track to that video.
std::string mux_command(const std::filesystem::path& video, const std::filesystem::path& track);

}  // namespace qorvel
