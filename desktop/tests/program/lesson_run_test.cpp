// Tests of a lesson's child run against stand-in children: outcome lines,
// failing steps, stray bytes, missing video reports, exit codes, the log,
// and a whole lesson with a real short video.
#include "course/lesson_run.h"

#include <gtest/gtest.h>
#include <signal.h>

#include "qo/json/json_reader.h"
#include "qo/json/json_writer.h"
#include "record/find_ffmpeg.h"
#include "test_folder.h"

namespace {

using namespace qorvel;
using qo::json::Value;
using qorvel_test::read_file;
using qorvel_test::write_file;

// Each test hands run() a shell script; run_lesson starts it as the child, and the test then
// compares the returned value or error text with the files left in the lesson's folder. The
// request, the folder and the log path come from the fixture, so run() has to come before any look
// at log().
class LessonRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A write to a pipe whose reader has gone raises SIGPIPE, and its default action would end
        // the whole test program. Ignored, the same write just fails with an error. The old
        // handler is kept for TearDown.
        previous_ = ::signal(SIGPIPE, SIG_IGN);
        folder_ = qorvel_test::make_scratch_folder("lesson-run");
    }
    // The signal setting belongs to the process, not to the fixture, so it must be put back for
    // the tests that follow.
    void TearDown() override { ::signal(SIGPIPE, previous_); }

    // Runs the lesson "Intro" with a shell script standing in for the program.
    std::expected<Value, std::string> run(const std::string& child, const std::string& lesson = "") {
        // The script is started as "sh child.sh" followed by the program's own arguments, so
        // inside it $2 is the lesson's script file and $4 the lesson's output folder.
        write_file(folder_ / "child.sh", child);
        // The parse results are dereferenced unchecked here and below, so a test must pass valid
        // JSON.
        course_ = *qo::json::parse_json(R"({"defaults":{"theme":"dark"}})");
        // An empty lesson text selects the default lesson with a single step.
        lesson_ = *qo::json::parse_json(lesson.empty() ? R"({"id":"Intro","steps":["home"]})" : lesson);
        // The numbers 2 and 3 come back in the metadata as "lesson" and "of"; AWholeLesson checks
        // them as "2/3".
        return run_lesson(LessonRequest{course_, lesson_, 2, 3, folder_.string(), (folder_ / "out").string(), true,
                                        {"sh", (folder_ / "child.sh").string()}});
    }
    // The folder name is the slug of the id "Intro", so this path and log() fit only lessons with
    // that id.
    std::filesystem::path lesson_folder() const { return folder_ / "out" / "intro"; }
    std::string log() const { return read_file(lesson_folder() / "intro.log.jsonl"); }

    std::filesystem::path folder_;
    Value course_, lesson_;
    sighandler_t previous_ = SIG_DFL;
};

// Steps 2 and 3 both fail, and the error must name step 2. The script itself ends with exit code
// 0, so the failure can only come from the outcome lines.
TEST_F(LessonRunTest, TheFirstFailedStepIsReportedAndEverythingLogged) {
    const auto result = run(
        "echo \"$@\" > \"$4/args.txt\"\n"
        "printf '{\"step\":1,\"action\":\"home\",\"ok\":true}\\r\\n'\n"
        "echo 'not json'\n"
        "echo '{\"step\":2,\"action\":\"open x\",\"ok\":false,\"error\":\"no such model\"}'\n"
        "echo '{\"step\":3,\"action\":\"compute\",\"ok\":false,\"error\":\"later\"}'\n");
    ASSERT_FALSE(result);
    const auto log_path = (lesson_folder() / "intro.log.jsonl").string();
    EXPECT_EQ(result.error(), "lesson intro: step 2: open x (no such model); the log is " + log_path);
    // Lines after the failure are still logged, the line that is not JSON is kept as it came, and
    // the carriage return of the first line is gone.
    EXPECT_EQ(log(),
              "{\"step\":1,\"action\":\"home\",\"ok\":true}\nnot json\n"
              "{\"step\":2,\"action\":\"open x\",\"ok\":false,\"error\":\"no such model\"}\n"
              "{\"step\":3,\"action\":\"compute\",\"ok\":false,\"error\":\"later\"}\n");
    const auto script = lesson_folder() / "intro.script.json";
    EXPECT_EQ(read_file(lesson_folder() / "args.txt"),
              "--script " + script.string() + " --out " + lesson_folder().string() + " --headless\n");
    // The child's script takes the theme from the course defaults, names its video after the slug,
    // and puts the speech cache in the output folder, beside the lesson's folder and not inside
    // it.
    EXPECT_EQ(qo::json::to_text(*qo::json::parse_json(read_file(script))),
              R"({"theme":"dark","record":{"file":"intro.mp4"},"narration":{"cache":")" +
                  (folder_ / "out" / "tts-cache").string() + R"("},"steps":["home"]})");
}

