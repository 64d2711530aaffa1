// The side files beside a finished video (subtitles, chapters, narration
// script), with their entries in the video report.
#pragma once

#include <expected>
#include <filesystem>
#include <string>

#include "qo/json/json_value.h"

namespace qorvel {

class VideoRecording;

// Reads the recording only; adds "subtitles", "chapters" and "narration"
// to the report where they apply.
std::expected<void, std::string> write_video_side_files(const VideoRecording& recording,
                                                        const std::filesystem::path& video, qo::json::Value& report);

}  // namespace qorvel
