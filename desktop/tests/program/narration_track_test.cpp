// Tests of the narration track (mixing, resampling, saturation, its WAV),
// loudnorm's printed measurement, the mux filters and the ffmpeg runs of a
// mux through a stand-in ffmpeg.
#include "record/narration_track.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "qo/json/json_writer.h"
#include "test_folder.h"

namespace {

using namespace qorvel;
using qorvel_test::make_scratch_folder;
using qorvel_test::read_file;
using qorvel_test::write_file;

// Checks how a narrated video gets its sound: clips are mixed into one track, the track is written
// as a WAV beside the video, and ffmpeg runs join the two. The mixing and filter tests compare
// exact samples, bytes and strings. The mux tests put a shell script in ffmpeg's place; it logs
// its arguments to a file in the test's folder, from which the number and order of the runs can be
// read back. Those tests need the folder and the video first, then the script, then the mux.
std::vector<std::int16_t> ramp(std::size_t n, std::int16_t step = 1) {
    std::vector<std::int16_t> s(n);
    // Counting from 1 keeps the first sample apart from silence: ramp(8, 10) is 10, 20 and so on
    // up to 80.
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<std::int16_t>((i + 1) * step);
    return s;
}

TEST(NarrationTrack, ClipPlacedAtItsFrameAndCutAtTheVideosEnd) {
    // 90 frames at 30 fps: 3 s at 22050 Hz; a 2.5 s clip from frame 30 loses its last half second.
    std::vector<std::int16_t> clip(55125);
    // The values run from 1 to 20000, so no clip sample is 0 and fits 16 bits. The last sample
    // kept is clip index 66149 - 22050 = 44099, whose value is 4100.
    for (std::size_t i = 0; i < clip.size(); ++i) clip[i] = static_cast<std::int16_t>(i % 20000 + 1);
    const auto track = mix_narration_track({{30, clip, 22050}}, 90, 30);
    ASSERT_EQ(track.size(), 66150u);
    EXPECT_EQ(track[22049], 0);
    EXPECT_EQ(track[22050], 1);
    EXPECT_EQ(track[66149], 44099 % 20000 + 1);
}

TEST(NarrationTrack, ResamplingAndSaturation) {
    // A 44100 Hz clip after a 22050 Hz one takes every second sample.
    const auto resampled = mix_narration_track({{0, {5}, 22050}, {30, ramp(8, 10), 44100}}, 60, 30);
    // The first clip sets the track's rate: 60 frames at 30 fps are 2 s, or 44100 samples at 22050
    // Hz. Frame 30 is therefore sample 22050, and the eight samples of the second clip shrink to
    // four before silence returns.
    ASSERT_EQ(resampled.size(), 44100u);
    EXPECT_EQ(std::vector<std::int16_t>(resampled.begin() + 22050, resampled.begin() + 22055),
              (std::vector<std::int16_t>{10, 30, 50, 70, 0}));
    // Overlaps add up and saturate.
    const auto loud = mix_narration_track({{0, {30000, -30000}, 100}, {0, {10000, -10000}, 100}}, 1, 1);
    // The sums are 40000 and -40000, outside 16 bits. Wrapping instead of saturating would flip
    // their sign and be heard as a loud click.
    EXPECT_EQ(loud[0], 32767);
    EXPECT_EQ(loud[1], -32768);
    EXPECT_TRUE(mix_narration_track({}, 90, 30).empty());
    // An fps of 0 counts as 1.
    EXPECT_EQ(mix_narration_track({{0, {1}, 10}}, 2, 0).size(), 20u);
}

TEST(NarrationTrack, WavFileAndNames) {
    const auto folder = make_scratch_folder("track-wav");
    // The star unwraps the success, and the optional inside is empty: having no clips is not an
    // error, it just leaves no file to name.
    EXPECT_FALSE(*write_narration_track({}, 30, 30, folder / "v.mp4"));
    // One frame at 4000 fps lasts 1/4000 s, which is exactly two samples at 8000 Hz, so the file
    // holds the clip with no padding.
    const auto written = write_narration_track({{0, {1, -2}, 8000}}, 1, 4000, folder / "clip.final.mp4");
    ASSERT_TRUE(written && *written);
    EXPECT_EQ(**written, folder / "clip.final.narration.wav");
    const std::string bytes = read_file(**written);
    // The length of 44 is given because the text holds zero bytes that would end a C string. The
    // sizes follow from two 16-bit mono samples: 4 data bytes, 36 + 4 = 40 (0x28) in the RIFF
    // size, and 8000 x 2 = 16000 bytes a second.
    const std::string header("RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x10\0data\x04\0\0\0",
                             44);
    EXPECT_EQ(bytes.substr(0, 44), header);
    // Samples are little-endian two's complement, so -2 (0xfffe) is stored as fe ff.
    EXPECT_EQ(bytes.substr(44), std::string("\x01\0\xfe\xff", 4));
    // The last extension alone is replaced, so "clip.final" keeps its inner dot. A path without a
    // file name falls back to "video".
    EXPECT_EQ(mux_output_path("a/clip.final.mp4"), std::filesystem::path("a/clip.final.mux.mp4"));
    EXPECT_EQ(mux_output_path("a/lesson"), std::filesystem::path("a/lesson.mux.mp4"));
    EXPECT_EQ(narration_track_path("a/"), std::filesystem::path("a/video.narration.wav"));
    // The missing folder is not created; the error names the WAV's path, not the video's.
    const auto failed = write_narration_track({{0, {1}, 8000}}, 1, 1, folder / "missing" / "x.mp4");
    EXPECT_TRUE(failed.error().starts_with("could not write " + (folder / "missing" / "x.narration.wav").string()))
        << failed.error();
}

TEST(Loudnorm, MeasurementReading) {
    // The earlier object and the text around the last one must be skipped, since ffmpeg prints
    // other lines on the same stream. Numbers arrive as strings, perhaps padded with blanks, and
    // as plain numbers.
    const auto object = last_json_object("junk {\"a\": 1}\n[Parsed_loudnorm] {\n \"input_i\" : \"-23.54\",\n"
                                         " \"input_lra\" : \" 7.30 \", \"n\": 2, \"bad\": \"x\" }\ntail");
    ASSERT_TRUE(object);
    EXPECT_EQ(json_number_field(*object, "input_i"), -23.54);
    EXPECT_EQ(json_number_field(*object, "input_lra"), 7.3);
    EXPECT_EQ(json_number_field(*object, "n"), 2.0);
    EXPECT_FALSE(json_number_field(*object, "bad"));
    EXPECT_FALSE(json_number_field(*object, "none"));
    EXPECT_FALSE(last_json_object("no braces"));
    // A broken last object gives nothing; the reader does not fall back to the valid one before
    // it.
    EXPECT_FALSE(last_json_object("{\"a\": 1} { broken }"));
    EXPECT_FALSE(last_json_object("{ open"));
}

TEST(Loudnorm, FilterTexts) {
    EXPECT_EQ(shortest_float(-16.0f), "-16");
    EXPECT_EQ(shortest_float(-14.5f), "-14.5");
    EXPECT_EQ(mux_audio_filter(-16, std::nullopt), "aresample=48000");
    // The values are in the order I, TP, LRA, threshold, offset, and are printed with two
    // decimals. 0.125 is exact in binary, so it is a true tie and goes to the even digit, 0.12.
    EXPECT_EQ(mux_audio_filter(-14, std::vector<double>{-23.456, -4.0, 7.3, -33.9, 0.125}),
              "loudnorm=I=-14:TP=-1.5:LRA=11:measured_I=-23.46:measured_TP=-4.00:measured_LRA=7.30:"
              "measured_thresh=-33.90:offset=0.12:linear=true,aresample=48000");
}

// A stand-in ffmpeg: logs its arguments one run a line, prints `stderr_text`
// on standard error and, for a mux, writes its output file (the last argument).
std::filesystem::path fake_ffmpeg(const std::filesystem::path& folder, const std::string& stderr_text) {
    // The text goes through a file, so its quotes and line breaks need no escaping inside the
    // script.
    write_file(folder / "stderr.txt", stderr_text);
    const auto program = folder / "ffmpeg.sh";
    // A first argument of -y marks a mux; measuring runs start with -hide_banner and write no
    // file. Taking the last argument with ${@: -1} is bash syntax, which a plain sh may not know.
    write_file(program, "#!/bin/bash\necho \"$*\" >>\"" + (folder / "runs").string() + "\"\ncat \"" +
                            (folder / "stderr.txt").string() +
                            "\" >&2\ncase \"$1\" in -y) echo muxed >\"${@: -1}\";; esac\n");
    ::chmod(program.c_str(), 0755);
    return program;
}

std::vector<std::string> runs(const std::filesystem::path& folder) {
    std::vector<std::string> lines;
    std::string text = read_file(folder / "runs");
    // Relies on the newline that echo puts after each run; the search continues just past it.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

TEST(MuxNarration, LoudnessOffMuxesOnceAndReplacesTheVideo) {
    const auto folder = make_scratch_folder("mux-off");
    write_file(folder / "v.mp4", "video");
    const auto ffmpeg = fake_ffmpeg(folder, "");
    const auto result = mux_narration(ffmpeg.string(), folder / "v.mp4", folder / "v.narration.wav", false, -16);
    ASSERT_TRUE(result) << result.error();
    // With loudness off nothing is measured, so the mux succeeds without a loudness value.
    EXPECT_FALSE(*result);
    const auto lines = runs(folder);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(" -af aresample=48000 -c:a aac -b:a 160k -ar 48000 -ac 2 -shortest "), std::string::npos);
    // The script wrote this text to the mux output, so finding it under the video's own name shows
    // that the output was moved over the video.
    EXPECT_EQ(read_file(folder / "v.mp4"), "muxed\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "v.mux.mp4"));
}

TEST(MuxNarration, TwoPassesAndTheFinalMeasurement) {
    const auto folder = make_scratch_folder("mux-on");
    write_file(folder / "v.mp4", "video");
    // Each run prints this same measurement, so the one read from the track and the one read from
    // the finished video are both -25.10, whatever the target is.
    const auto ffmpeg = fake_ffmpeg(folder, "{\"input_i\": \"-25.10\", \"input_tp\": \"-6.2\", \"input_lra\": \" 7.30 \","
                                            " \"input_thresh\": \"-35.5\", \"target_offset\": \"0.4\"}\n");
    const auto result = mux_narration(ffmpeg.string(), folder / "v.mp4", folder / "t.wav", true, -14);
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(*result, -25.1);
    const auto lines = runs(folder);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "-hide_banner -nostats -i " + (folder / "t.wav").string() +
                            " -af loudnorm=I=-14:TP=-1.5:LRA=11:print_format=json -f null -");
    EXPECT_NE(lines[1].find("-af loudnorm=I=-14:TP=-1.5:LRA=11:measured_I=-25.10:measured_TP=-6.20:measured_LRA=7.30:"
                            "measured_thresh=-35.50:offset=0.40:linear=true,aresample=48000 "),
              std::string::npos)
        << lines[1];
    // The closing measurement reads the replaced video, with -vn to leave the pictures out. It
    // uses I=-16 although the mux aimed at -14; input_i describes the input, so the target does
    // not affect it.
    EXPECT_EQ(lines[2], "-hide_banner -nostats -i " + (folder / "v.mp4").string() +
                            " -vn -af loudnorm=I=-16:TP=-1.5:LRA=11:print_format=json -f null -");
}

TEST(MuxNarration, SilentTrackIsOnlyResampled) {
    // loudnorm measures silence as -inf and refuses it as a measurement.
    const auto folder = make_scratch_folder("mux-silent");
    write_file(folder / "v.mp4", "video");
    const auto ffmpeg = fake_ffmpeg(folder, "{\"input_i\": \"-inf\", \"input_tp\": \"-inf\", \"input_lra\": \"0.00\","
                                            " \"input_thresh\": \"-70.00\", \"target_offset\": \"inf\"}\n");
    const auto result = mux_narration(ffmpeg.string(), folder / "v.mp4", folder / "t.wav", true, -16);
    ASSERT_TRUE(result) << result.error();
    // Two runs, the measurement and the mux: without a usable first measurement there is no
    // loudness to report, and the final measuring run is left out.
    EXPECT_FALSE(*result);
    const auto lines = runs(folder);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("-af aresample=48000 "), std::string::npos) << lines[1];
}

