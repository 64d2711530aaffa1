// The files written beside a finished video: subtitles (".srt", ".vtt")
// from the narration texts or else the caption texts, the chapter list
// ("chapters.txt") and the narration script ("narration.txt"), each
// described in the video report.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "qo/json/json_value.h"
#include "record/recording_timeline.h"

namespace qorvel {

// A narration text with the form the speech program was given.
struct SpokenCue {
    CaptionCue cue;
    std::string spoken;
};

// What the side files are made from, read off a recording.
struct SideFileSource {
    std::uint32_t fps = 30;  // 0 counts as 1
    std::uint64_t frames_written = 0;
    std::vector<SpokenCue> spoken_cues;
    std::vector<CaptionCue> caption_cues;
    std::vector<std::pair<std::uint64_t, std::string>> chapter_marks;  // frame, title
    std::uint64_t narration_clips = 0;  // narrations that were spoken
    std::uint64_t silent_narrations = 0;
    std::optional<std::string> voice_name;
    std::optional<std::string> unavailable;  // why narration was silent
};

// The video path's file name as "{stem}.{suffix}" ("video" without a name).
std::filesystem::path side_file_path(const std::filesystem::path& video, const std::string& suffix);

// Writes the side files that apply and adds "subtitles", "chapters" and
// "narration" to the report; the first failed write ends it with
// "could not write {path}: {error}".
std::expected<void, std::string> write_video_side_files(const SideFileSource& source,
                                                        const std::filesystem::path& video, qo::json::Value& report);

}  // namespace qorvel
