// Pictures of a lesson's video: one frame cut by ffmpeg into a PNG file,
// read back as RGBA pixels, and a picture saved as a PNG file.
#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <vector>

#include "automation/runner_pictures.h"

namespace qorvel {

// The 13 arguments of one grab: the time with three decimals, the video,
// the scale filter and the frame file.
std::vector<std::string> frame_grab_arguments(double seconds, const std::filesystem::path& video,
                                              const std::string& scale, const std::filesystem::path& frame);

// Runs ffmpeg with the arguments, standard input and output on /dev/null;
// "could not start ffmpeg: {error}" or "ffmpeg failed: {last line of its
// standard error}".
std::expected<void, std::string> grab_frame(const std::string& ffmpeg, const std::vector<std::string>& arguments);

// The last line of a program's error output, trailing white space dropped.
std::string last_error_line(std::string_view error_output);

// "could not read {path}: {error}" on failure.
std::expected<RgbaPicture, std::string> read_png(const std::filesystem::path& path);

// Reads the frame file and deletes it (a failed delete is ignored).
std::expected<RgbaPicture, std::string> take_frame_file(const std::filesystem::path& path);

// "picture size" when the pixels are short; "could not write {path}: {error}".
std::expected<void, std::string> save_png(const RgbaPicture& picture, const std::filesystem::path& path);

}  // namespace qorvel
