// The spoken clips of a recording as one mono WAV track as long as the
// video, and the ffmpeg runs that mux it into the video as AAC, loudness
// normalised in two passes (measure, then a linear loudnorm).
#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qo/json/json_value.h"
#include "record/recording_timeline.h"

namespace qorvel {

// The track's samples: clips mixed at their start frames (resampled
// linearly to the first clip's rate), cut to the video's length, saturated.
std::vector<std::int16_t> mix_narration_track(const std::vector<NarrationClip>& clips, std::uint64_t frames,
                                              std::uint32_t fps);

// "{stem}.narration.wav" beside the video, and the temporary "{stem}.mux.mp4".
std::filesystem::path narration_track_path(const std::filesystem::path& video);
std::filesystem::path mux_output_path(const std::filesystem::path& video);

// None without clips; else the written track's path or the write error.
std::expected<std::optional<std::filesystem::path>, std::string> write_narration_track(
    const std::vector<NarrationClip>& clips, std::uint64_t frames, std::uint32_t fps,
    const std::filesystem::path& video);

// Standard error of a successful run, or "could not start ffmpeg: ..." /
// "ffmpeg failed ({status}): {last line}".
std::expected<std::string, std::string> run_ffmpeg(const std::string& program, const std::vector<std::string>& arguments);

// The JSON object from the text's last "{" to the first "}" after it.
std::optional<qo::json::Value> last_json_object(std::string_view text);
// A finite number, or a text holding one.
std::optional<double> json_number_field(const qo::json::Value& object, std::string_view key);

// The shortest decimal text of a 32-bit float (-16, -14.5).
std::string shortest_float(float value);
// The mux's audio filter: "aresample=48000" without a measurement.
std::string mux_audio_filter(float target, const std::optional<std::vector<double>>& measured);

// Loudness on: the final video's measured integrated loudness (NaN when it
// is silent and measures -inf). Loudness off: none.
std::expected<std::optional<double>, std::string> mux_narration(const std::string& ffmpeg,
                                                               const std::filesystem::path& video,
                                                               const std::filesystem::path& track, bool loudness_on,
                                                               float loudness_target);

}  // namespace qorvel
