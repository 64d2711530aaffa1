// Mixing the narration track, writing it as WAV, and muxing it with ffmpeg.
#include "record/narration_track.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "automation/output_files.h"
#include "platform/child_process.h"
#include "qo/json/json_reader.h"
#include "qo/text/utf8.h"

namespace qorvel {

namespace {

using qo::json::Value;

// Both passes use this and the loudness range below, so the mux filter aims at the same limits the
// first pass measured against.
constexpr float kTruePeak = -1.5f;
constexpr float kLoudnessRange = 11.0f;
// The order matters: first_pass returns its values in this order, and mux_audio_filter reads them
// by position as m[0] to m[4].
constexpr const char* kMeasuredKeys[] = {"input_i", "input_tp", "input_lra", "input_thresh", "target_offset"};

// Reads between two neighbouring samples: with {100, 200}, position 0.25 gives 125. Positions at
// or past the last sample repeat it, so 1.5 gives 200. The samples must not be empty, as count - 1
// would wrap; the mixer skips empty clips before it calls this.
std::int32_t interpolated(const std::vector<std::int16_t>& samples, double position) {
    const std::size_t count = samples.size();
    const double floor_p = std::floor(position);
    const auto at = [&](double index) {
        const std::size_t i = index >= static_cast<double>(count - 1) ? count - 1 : static_cast<std::size_t>(index);
        return static_cast<double>(samples[i]);
    };
    const double a = at(floor_p), b = at(floor_p + 1);
    const double value = std::round((b - a) * (position - floor_p) + a);
    // Clamp passes NaN through, and converting NaN to an integer is undefined, so it is caught
    // before the cast.
    if (std::isnan(value)) return 0;
    return static_cast<std::int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
}

// Writes the low byte first, whatever the byte order of the machine, because WAV fields and
// samples are little-endian.
void put_u16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}
void put_u32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

// Builds a 44-byte header followed by the samples. Three samples give 6 data bytes, a RIFF size of
// 42 (what follows that field) and a file of 50 bytes.
std::string wav_bytes(const std::vector<std::int16_t>& samples, std::uint32_t rate) {
    const auto data = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + data);
    out += "RIFF";
    put_u32(out, data + 36);
    out += "WAVEfmt ";
    put_u32(out, 16);
    // Plain PCM, then one channel. The byte rate, block size and sample width below all follow
    // from mono 16-bit samples, so they must change together.
    put_u16(out, 1);
    put_u16(out, 1);
    put_u32(out, rate);
    put_u32(out, rate * 2);
    put_u16(out, 2);
    put_u16(out, 16);
    out += "data";
    put_u32(out, data);
    for (const std::int16_t s : samples) put_u16(out, static_cast<std::uint16_t>(s));
    return out;
}

// Only the last extension goes: "talk.v2.mp4" gives "talk.v2". A name whose only dot comes first,
// such as ".mp4", stays whole.
std::string file_stem(const std::filesystem::path& video) {
    const std::string name = video.filename().string();
    if (name.empty()) return "video";
    if (name == "..") return name;
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// The JSON print format makes loudnorm write its result as an object into ffmpeg's log, where
// last_json_object picks it up.
std::string measuring_filter(float target) {
    return fmt::format("loudnorm=I={}:TP={}:LRA={}:print_format=json", shortest_float(target),
                       shortest_float(kTruePeak), shortest_float(kLoudnessRange));
}

// Decodes the input through loudnorm into the null output, so no file is written, and returns the
// log text. The log level is left at its default because a quieter one could hide the measurement.
std::expected<std::string, std::string> measure(const std::string& ffmpeg, const std::filesystem::path& input,
                                                float target, bool video) {
    std::vector<std::string> arguments{"-hide_banner", "-nostats", "-i", input.string()};
    if (video) arguments.push_back("-vn");
    arguments.push_back("-af");
    arguments.push_back(measuring_filter(target));
    for (const char* a : {"-f", "null", "-"}) arguments.push_back(a);
    return run_ffmpeg(ffmpeg, arguments);
}

// The first pass's five values, or the error naming the first missing one.
std::expected<std::vector<double>, std::string> first_pass(const std::string& ffmpeg, const std::filesystem::path& track,
                                                          float target) {
    auto text = measure(ffmpeg, track, target, false);
    if (!text) return std::unexpected(text.error());
    const auto object = last_json_object(*text);
    if (!object) return std::unexpected(std::string("loudnorm gave no measurement"));
    std::vector<double> values;
    for (const char* key : kMeasuredKeys) {
        // Text such as "-inf" counts as a value here, so a silent track passes and the caller
        // decides what to do with it.
        const auto value = json_number_field(*object, key);
        if (!value) return std::unexpected(fmt::format("loudnorm gave no {}", key));
        values.push_back(*value);
    }
    return values;
}

}  // namespace

