// Tests of the files beside a video: which are written, their report
// entries, the chapter checks and the narration script.
#include "record/video_side_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "qo/json/json_writer.h"
#include "record/chapter_list.h"
#include "test_folder.h"

namespace {

using namespace qorvel;
using qo::json::Value;
using qorvel_test::make_scratch_folder;
using qorvel_test::read_file;

// Checks the files written beside a video. Sources with cues and chapter marks in frames go into
// one writer, which turns frames into seconds, writes subtitles, chapters and the narration script
// next to the video, and adds an entry to the report for what it wrote. The tests read back both
// the files and the report. The helper here makes a cue whose spoken words equal its shown text
// unless others are given.
SpokenCue spoken(std::uint64_t start, std::uint64_t end, std::string text, std::string said = "") {
    return SpokenCue{CaptionCue{start, end, text}, said.empty() ? text : said};
}

TEST(VideoSideFiles, SideFilePaths) {
    // The new ending replaces the last extension only. A name such as ".mp4" has none and keeps
    // its dot, and a path without a file name gets "video".
    EXPECT_EQ(side_file_path("lessons/intro.mp4", "srt"), std::filesystem::path("lessons/intro.srt"));
    EXPECT_EQ(side_file_path("a.b.mp4", "chapters.txt"), std::filesystem::path("a.b.chapters.txt"));
    EXPECT_EQ(side_file_path(".mp4", "vtt"), std::filesystem::path(".mp4.vtt"));
    EXPECT_EQ(side_file_path("out/", "srt"), std::filesystem::path("out/video.srt"));
}

TEST(VideoSideFiles, ChapterChecks) {
    struct Case {
        std::vector<Chapter> chapters;
        double seconds;
        std::vector<std::string> problems;
    };
    // The last chapter runs to the end of the video: 39.5 - 30 = 9.5 s is too short, while 45 - 30
    // is enough. A start at 0.9 passes because it is shown as 0:00.
    const Case cases[] = {
        {{{1.0, "Only"}}, 5, {"the first chapter starts at 0:01, not 0:00", "1 chapters; YouTube shows chapters from three",
                              "\"Only\" is shorter than 10 s"}},
        {{{0, "A"}, {15, "B"}, {30, "C"}}, 45, {}},
        {{{0, "A"}, {15, "B"}, {30, "C"}}, 39.5, {"\"C\" is shorter than 10 s"}},
        {{{0.9, "A"}, {15, "B"}, {30, "C"}}, 45, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(chapter_list(c.chapters, c.seconds).problems, c.problems);
    // Problems do not hold back the text: two chapters are too few, but the list is still made,
    // with whole seconds.
    EXPECT_EQ(chapter_list({{0.9, "Start"}, {754.2, "Later"}}, 800).text, "0:00 Start\n12:34 Later\n");
}

TEST(VideoSideFiles, NarrationGivesAllFourFilesAndTheirEntries) {
    const auto folder = make_scratch_folder("side-files");
    SideFileSource source;
    source.fps = 30;
    source.frames_written = 150;
    // At 30 frames a second, 45, 90 and 120 are 1.5, 3 and 4 seconds. The second cue is spoken
    // differently from how it is written, which gives it the extra line in the script.
    source.spoken_cues = {spoken(45, 90, "Km is 2 mM."), spoken(90, 120, "Vmax rises.", "V max rises.")};
    // Captions are used only when there is no narration, so this text must not turn up in the
    // subtitles.
    source.caption_cues = {CaptionCue{0, 30, "ignored caption"}};
    source.chapter_marks = {{30, "Start"}};
    source.narration_clips = 2;
    source.voice_name = "en-us";
    Value report = Value::object();
    // An entry made beforehand must stay, with the new ones after it.
    report.set("frames", Value::integer(150));
    ASSERT_TRUE(write_video_side_files(source, folder / "intro.mp4", report));
    EXPECT_EQ(read_file(folder / "intro.srt"),
              "1\n00:00:01,500 --> 00:00:03,000\nKm is 2 mM.\n\n2\n00:00:03,000 --> 00:00:04,000\nVmax rises.\n\n");
    EXPECT_EQ(read_file(folder / "intro.chapters.txt"), "0:01 Start\n");
    // The script shows whole seconds, so 1.5 becomes 0:01, while the subtitles keep milliseconds.
    EXPECT_EQ(read_file(folder / "intro.narration.txt"),
              "[0:01 - 0:03] Km is 2 mM.\n[0:03 - 0:04] Vmax rises.\n    spoken: V max rises.\n");
    const std::string f = (folder / "intro").string();
    // The chapter starts at 1 s in a video of 150 / 30 = 5 s, so it breaks all three chapter
    // rules, and "youtube_ok" is false. The file is written all the same. The paths are pasted in
    // unescaped, so the folder's name must need no JSON escapes.
    EXPECT_EQ(qo::json::to_text(report),
              "{\"frames\":150,\"subtitles\":{\"srt\":\"" + f + ".srt\",\"vtt\":\"" + f +
                  ".vtt\",\"cues\":2,\"from\":\"narration\"},\"chapters\":{\"file\":\"" + f +
                  ".chapters.txt\",\"list\":[{\"seconds\":1.0,\"time\":\"0:01\",\"title\":\"Start\"}],"
                  "\"youtube_ok\":false,\"problems\":[\"the first chapter starts at 0:01, not 0:00\",\"1 chapters; "
                  "YouTube shows chapters from three\",\"\\\"Start\\\" is shorter than 10 s\"]},\"narration\":{\"texts\":2,"
                  "\"script\":\"" + f + ".narration.txt\",\"spoken\":2,\"voice\":\"en-us\"}}");
}

TEST(VideoSideFiles, SourcesAndSilentNarration) {
    const auto folder = make_scratch_folder("side-sources");
    // Captions only: subtitles from them, no narration entry; a zero rate counts as one.
    SideFileSource captions;
    // A rate of zero would otherwise divide by zero; counted as one, frame 2 is at 2 seconds.
    captions.fps = 0;
    captions.caption_cues = {CaptionCue{0, 2, "First"}, CaptionCue{2, 3, "Second"}};
    Value report = Value::object();
    ASSERT_TRUE(write_video_side_files(captions, folder / "c.mp4", report));
    EXPECT_EQ(qo::json::to_text(*report.find("subtitles")->find("cues")), "2");
    EXPECT_EQ(report.find("subtitles")->find("from")->as_string(), "captions");
    EXPECT_EQ(report.find("narration"), nullptr);
    EXPECT_NE(read_file(folder / "c.srt").find("00:00:02,000 --> 00:00:03,000\nSecond"), std::string::npos);

    // Narrations with empty texts: no subtitles even with captions, the script still written.
    SideFileSource empty;
    // Having narration cues decides the source, not whether they hold text. That is why the
    // caption below is not used in their place.
    empty.spoken_cues = {spoken(0, 10, "")};
    empty.caption_cues = {CaptionCue{0, 2, "Caption"}};
    // The report is started afresh for each source, or entries of the last one would hide missing
    // ones.
    report = Value::object();
    ASSERT_TRUE(write_video_side_files(empty, folder / "e.mp4", report));
    EXPECT_EQ(report.find("subtitles"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder / "e.srt"));
    EXPECT_TRUE(std::filesystem::exists(folder / "e.narration.txt"));

    // Five silent narrations.
    SideFileSource silent;
    for (int i = 0; i < 5; ++i) silent.spoken_cues.push_back(spoken(i * 30, i * 30 + 30, "Text " + std::to_string(i)));
    silent.silent_narrations = 5;
    silent.voice_name = "en-us";
    silent.unavailable = "espeak-ng was not found";
    report = Value::object();
    ASSERT_TRUE(write_video_side_files(silent, folder / "s.mp4", report));
    const Value& n = *report.find("narration");
    // The two numbers are joined as text: 5 texts and 0 spoken, not fifty.
    EXPECT_EQ(qo::json::to_text(*n.find("texts")) + qo::json::to_text(*n.find("spoken")), "50");
    // A voice is named in the source, but nothing was spoken with it, so the report gives null.
    EXPECT_TRUE(n.find("voice")->is_null());
    EXPECT_EQ(n.find("note")->as_string(),
              "espeak-ng was not found: 5 of 5 texts were not spoken (their time is estimated from the words); the "
              "subtitles and the narration script are written");
    EXPECT_EQ(report.find("subtitles")->find("cues")->number_text(), "5");

    // Nothing to write: no files, no entries.
    report = Value::object();
    ASSERT_TRUE(write_video_side_files(SideFileSource{}, folder / "n.mp4", report));
    EXPECT_EQ(report.size(), 0u);
}

TEST(VideoSideFiles, AFailedWriteStopsAndNamesItsFile) {
    const auto folder = make_scratch_folder("side-fail");
    // A folder with the file's name makes opening it for writing fail, whatever rights the test
    // runs with.
    std::filesystem::create_directory(folder / "v.vtt");
    SideFileSource source;
    source.spoken_cues = {spoken(0, 30, "Hello")};
    source.chapter_marks = {{0, "Start"}};
    Value report = Value::object();
    const auto written = write_video_side_files(source, folder / "v.mp4", report);
    ASSERT_FALSE(written);
    // Only the start of the message is compared, because the reason after the colon comes from the
    // system.
    EXPECT_EQ(written.error().rfind("could not write " + (folder / "v.vtt").string() + ": ", 0), 0u) << written.error();
    // These checks fix the order of writing: SubRip, WebVTT, then chapters and script. What was
    // written before the failure stays, and nothing after it is tried.
    EXPECT_TRUE(std::filesystem::exists(folder / "v.srt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "v.chapters.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "v.narration.txt"));
}

}  // namespace