TEST(MuxNarration, Failures) {
    const auto folder = make_scratch_folder("mux-fail");
    write_file(folder / "v.mp4", "video");
    // Both cases stop at the measuring run. The second has a good input_i, so the error must name
    // the first field that cannot be read.
    const std::pair<std::string, std::string> cases[] = {
        {"no json here\n", "loudnorm gave no measurement"},
        {"{\"input_i\": \"-20\", \"input_tp\": \"x\"}", "loudnorm gave no input_tp"},
    };
    for (const auto& [text, error] : cases) {
        const auto ffmpeg = fake_ffmpeg(folder, text);
        EXPECT_EQ(mux_narration(ffmpeg.string(), folder / "v.mp4", folder / "t.wav", true, -16).error(), error);
    }
    write_file(folder / "fail.sh", "#!/bin/sh\necho 'line one' >&2\necho '  Invalid data  ' >&2\nexit 1\n");
    ::chmod((folder / "fail.sh").c_str(), 0755);
    // The message takes the last line of standard error, trimmed, because ffmpeg prints its reason
    // for giving up at the end.
    EXPECT_EQ(mux_narration((folder / "fail.sh").string(), folder / "v.mp4", folder / "t.wav", false, -16).error(),
              "ffmpeg failed (exit code: 1): Invalid data");
    // The failed runs must leave the video as it was; it may be replaced after a successful mux
    // and not before.
    EXPECT_EQ(read_file(folder / "v.mp4"), "video");
    EXPECT_TRUE(mux_narration((folder / "none").string(), folder / "v.mp4", folder / "t.wav", false, -16)
                    .error()
                    .starts_with("could not start ffmpeg: "));
}

}  // namespace