// Adds the clips into 32-bit sums at the first clip's rate and narrows them to 16 bits at the end.
// With 45 frames at 30 fps and a rate of 24000, the track has 36000 samples and a clip starting at
// frame 15 begins at sample 12000.
std::vector<std::int16_t> mix_narration_track(const std::vector<NarrationClip>& clips, std::uint64_t frames,
                                              std::uint32_t fps) {
    if (clips.empty()) return {};
    // Zero fps counts as one, which keeps the divisions below defined.
    const double rate_fps = fps == 0 ? 1.0 : static_cast<double>(fps);
    const double track_rate = clips.front().rate;
    const double length = std::ceil(static_cast<double>(frames) / rate_fps * track_rate);
    const auto n = static_cast<std::size_t>(std::max(length, 0.0));
    std::vector<std::int32_t> sums(n, 0);
    for (const NarrationClip& clip : clips) {
        if (clip.samples.empty()) continue;
        // Source samples per track sample: a 48000 clip in a 24000 track has ratio 2, so 1000
        // samples become 500.
        const double ratio = static_cast<double>(clip.rate) / track_rate;
        const double outputs = std::floor(static_cast<double>(clip.samples.size()) / ratio);
        // A clip rate of zero makes the quotient infinite; the upper bound keeps the cast defined,
        // and the loop still stops at the end of the track.
        const auto k = static_cast<std::size_t>(std::clamp(outputs, 0.0, 1e15));
        const double start = std::round(static_cast<double>(clip.start) / rate_fps * track_rate);
        const auto s = static_cast<std::size_t>(std::max(start, 0.0));
        const bool same = clip.rate == clips.front().rate;
        for (std::size_t j = 0; j < k && s + j < n; ++j) {
            const std::int32_t value = same ? clip.samples[j] : interpolated(clip.samples, static_cast<double>(j) * ratio);
            // The sum is formed in 64 bits so that it cannot overflow before it is clamped.
            sums[s + j] = static_cast<std::int32_t>(
                std::clamp<std::int64_t>(std::int64_t{sums[s + j]} + value, INT32_MIN, INT32_MAX));
        }
    }
    std::vector<std::int16_t> track(n);
    // Saturating only after all clips are in keeps overlaps exact: 30000 + 10000 - 10000 ends as
    // 30000, while 40000 left at the end becomes 32767.
    for (std::size_t i = 0; i < n; ++i) track[i] = static_cast<std::int16_t>(std::clamp(sums[i], -32768, 32767));
    return track;
}

std::filesystem::path narration_track_path(const std::filesystem::path& video) {
    return video.parent_path() / (file_stem(video) + ".narration.wav");
}

// The file lies beside the video, so mux_narration can rename it over the video within one folder.
// "talk.mov" gives "talk.mux.mp4"; the ending also tells ffmpeg which container to write.
std::filesystem::path mux_output_path(const std::filesystem::path& video) {
    std::filesystem::path out = video;
    if (video.has_extension()) return out.replace_extension("mux.mp4");
    return video.parent_path() / (video.filename().string() + ".mux.mp4");
}

std::expected<std::optional<std::filesystem::path>, std::string> write_narration_track(
    const std::vector<NarrationClip>& clips, std::uint64_t frames, std::uint32_t fps,
    const std::filesystem::path& video) {
    // Must come before clips.front() is read for the rate below.
    if (clips.empty()) return std::optional<std::filesystem::path>();
    const std::filesystem::path path = narration_track_path(video);
    const std::string bytes = wav_bytes(mix_narration_track(clips, frames, fps), clips.front().rate);
    if (auto written = write_text_file(path, bytes); !written) return std::unexpected(written.error());
    return std::optional<std::filesystem::path>(path);
}

// Succeeds only when the child both started and exited cleanly. The whole error stream is returned
// because the loudness measurement arrives there; a failure keeps just its last line.
std::expected<std::string, std::string> run_ffmpeg(const std::string& program,
                                                   const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    auto run = run_child(argv, "", {ChildStream::discard, ChildStream::discard, ChildStream::pipe});
    if (!run) return std::unexpected("could not start ffmpeg: " + run.error());
    if (!exited_cleanly(run->status))
        return std::unexpected(
            fmt::format("ffmpeg failed ({}): {}", exit_status_text(run->status), last_line(qo::utf8::lossy(run->error))));
    return qo::utf8::lossy(run->error);
}

