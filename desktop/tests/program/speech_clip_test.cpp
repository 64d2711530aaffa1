// Tests of speaking a text: pronunciations, the speech cache and program
// failures through stand-in speech programs, and a narration's frames,
// cues and result in a recording.
#include "narrate/speech_clip.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>

#include "qo/json/json_writer.h"
#include "record/video_recording.h"
#include "test_folder.h"

namespace {

using namespace qorvel;
using qorvel_test::make_scratch_folder;
using qorvel_test::read_file;
using qorvel_test::write_file;

// A term is replaced where it stands as a word of its own. A number directly before it still
// allows that and gets a space put in, so 5mV and 5 mV both become "5 millivolts", while a letter
// on either side or a digit after it (mVx, xmV, mV2) leaves the text alone.
TEST(SpeechText, Pronunciations) {
    const std::vector<Pronunciation> list{{"mV", "millivolts"}, {"kb", "kilobases"}, {"Ω", "ohms"}};
    const std::pair<const char*, const char*> cases[] = {
        {"5mV", "5 millivolts"}, {"5 mV", "5 millivolts"}, {"mVx", "mVx"},
        {"xmV", "xmV"},          {"(mV)", "(millivolts)"}, {"3kb and 4 kb.", "3 kilobases and 4 kilobases."},
        {"10Ω", "10 ohms"},      {"mV2", "mV2"},           {"", ""},
    };
    for (const auto& [text, spoken] : cases) EXPECT_EQ(apply_pronunciations(list, text), spoken) << text;
    EXPECT_EQ(apply_pronunciations({}, "5mV"), "5mV");
}

// A 16-bit mono WAV of `count` samples, all loud (nothing is trimmed).
std::string loud_wav(std::uint32_t rate, std::uint32_t count) {
    std::string b = "RIFF";
    const auto put = [&b](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    // The RIFF size counts what follows the field: 4 bytes of WAVE, 8 + 16 of the fmt chunk and 8
    // of the data header make 36, then two bytes a sample. For 33075 samples that is 66186.
    put(36 + count * 2, 4);
    b += "WAVEfmt ";
    put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
    b += "data";
    put(count * 2, 4);
    // 0xfc18 is -1000 as a 16-bit sample, so the clip swings between -1000 and 1000 from its first
    // sample to its last. A quiet edge could be trimmed and throw off the sample counts and times
    // expected below.
    for (std::uint32_t i = 0; i < count; ++i) put(i % 2 ? 1000 : 0xfc18, 2);
    return b;
}

// A stand-in speech program: reads its input into input.txt, counts its
// runs, then runs the given body with the WAV path as $1.
std::filesystem::path speaker(const std::filesystem::path& folder, const std::string& body) {
    // The failure test passes numbered subfolders that nothing has made yet.
    std::filesystem::create_directories(folder);
    const auto program = folder / "speak.sh";
    write_file(program, "#!/bin/sh\n" + body + "\n");
    ::chmod(program.c_str(), 0755);
    return program;
}

NarrationSettings settings_for(const std::filesystem::path& folder, const std::filesystem::path& program) {
    NarrationSettings settings;
    settings.command = std::vector<std::string>{program.string(), "{wav}"};
    settings.cache_dir = folder / "cache";
    return settings;
}

TEST(SpeechClip, CacheRunsTheProgramOncePerKey) {
    const auto folder = make_scratch_folder("speech-cache");
    write_file(folder / "clip.wav", loud_wav(22050, 33075));
    // The input is written with > and holds the last text alone, while runs grows by a line with
    // >>, so its content tells how often the program really ran.
    const auto program = speaker(folder, "cat >\"" + (folder / "input.txt").string() + "\"; echo run >>\"" +
                                             (folder / "runs").string() + "\"; cp \"" +
                                             (folder / "clip.wav").string() + "\" \"$1\"");
    NarrationSettings settings = settings_for(folder, program);
    settings.pronunciations = {{"GC", "G C"}};
    const auto first = make_speech_clip(settings, "GC content");
    ASSERT_TRUE(first) << first.error();
    EXPECT_EQ(first->rate, 22050u);
    EXPECT_EQ(first->samples.size(), 33075u);
    EXPECT_EQ(read_file(folder / "input.txt"), "G C content\n");
    ASSERT_TRUE(make_speech_clip(settings, "GC content"));
    EXPECT_EQ(read_file(folder / "runs"), "run\n");
    // A pronunciation that applies changes the key; one that does not keeps it.
    settings.pronunciations = {{"GC", "guanine cytosine"}, {"AT", "A T"}};
    ASSERT_TRUE(make_speech_clip(settings, "GC content"));
    // The spoken text is "G C content" once more, as in the first call. AT does not occur in it,
    // so the first cached clip serves and the count stays at two.
    settings.pronunciations = {{"GC", "G C"}, {"AT", "A T"}};
    ASSERT_TRUE(make_speech_clip(settings, "GC content"));
    EXPECT_EQ(read_file(folder / "runs"), "run\nrun\n");
    int wavs = 0;
    // Two different spoken texts leave two files, each named by its 16-digit key. The checks on
    // extension and name length would also catch a temporary file left behind in the cache.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "cache")) {
        EXPECT_EQ(entry.path().extension(), ".wav");
        EXPECT_EQ(entry.path().stem().string().size(), 16u);
        ++wavs;
    }
    EXPECT_EQ(wavs, 2);
}

TEST(SpeechClip, ProgramFailures) {
    const auto folder = make_scratch_folder("speech-fail");
    write_file(folder / "bad.wav", "RIFX....WAVEjunk");
    // Exit code 0 is still a failure when no WAV was written. The message ends with the last line
    // of the error output, its outer spaces trimmed and a byte that is not UTF-8 turned into
    // U+FFFD, or with nothing when the program was silent.
    const std::pair<std::string, std::string> cases[] = {
        {"cat >/dev/null; echo 'first' >&2; echo ' no voice here ' >&2; exit 0",
         "the text-to-speech program failed (exit code: 0): no voice here"},
        {"cat >/dev/null; exit 3", "the text-to-speech program failed (exit code: 3): "},
        {"cat >/dev/null; printf 'bad \\377 byte\\n' >&2; exit 1",
         "the text-to-speech program failed (exit code: 1): bad \xEF\xBF\xBD byte"},
        {"cat >/dev/null; kill -9 $$", "the text-to-speech program failed (signal: 9 (SIGKILL)): "},
        {"cat >/dev/null; cp \"" + (folder / "bad.wav").string() + "\" \"$1\"", ": not a WAV file"},
    };
    int n = 0;
    for (const auto& [body, error] : cases) {
        const auto sub = folder / std::to_string(n++);
        const auto made = make_speech_clip(settings_for(sub, speaker(sub, body)), "hello");
        ASSERT_FALSE(made) << body;
        EXPECT_TRUE(made.error().ends_with(error)) << made.error();
    }

    NarrationSettings missing;
    missing.command = std::vector<std::string>{(folder / "no-such-program").string()};
    missing.cache_dir = folder / "c";
    EXPECT_TRUE(make_speech_clip(missing, "hi").error().starts_with("could not start the text-to-speech program " +
                                                                     (folder / "no-such-program").string() + ": "));
}

TEST(SpeechClip, ProgramThatTakesNoInputIsStillWaitedFor) {
    // As in an automation run, a closed pipe is an error, not a signal.
    const auto previous = ::signal(SIGPIPE, SIG_IGN);
    const auto folder = make_scratch_folder("speech-stdin");
    // Closes its input at once and leaves a mark once it has ended; the text
    // is larger than a pipe holds, so writing it fails.
    const auto mark = folder / "ended";
    // The mark is made 0.3 s after the input closes, which leaves the write time to fail first. A
    // call that returned on the failed write without waiting would find no mark.
    const auto program = speaker(folder, "exec 0<&-; sleep 0.3; touch \"" + mark.string() + "\"");
    const auto made = make_speech_clip(settings_for(folder, program), std::string(1 << 20, 'a'));
    ASSERT_FALSE(made);
    EXPECT_TRUE(made.error().starts_with("the text-to-speech program did not take the text: ")) << made.error();
    EXPECT_TRUE(std::filesystem::exists(mark)) << "returned before the program ended";
    ::signal(SIGPIPE, previous);
}

RgbaPicture grey(std::uint32_t w, std::uint32_t h) {
    return RgbaPicture{std::vector<std::uint8_t>(std::size_t{w} * h * 4, 128), w, h};
}

std::unique_ptr<VideoRecording> nowhere_recording() {
    RecordingRequest request;
    request.fps = 30;
    auto started = VideoRecording::start(request, grey(32, 18), std::nullopt);
    EXPECT_TRUE(started);
    return std::move(*started);
}

TEST(SpeakText, SilentNarrationTimings) {
    auto recording = nowhere_recording();
    recording->narration.unavailable = "no voice";
    // The narration lasts d + 0.45 s and its cue d + 0.3 s, counted at 30 frames a second. For d =
    // 1.2 that is 1.65 s or 49.5 frames, rounded up to 50, and 1.5 s or 45 frames; for d = 0.8 it
    // is 37.5, so 38, and 33.
    const std::tuple<const char*, std::uint64_t, std::uint64_t, const char*> cases[] = {
        {"three short words", 50, 45, "1.65"},  // d = 1.2
        {"one", 38, 33, "1.25"},                // d = 0.8
    };
    for (const auto& [text, length, cue, seconds] : cases) {
        const std::uint64_t first = recording->frames_written;
        const auto said = recording->speak_text(std::string("  ") + text + " ", std::nullopt, true);
        ASSERT_TRUE(said) << said.error();
        EXPECT_EQ(qo::json::to_text(**said),
                  std::string("{\"seconds\":") + seconds +
                      ",\"spoken\":false,\"note\":\"no voice: the video stays silent here; the text goes into the "
                      "subtitles and the narration script\"}");
        EXPECT_EQ(recording->narration_end, first + length) << text;
        // With true as the last argument the call writes frames up to the narration's end, so the
        // next case starts with nothing queued.
        EXPECT_EQ(recording->frames_written, first + length) << "waited for the speech";
        EXPECT_EQ(recording->spoken_cues.back().end, first + cue);
        EXPECT_EQ(recording->spoken_cues.back().text, text);
    }
    EXPECT_EQ(recording->silent_narrations, 2u);
    EXPECT_TRUE(recording->narration_clips.empty());
}

TEST(SpeakText, SpokenClipHoldsTheVideoAndQueuesBehindTheLastNarration) {
    const auto folder = make_scratch_folder("speak-text");
    write_file(folder / "clip.wav", loud_wav(22050, 33075));  // 1.5 s
    const auto program = speaker(folder, "cat >/dev/null; cp \"" + (folder / "clip.wav").string() + "\" \"$1\"");
    auto recording = nowhere_recording();
    recording->narration = settings_for(folder, program);
    ASSERT_TRUE(recording->hold_frames(0.1f));
    const std::uint64_t f = recording->frames_written;
    const auto said = recording->speak_text("First text.", std::nullopt, false);
    ASSERT_TRUE(said) << said.error();
    // 1.5 s of clip and 0.45 s after it give 1.95 s, which is 58.5 frames and rounds to 59; the
    // cue ends at 1.8 s, frame 54.
    EXPECT_EQ(qo::json::to_text(**said), "{\"seconds\":1.95,\"spoken\":true}");
    EXPECT_EQ(recording->narration_end, f + 59);
    EXPECT_EQ(recording->spoken_cues.back().end, f + 54);
    EXPECT_EQ(recording->frames_written, f) << "no wait";
    ASSERT_EQ(recording->narration_clips.size(), 1u);
    EXPECT_EQ(recording->narration_clips[0].start, f);
    // The next narration starts where this one ends.
    ASSERT_TRUE(recording->speak_text("Second text.", std::nullopt, false));
    // The second call first held the picture until f + 59, where the first narration ends, and
    // then queued its own clip there without waiting for it. That clip is just as long, so it ends
    // at f + 118.
    EXPECT_EQ(recording->narration_clips[1].start, f + 59);
    EXPECT_EQ(recording->frames_written, f + 59);
    // A chapter waits for it, and so does the end of the video.
    ASSERT_TRUE(recording->mark_chapter("Next"));
    EXPECT_EQ(recording->chapter_marks().back().frame, f + 118);
    const auto report = recording->finish_video();
    ASSERT_TRUE(report);
    // mark_chapter already brought the video to f + 118, so finishing has nothing left to wait for
    // and adds no frame.
    EXPECT_EQ(qo::json::to_text(*report->find("frames")), std::to_string(f + 118));
}

}  // namespace
