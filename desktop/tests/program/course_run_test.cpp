// Tests of a course run with a stand-in child: lesson lines, "--only",
// shared names, "course.json" and its failures, exit codes.
#include "course/course_run.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "qo/json/json_reader.h"
#include "qo/json/json_writer.h"
#include "test_folder.h"

namespace {

using namespace qorvel;
using qorvel_test::read_file;
using qorvel_test::write_file;

// run_course is called in this process on a scratch folder, with a small shell script as the child
// that plays a lesson. The script reports its first step as failed, so a lesson that gets as far
// as the child ends in a known error. The run helper writes the course file, captures both output
// streams around the call and returns them with the exit code. The codes seen are 0 when nothing
// failed, 1 when a lesson or the summary failed, and 2 when the course could not be started.
class CourseRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // At its default, SIGPIPE would end this whole test program if something were written to a
        // child that has already gone.
        previous_ = ::signal(SIGPIPE, SIG_IGN);
        folder_ = qorvel_test::make_scratch_folder("course-run");
        // Every lesson's child fails its first step, naming its own script.
        write_file(folder_ / "child.sh",
                   "echo \"{\\\"step\\\":1,\\\"action\\\":\\\"$2\\\",\\\"ok\\\":false,\\\"error\\\":\\\"stand-in\\\"}\"\n");
    }
    void TearDown() override { ::signal(SIGPIPE, previous_); }

    struct Run {
        int code;
        std::string out, err;
    };
    // An empty out stands for the folder "out" in the scratch folder. Calls within one test share
    // that folder, so files of an earlier run are still there in the next.
    Run run(const std::string& course, std::vector<std::string> only = {}, std::string out = "") {
        write_file(folder_ / "course.json", course);
        // The last field is the child's command. It names sh and the script, so the file needs no
        // execute permission.
        CourseOptions options{(folder_ / "course.json").string(), out.empty() ? (folder_ / "out").string() : out,
                              false, std::move(only), {"sh", (folder_ / "child.sh").string()}};
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = run_course(options);
        // Fetching the text also ends the capture. gtest allows one capture of a stream at a time,
        // so both must be fetched before the next run.
        std::string o = testing::internal::GetCapturedStdout();
        return {code, o, testing::internal::GetCapturedStderr()};
    }

    std::filesystem::path folder_;
    sighandler_t previous_ = SIG_DFL;
};

TEST_F(CourseRunTest, AnEmptyCourse) {
    const auto r = run(R"({"course":"K","lessons":[]})");
    EXPECT_EQ(r.code, 0);
    // Standard output gets the compact summary line, and a course without lessons is a success
    // with a total of 0.0.
    EXPECT_EQ(r.out, "{\"done\":true,\"lessons\":0,\"total_seconds\":0.0,\"ok\":true}\n");
    // The file holds the same result indented, with the course name added. A missing description
    // is written as null, not left out.
    EXPECT_EQ(read_file(folder_ / "out" / "course.json"),
              "{\n  \"course\": \"K\",\n  \"description\": null,\n  \"lessons\": [],\n  \"total_seconds\": 0.0,\n"
              "  \"ok\": true\n}\n");
}

TEST_F(CourseRunTest, LessonLinesOnlyAndSharedNames) {
    // Of the four lessons, the first and third have ids that shorten to the same name, the second
    // has no id, and the last has neither steps nor a script. Each one fails for its own reason.
    const std::string course =
        R"({"lessons":[{"id":"Intro to Enzymes","steps":[]},{"steps":[]},{"id":"intro-to-enzymes","steps":[]},{"id":"Other"}]})";
    auto r = run(course);
    EXPECT_EQ(r.code, 1);
    std::vector<qo::json::Value> lines;
    // Splits the output at its newlines. Each piece is parsed and dereferenced at once, so every
    // line has to be JSON on its own.
    for (std::size_t at = 0, end; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(*qo::json::parse_json(r.out.substr(at, end - at)));
    // Four lesson lines and the closing summary.
    ASSERT_EQ(lines.size(), 5u);
    // The shortened id names both the lesson's folder and the script file in it.
    const auto script = (folder_ / "out" / "intro-to-enzymes" / "intro-to-enzymes.script.json").string();
    EXPECT_EQ(qo::json::to_text(lines[0]),
              R"({"lesson":"intro-to-enzymes","ok":false,"error":"lesson intro-to-enzymes: step 1: )" + script +
                  R"( (stand-in); the log is )" + (folder_ / "out" / "intro-to-enzymes" / "intro-to-enzymes.log.jsonl").string() + R"("})");
    // With no id to use, the line carries the plain name "lesson".
    EXPECT_EQ(qo::json::to_text(lines[1]), R"({"lesson":"lesson","ok":false,"error":"a lesson has no \"id\""})");
    // rfind with position 0 tests only whether the message starts with this text, so its ending is
    // left open.
    EXPECT_EQ(lines[2].find("error")->as_string().rfind("lesson intro-to-enzymes: another lesson of this course has the "
                                                        "same name",
                                                        0),
              0u);
    EXPECT_EQ(lines[3].find("error")->as_string(), "lesson other: give \"script\" (a file) or \"steps\" (a list)");
    // "lessons" is 0 although four were listed: the failed ones are not counted.
    EXPECT_EQ(qo::json::to_text(lines[4]), R"({"done":true,"lessons":0,"total_seconds":0.0,"ok":false})");

    // "--only" by slug; naming no lesson runs nothing.
    r = run(course, {"OTHER!"});
    // "OTHER!" is shortened the same way as the id "Other", so the two match.
    EXPECT_EQ(r.out.rfind("{\"lesson\":\"other\",\"ok\":false", 0), 0u);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2);
    r = run(course, {"nothing"});
    // An earlier run in this folder failed, but nothing was chosen here, so there is no failure to
    // report.
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "{\"done\":true,\"lessons\":0,\"total_seconds\":0.0,\"ok\":true}\n");
}

