// Ending a recording: playing out, closing the encoder or completing the
// frames folder, and the video report.
#include <fmt/format.h>

#include <cmath>

#include "automation/output_files.h"
#include "record/find_ffmpeg.h"
#include "record/frame_digest.h"
#include "record/frames_folder.h"
#include "narrate/speech_clip.h"
#include "record/narration_track.h"
#include "record/video_recording.h"
#include "record/video_side_files.h"

namespace qorvel {

namespace {

using qo::json::Value;

// Brings a recording to its end and describes the result as a JSON report. finish_video first
// plays out the remaining narration and caption, then fills in the counts and digest, and hands
// the report to finish_encoder or finish_frames, depending on which output the recording holds.
// Both write the side files before the narration track; the encoder path then mixes the track into
// the video, while the folder path reports a command for doing so. Errors come back as text at the
// first step that fails, and the report is then dropped.
Value count_value(std::uint64_t n) { return Value::number_text(std::to_string(n)); }

// frames / fps to the nearest thousandth, halves away from zero.
Value seconds_value(std::uint64_t frames, std::uint32_t fps) {
    // 100 frames at 30 fps are 3333.33 thousandths, rounded to 3333 and written as 3.333.
    const double thousandths = std::round(static_cast<double>(frames) / fps * 1000.0);
    // A rate of 0 makes the division infinite or NaN, which JSON cannot hold as a number.
    if (!std::isfinite(thousandths)) return Value::null();
    const double seconds = thousandths / 1000.0;
    std::string text = fmt::format("{}", seconds);
    return Value::number_text(std::move(text));
}

Value loudness_value(double lufs) {
    // -16.27 becomes -162.7, then -163, and is written as -16.3; a non-finite loudness becomes
    // null.
    const double tenths = std::round(lufs * 10.0);
    if (!std::isfinite(tenths)) return Value::null();
    return Value::number_text(fmt::format("{}", tenths / 10.0));
}

}  // namespace

std::string mux_command(const std::filesystem::path& video, const std::filesystem::path& track) {
    // The picture stream is copied as it is, and just the sound is filtered and encoded. The paths
    // are quoted so that spaces in them survive a shell.
    return fmt::format(
        "ffmpeg -i \"{}\" -i \"{}\" -map 0:v -map 1:a -c:v copy -af loudnorm=I=-16:TP=-1.5:LRA=11,aresample=48000 "
        "-c:a aac -b:a 160k -ac 2 -shortest narrated.mp4",
        video.string(), track.string());
}

SideFileSource VideoRecording::side_file_source() const {
    SideFileSource source;
    source.fps = fps;
    source.frames_written = frames_written;
    // Each cue travels with its own text and with the result of applying the pronunciations to it.
    for (const auto& cue : spoken_cues)
        source.spoken_cues.push_back(SpokenCue{cue, apply_pronunciations(narration.pronunciations, cue.text)});
    source.caption_cues = caption_cues;
    for (const auto& mark : chapters_) source.chapter_marks.emplace_back(mark.frame, mark.title);
    source.narration_clips = narration_clips.size();
    source.silent_narrations = silent_narrations;
    source.voice_name = narration.voice_name;
    source.unavailable = narration.unavailable;
    return source;
}

std::expected<Value, std::string> VideoRecording::finish_video() {
    // The later end wins: narration until frame 300 and a caption until 330 play out to 330.
    std::uint64_t until = narration_end;
    if (caption_overlay && caption_overlay->end > until) until = caption_overlay->end;
    // This has to come before the report, which reads the frame count and digest as they stand
    // after the last frame.
    if (auto written = frames_until(until); !written) return std::unexpected(written.error());
    Value report = Value::object();
    report.set("frames", count_value(frames_written));
    report.set("fps", count_value(fps));
    report.set("seconds", seconds_value(frames_written, fps));
    report.set("width", count_value(frame_width));
    report.set("height", count_value(frame_height));
    report.set("distinct_frames", count_value(distinct_frames_));
    report.set("digest", Value::string(digest_text(digest_)));
    if (encoder_) return finish_encoder(std::move(report));
    if (frames_) return finish_frames(std::move(report));
    // With neither an encoder nor a frames folder, the report holds just the figures above.
    return report;
}

std::expected<Value, std::string> VideoRecording::finish_encoder(Value report) {
    // The encoder is taken out of the recording first, so the member is empty on every way out,
    // errors included. The reset is needed because a moved-from optional still counts as filled.
    Encoder encoder = std::move(*encoder_);
    encoder_.reset();
    // The process must have ended before its output file is used by the steps below.
    auto waited = encoder.process.wait();
    if (!waited) return std::unexpected("ffmpeg: " + waited.error());
    if (!exited_cleanly(*waited))
        return std::unexpected(
            fmt::format("ffmpeg could not write {} ({})", encoder.output.string(), exit_status_text(*waited)));
    report.set("file", Value::string(encoder.output.string()));
    if (auto side = write_video_side_files(side_file_source(), encoder.output, report); !side)
        return std::unexpected(side.error());
    auto track = write_narration_track(narration_clips, frames_written, fps, encoder.output);
    if (!track) return std::unexpected(track.error());
    // The outer result carries a failure, the inner optional tells whether there is a track;
    // without one the video is complete and the report has no "audio".
    if (!*track) return report;
    const auto ffmpeg = find_ffmpeg();
    if (!ffmpeg) return std::unexpected(std::string("ffmpeg went away"));
    auto loudness = mux_narration(*ffmpeg, encoder.output, **track, narration.loudness_on, narration.loudness_target);
    if (!loudness) return std::unexpected(loudness.error());
    std::error_code ignored;
    // The track is now part of the video, so failing to delete it does not fail the recording.
    // finish_frames keeps its track, since the reported mux command reads it.
    std::filesystem::remove(**track, ignored);
    Value audio = Value::object();
    audio.set("codec", Value::string("aac"));
    audio.set("rate", Value::integer(48000));
    audio.set("loudness_target_lufs",
              narration.loudness_on ? Value::number_text(shortest_float(narration.loudness_target)) : Value::null());
    // The mux can succeed without a measured loudness, which is reported as null.
    audio.set("loudness_lufs", *loudness ? loudness_value(**loudness) : Value::null());
    report.set("audio", std::move(audio));
    return report;
}

std::expected<Value, std::string> VideoRecording::finish_frames(Value report) {
    FramesFolder folder = std::move(*frames_);
    frames_.reset();
    if (auto side = write_video_side_files(side_file_source(), folder.output, report); !side)
        return std::unexpected(side.error());
    auto track = write_narration_track(narration_clips, frames_written, fps, folder.output);
    if (!track) return std::unexpected(track.error());
    if (*track) {
        Value audio = Value::object();
        audio.set("track", Value::string((*track)->string()));
        audio.set("mux_command", Value::string(mux_command(folder.output, **track)));
        report.set("audio", std::move(audio));
    }
    // The last picture's duration is still open and is written now. Its file is then named once
    // more, because ffmpeg's concat reader needs that to honour the final duration. A folder
    // without pictures adds nothing.
    if (folder.pngs > 0)
        concat_ += concat_duration_line(folder.repeats, fps) + fmt::format("file '{}'\n", frame_png_name(folder.pngs));
    const auto list = folder.folder / "frames.txt";
    if (auto written = write_text_file(list, concat_); !written) {
        // The writer names the whole path; keep only the system's text.
        const std::size_t prefix = write_error_text(list, "").size();
        const std::string& text = written.error();
        // The length check keeps substr from throwing when the message is shorter than the prefix.
        return std::unexpected("could not write frames.txt: " + (text.size() >= prefix ? text.substr(prefix) : text));
    }
    report.set("frames_folder", Value::string(folder.folder.string()));
    report.set("frames_written", count_value(folder.pngs));
    report.set("make_video", Value::string(make_video_command(fps, folder.output)));
    // Frames asked for by the script are no missing encoder.
    report.set("note", Value::string(frames_asked_
                                         ? "frames were asked for: the frames and frames.txt are written; run "
                                           "make_video in that folder"
                                         : "ffmpeg was not found: the frames and frames.txt are written; run "
                                           "make_video in that folder"));
    return report;
}

}  // namespace qorvel