// Searching from the end skips log lines before the object. It suits flat objects such as
// loudnorm's; with nested braces it would pick an inner one.
std::optional<Value> last_json_object(std::string_view text) {
    const std::size_t open = text.rfind('{');
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = text.find('}', open);
    if (close == std::string_view::npos) return std::nullopt;
    auto parsed = qo::json::parse_json(text.substr(open, close - open + 1));
    if (!parsed) return std::nullopt;
    return std::move(*parsed);
}

// Loudnorm writes its numbers as JSON strings, hence the text branch. That branch also lets "-inf"
// through, so callers must test for finite values themselves; the number branch rejects them.
std::optional<double> json_number_field(const Value& object, std::string_view key) {
    const Value* value = object.is_object() ? object.find(key) : nullptr;
    if (value == nullptr) return std::nullopt;
    if (value->is_string()) {
        std::string_view text = value->as_string();
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
        // from_chars does not accept a leading plus, so "+0.30" would fail without this.
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        double number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The whole text must be a number: "12 dB" gives none.
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return number;
    }
    if (!value->is_number()) return std::nullopt;
    const std::string& text = value->number_text();
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || !std::isfinite(number)) return std::nullopt;
    return number;
}

std::string shortest_float(float value) {
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string("0");
}

// A measurement must hold the five values in the order of kMeasuredKeys. With them loudnorm is
// asked for one linear gain; without them the audio is only resampled.
std::string mux_audio_filter(float target, const std::optional<std::vector<double>>& measured) {
    if (!measured) return "aresample=48000";
    const auto& m = *measured;
    return fmt::format(
        "loudnorm=I={}:TP={}:LRA={}:measured_I={:.2f}:measured_TP={:.2f}:measured_LRA={:.2f}:measured_thresh={:.2f}:"
        "offset={:.2f}:linear=true,aresample=48000",
        shortest_float(target), shortest_float(kTruePeak), shortest_float(kLoudnessRange), m[0], m[1], m[2], m[3],
        m[4]);
}

// Measures the track if loudness is on, muxes into a temporary file, renames that over the video,
// then measures the result. A failure before the rename leaves the video as it was. None is
// returned with loudness off or for silence.
std::expected<std::optional<double>, std::string> mux_narration(const std::string& ffmpeg,
                                                               const std::filesystem::path& video,
                                                               const std::filesystem::path& track, bool loudness_on,
                                                               float loudness_target) {
    std::optional<std::vector<double>> measured;
    if (loudness_on) {
        auto values = first_pass(ffmpeg, track, loudness_target);
        if (!values) return std::unexpected(values.error());
        // A silent track measures -inf, which loudnorm refuses as a
        // measurement: such a track is only resampled.
        if (std::all_of(values->begin(), values->end(), [](double v) { return std::isfinite(v); }))
            measured = std::move(*values);
    }
    const std::filesystem::path output = mux_output_path(video);
    // Only the video stream of the first input and the audio of the second are mapped, so any
    // sound already in the video is dropped. The pictures are copied without encoding them again.
    const std::vector<std::string> arguments{
        "-y", "-hide_banner", "-loglevel", "error", "-i", video.string(), "-i", track.string(), "-map", "0:v", "-map",
        "1:a", "-c:v", "copy", "-af", mux_audio_filter(loudness_target, measured), "-c:a", "aac", "-b:a", "160k",
        "-ar", "48000", "-ac", "2", "-shortest", "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:a",
        "+bitexact", "-movflags", "+faststart", output.string()};
    if (auto muxed = run_ffmpeg(ffmpeg, arguments); !muxed) return std::unexpected(muxed.error());
    std::error_code error;
    std::filesystem::rename(output, video, error);
    if (error) return std::unexpected("could not replace " + video.string() + ": " + error.message());
    if (!loudness_on) return std::optional<double>();
    if (!measured) return std::optional<double>();
    // Measures the finished file, so it has to follow the rename; an error from here on is
    // returned with the video already replaced. Only input_i is read, which describes the input
    // and does not depend on the target given.
    auto text = measure(ffmpeg, video, -16.0f, true);
    if (!text) return std::unexpected(text.error());
    const auto object = last_json_object(*text);
    const auto loudness = object ? json_number_field(*object, "input_i") : std::nullopt;
    if (!loudness) return std::unexpected(std::string("loudnorm gave no measurement"));
    if (!std::isfinite(*loudness)) return std::optional<double>();
    return std::optional<double>(*loudness);
}

}  // namespace qorvel