TEST_F(CourseRunTest, ASummaryThatCannotBeWrittenIsNoSuccess) {
    // A folder stands where the summary file should go. The entry inside keeps it from being
    // replaced, because a folder that is not empty cannot be overwritten by a rename.
    std::filesystem::create_directories(folder_ / "out" / "course.json" / "x");
    const auto r = run(R"({"lessons":[]})");
    EXPECT_EQ(r.code, 1);
    // The closing line is still printed, now with "ok" false, so a caller that reads only standard
    // output learns of the failure.
    EXPECT_EQ(r.out, "{\"done\":true,\"lessons\":0,\"total_seconds\":0.0,\"ok\":false}\n");
    EXPECT_EQ(r.err.rfind("could not write " + (folder_ / "out" / "course.json").string() + ": ", 0), 0u) << r.err;
}

TEST_F(CourseRunTest, CourseErrors) {
    const struct {
        std::string course, err;
    } cases[] = {
        {R"([])", (folder_ / "course.json").string() + ": the course has no \"lessons\" list\n"},
        {R"({"lessons":{}})", (folder_ / "course.json").string() + ": the course has no \"lessons\" list\n"},
        {R"({"lessons":[)", "could not read the course " + (folder_ / "course.json").string() + ": "},
    };
    for (const auto& c : cases) {
        const auto r = run(c.course);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        // Only the start is compared, because the last case goes on with the JSON reader's own
        // message.
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
    }
    // A regular file in the middle of the path makes it impossible to create the output folder
    // below it.
    write_file(folder_ / "file", "");
    const auto r = run(R"({"lessons":[]})", {}, (folder_ / "file" / "out").string());
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err.rfind("could not make " + (folder_ / "file" / "out").string() + ": ", 0), 0u);
    // The child command can stay empty, since the run ends before a lesson is started.
    CourseOptions missing{(folder_ / "none.json").string(), (folder_ / "out").string(), false, {}, {}};
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_course(missing), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("could not read the course " + missing.course_file + ": ", 0),
              0u);
}

TEST_F(CourseRunTest, ABareCourseNameResolvesAgainstTheWorkingFolder) {
    write_file(folder_ / "course.json",
               R"({"defaults":{"narration":{"voice":"voices/v.onnx"}},"lessons":[{"id":"a","steps":[]}]})");
    const auto here = std::filesystem::current_path();
    // The working folder belongs to the whole process. Both the course file and the output folder
    // are given by bare names and are looked up from here.
    std::filesystem::current_path(folder_);
    testing::internal::CaptureStdout();
    const int code = run_course(CourseOptions{"course.json", "out", false, {}, {"sh", (folder_ / "child.sh").string()}});
    testing::internal::GetCapturedStdout();
    // Put back before the first check, because a failing ASSERT returns at once and would leave
    // later tests in the scratch folder.
    std::filesystem::current_path(here);
    // The child fails the lesson, yet its script was written before that and can be inspected.
    EXPECT_EQ(code, 1);
    const auto script = qo::json::parse_json(read_file(folder_ / "out" / "a" / "a.script.json"));
    ASSERT_TRUE(script);
    // A relative voice path is joined to the course file's folder. canonical resolves links in the
    // scratch path, as the working folder may be reported with them resolved.
    EXPECT_EQ(script->find("narration")->find("voice")->as_string(),
              (std::filesystem::canonical(folder_) / "voices" / "v.onnx").string());
}

TEST(CourseTotals, SecondsAddUpToTheMillisecond) {
    std::vector<qo::json::Value> results;
    // 12.3456 + 7.0001 = 19.3457, which becomes 19.346 with three decimals. Seconds given as a
    // string, or not at all, add nothing.
    for (const char* text : {R"({"seconds":12.3456})", R"({"seconds":7.0001})", R"({"seconds":"9"})", R"({})"})
        results.push_back(*qo::json::parse_json(text));
    EXPECT_EQ(qo::json::to_text(total_seconds(results)), "19.346");
}

}  // namespace