TEST_F(LessonRunTest, AStrayByteDoesNotStopTheReading) {
    // After a byte that is no UTF-8, the child writes far more than a pipe holds.
    const auto result = run(
        "printf 'bad \\377 byte\\n'\n"
        "i=0; while [ $i -lt 3000 ]; do echo '{\"step\":1,\"action\":\"wait 1\",\"ok\":true,\"pad\":\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\"}'; i=$((i+1)); done\n"
        "echo '{\"step\":2,\"action\":\"about\",\"ok\":false,\"error\":\"late\"}'\n"
        "exit 0\n");
    // The 3000 lines of over 100 bytes come to more than 300,000 bytes. Had the reader given up at
    // the bad byte, the child would block on a full pipe and step 2 would never be seen.
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().find("step 2: about (late)"), std::string::npos) << result.error();
    // Octal 377 is the byte 0xFF, which the log holds as U+FFFD, the three bytes EF BF BD. The
    // rfind from position 0 tests for a prefix.
    EXPECT_EQ(log().rfind("bad \xef\xbf\xbd byte\n", 0), 0u);
}

// No step fails in these cases, so the error falls back on how the child ended. They are in turn a
// clean exit without a recording, a recording with exit code 3, a recording that lacks "frames",
// and a shell that kills itself.
TEST_F(LessonRunTest, AChildThatDoesNotFinish) {
    const struct {
        std::string child, status;
    } cases[] = {
        {"echo '{\"step\":1,\"action\":\"home\",\"ok\":true}'\n", "exit code: 0"},
        {"echo '{\"step\":1,\"ok\":true,\"recording\":{\"frames\":3}}'\nexit 3\n", "exit code: 3"},
        {"echo '{\"step\":1,\"ok\":true,\"recording\":{\"seconds\":1}}'\n", "exit code: 0"},
        {"kill -9 $$\n", "signal: 9 (SIGKILL)"},
    };
    for (const auto& c : cases) {
        const auto result = run(c.child);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error(), "lesson intro: the script did not finish (" + c.status + "); the log is " +
                                      (lesson_folder() / "intro.log.jsonl").string());
    }
}

TEST_F(LessonRunTest, FailuresBeforeTheChild) {
    // The id must be text; the number 7 counts as no id.
    EXPECT_EQ(run("", R"({"id":7,"steps":[]})").error(), "a lesson has no \"id\"");
    // Only the start is compared, because the rest of the message depends on the path and the
    // system's error text.
    EXPECT_EQ(run("", R"({"id":"Intro","script":"missing.json"})").error().rfind("lesson intro: could not read ", 0), 0u);
    // The log cannot be made: the child is never started.
    std::filesystem::create_directories(lesson_folder() / "intro.log.jsonl");
    const auto result = run("touch \"$4/started\"\n");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().rfind("could not write " + (lesson_folder() / "intro.log.jsonl").string() + ": ", 0), 0u);
    // The lesson folder does exist, made along with the directory that blocks the log, so a
    // started child could have left this marker.
    EXPECT_FALSE(std::filesystem::exists(lesson_folder() / "started"));
}

TEST_F(LessonRunTest, AWholeLesson) {
    const auto ffmpeg = find_ffmpeg();
    if (!ffmpeg) GTEST_SKIP() << "no ffmpeg";
    const auto result = run(
        "'" + *ffmpeg + "' -y -loglevel error -f lavfi -i testsrc=size=320x180:rate=30 -frames:v 45 -pix_fmt yuv420p "
        "\"$4/intro.mp4\" </dev/null || exit 9\n"
        "printf '0:00 Start\\n' > \"$4/intro.chapters.txt\"\n"
        "echo '{\"step\":1,\"action\":\"record stop\",\"ok\":true,\"recording\":{\"frames\":45,\"fps\":30,"
        "\"seconds\":1.5,\"digest\":\"d1\",\"chapters\":{\"list\":[],\"youtube_ok\":true,\"problems\":[]}}}'\n",
        R"({"id":"Intro","title":"Fitting Km","steps":["home"]})");
    ASSERT_TRUE(result) << result.error();
    const Value& summary = *result;
    EXPECT_EQ(summary.find("title")->as_string(), "Fitting Km");
    EXPECT_EQ(summary.find("seconds")->number_text(), "1.5");
    // The path is relative to the output folder, not to the lesson's own folder.
    EXPECT_EQ(summary.find("metadata")->as_string(), "intro/intro.metadata.json");
    EXPECT_EQ(summary.find("digest")->as_string(), "d1");
    const auto meta = qo::json::parse_json(read_file(lesson_folder() / "intro.metadata.json"));
    ASSERT_TRUE(meta);
    // The lesson has no description, so only line breaks come before the heading. The reported
    // chapter list is empty, so "0:00 Start" must come from the chapters file the child wrote.
    EXPECT_EQ(meta->find("description")->as_string(), "\n\nChapters\n0:00 Start");
    EXPECT_EQ(qo::json::to_text(*meta->find("lesson")) + "/" + qo::json::to_text(*meta->find("of")), "2/3");
    for (const char* key : {"video", "thumbnail", "contact_sheet", "script", "log", "chapters"})
        EXPECT_TRUE(meta->find("files")->find(key)->is_string()) << key;
    // The child wrote no subtitles; the key is still present, with null as its value.
    EXPECT_TRUE(meta->find("files")->find("subtitles_srt")->is_null());
    EXPECT_GT(std::stoi(meta->find("thumbnail_bytes")->number_text()), 1000);
}

}  // namespace
