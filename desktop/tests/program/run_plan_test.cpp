// Tests of the run plan made from the command line.
#include <gtest/gtest.h>

#include "program/test_folder.h"
#include "startup/run_plan.h"
#include "startup/usage_text.h"

namespace {

using namespace qorvel;

// The argument strings die when this function returns, so a plan has to own its texts and must not
// keep views into them.
RunPlan plan(std::initializer_list<const char*> list) {
    const std::vector<std::string> arguments(list.begin(), list.end());
    return plan_run(arguments);
}

// std::get throws when the plan is of another kind, so a test that expects a window fails here
// instead of reading a wrong alternative.
OpenWindow window(const RunPlan& p) { return std::get<OpenWindow>(p); }

TEST(ProgramRunPlan, VersionAndHelpTexts) {
    // The version wins even when the help option comes first.
    EXPECT_EQ(std::get<PrintText>(plan({"--help", "--version"})).text, "QORVEL Orvane 1.5.0 (model orvane)\n");
    EXPECT_EQ(std::get<PrintText>(plan({"-V"})).text, version_line());
    const std::string usage = std::get<PrintText>(plan({"-h"})).text;
    // The whole text is compared, so a new or renamed option has to be changed here too.
    EXPECT_EQ(usage,
              "usage: qorvel-orvane [--open <model>/<capability>] [--theme dark|light] [--ask \"question\"] "
              "[--size WxH] [--renderer dx12|vulkan|gl|glow] [--screenshot file.png [--enlarge N]]\n"
              "       qorvel-orvane --script tour.json [--out <folder>] [--headless] [--record video.mp4 [--fps N] "
              "[--frames]]\n"
              "       qorvel-orvane --do \"open the BJT and set R1 to 120 ohm\" [--plan] [--open "
              "<model>/<capability>] [--headless]\n"
              "       qorvel-orvane --control [--out <folder>] [--headless]\n"
              "       qorvel-orvane --course course.json --out <folder> [--headless] [--only <lesson id>]\n"
              "       qorvel-orvane --selftest | --version\n");
}

TEST(ProgramRunPlan, SelfTestAndCourseComeBeforeTheWindow) {
    // The self-test wins over a complete course request, whatever their order on the command line.
    EXPECT_TRUE(std::holds_alternative<RunSelfTest>(plan({"--course", "c.json", "--selftest"})));
    const RunCourse course = std::get<RunCourse>(plan({"--course", "c.json", "--only", "a", "--headless"}));
    EXPECT_EQ(course.file, "c.json");
    // The folder used when "--out" is not given.
    EXPECT_EQ(course.out, "course");
    EXPECT_TRUE(course.headless);
    EXPECT_EQ(course.only, std::vector<std::string>{"a"});
    // "--course" as the last argument is no course run.
    const OpenWindow w = window(plan({"--course"}));
    EXPECT_TRUE(std::holds_alternative<InteractiveMode>(w.options.mode));
}

TEST(ProgramRunPlan, ScriptFilesAreCheckedBeforeAnyWindow) {
    // The script is read while the plan is made, so a bad path ends with exit code 2 and a message
    // before a window exists.
    const StopWithError missing = std::get<StopWithError>(plan({"--script", "/nonexistent/tour.json"}));
    EXPECT_EQ(missing.exit_code, 2);
    EXPECT_EQ(missing.message, "could not read the script /nonexistent/tour.json: No such file or directory\n");

    const auto folder = qorvel_test::make_scratch_folder("script");
    // The byte 0xFF occurs in no valid UTF-8 text, so this file counts as unreadable although its
    // JSON structure is complete.
    qorvel_test::write_file(folder / "bad.json", "{\"steps\": \"\xff\"}");
    const StopWithError not_utf8 = std::get<StopWithError>(plan({"--script", (folder / "bad.json").c_str()}));
    EXPECT_EQ(not_utf8.exit_code, 2);
    EXPECT_NE(not_utf8.message.find("could not read the script"), std::string::npos);

    qorvel_test::write_file(folder / "tour.json", "{\"steps\": []}");
    const std::string path = (folder / "tour.json").string();
    // A script wins over "--control".
    const OpenWindow script = window(plan({"--control", "--script", path.c_str()}));
    // A script without steps is valid and still opens the window.
    EXPECT_TRUE(std::get<ScriptedMode>(script.options.mode).script.steps.empty());
    // "--script" directly followed by "--out": the script's path is "--out".
    EXPECT_EQ(std::get<StopWithError>(plan({"--script", "--out", "x"})).message.rfind("could not read the script --out:", 0),
              0u);
}

TEST(ProgramRunPlan, ScriptFilesAreBoundedParsedAndMergedWithTheCommandLine) {
    // An endless file is refused after 16 MiB instead of being read forever.
    const StopWithError endless = std::get<StopWithError>(plan({"--script", "/dev/zero"}));
    EXPECT_EQ(endless.exit_code, 2);
    EXPECT_EQ(endless.message, "could not read the script /dev/zero: the file is larger than 16 MiB\n");

    const auto folder = qorvel_test::make_scratch_folder("script-merge");
    const std::string bad = (folder / "bad.json").string();
    // Just "scale" is out of range here; the message starts with the script's path so that the
    // user knows which file to correct.
    qorvel_test::write_file(bad, R"({"scale": 9, "steps": []})");
    const StopWithError scale = std::get<StopWithError>(plan({"--script", bad.c_str()}));
    EXPECT_EQ(scale.exit_code, 2);
    EXPECT_EQ(scale.message, bad + ": \"scale\" is a number from 0.5 to 4 (1.5 draws the interface half as large "
                                   "again)\n");
    // The step is valid, so the message can only come from the narration block, which it names
    // before the key.
    qorvel_test::write_file(bad, R"({"narration": {"pad": 9}, "steps": ["home"]})");
    const StopWithError narration = std::get<StopWithError>(plan({"--script", bad.c_str()}));
    EXPECT_EQ(narration.exit_code, 2);
    EXPECT_EQ(narration.message, bad + ": narration: \"pad\" is 0 to 5 seconds\n");
    // A bare array is accepted as a list of steps. Steps are counted from 1 in messages, so "fly",
    // at index 1, is step 2.
    qorvel_test::write_file(bad, R"(["home", "fly"])");
    EXPECT_EQ(std::get<StopWithError>(plan({"--script", bad.c_str()})).message,
              bad + ": step 2: unknown action \"fly\" (docs/DESKTOP_AUTOMATION.md lists them)\n");

    const std::string tour = (folder / "tour.json").string();
    // The script sets every value that the command line may override below, and the rate, hold and
    // pointer values serve to show which settings survive a merge.
    qorvel_test::write_file(tour, R"({"size": "1600x1000", "theme": "dark", "renderer": "glow", "scale": 2,
        "record": {"file": "a.mp4", "fps": 24, "hold": 0.5, "pointer": false}, "steps": ["home"]})");
    const OpenWindow own = window(plan({"--script", tour.c_str(), "--out", "o"}));
    EXPECT_EQ(own.options.size->width, 1600);
    EXPECT_EQ(own.options.theme, "dark");
    EXPECT_EQ(own.options.renderer, "glow");
    EXPECT_EQ(own.options.scale, 2.0f);
    const ScriptedMode& mode = std::get<ScriptedMode>(own.options.mode);
    EXPECT_EQ(mode.out, "o");
    // The cache folder follows "--out", so narration files land beside the run's other output.
    EXPECT_EQ(mode.script.narration.cache_dir, std::filesystem::path("o") / "tts-cache");
    EXPECT_EQ(mode.script.record->file, "a.mp4");

    // The command line wins; an unreadable size or scale leaves the script's.
    const OpenWindow over = window(plan({"--script", tour.c_str(), "--size", "800x600", "--theme", "light",
                                         "--scale", "7", "--record", "b.mp4", "--frames"}));
    // The size "800x600" is readable and replaces the script's 1600x1000.
    EXPECT_EQ(over.options.size->width, 800);
    EXPECT_EQ(over.options.theme, "light");
    // 7 lies above the limit of 4, so the script's 2 stays.
    EXPECT_EQ(over.options.scale, 2.0f);
    const RecordSettings& merged = *std::get<ScriptedMode>(over.options.mode).script.record;
    // "--record" replaces only the file name. The rate of 24, the hold of 0.5 and the hidden
    // pointer still come from the script, while "--frames" is added on top.
    EXPECT_EQ(merged.file, "b.mp4");
    EXPECT_EQ(merged.fps, 24u);
    EXPECT_EQ(merged.hold, 0.5f);
    EXPECT_FALSE(merged.pointer);
    EXPECT_TRUE(merged.frames);
    const OpenWindow fps = window(plan({"--script", tour.c_str(), "--record", "b.mp4", "--fps", "500"}));
    // Unlike a bad size or scale, a rate of 500 does not leave the script's value: the result is
    // 30, not 24.
    EXPECT_EQ(std::get<ScriptedMode>(fps.options.mode).script.record->fps, 30u);
}

TEST(ProgramRunPlan, ModesAndTheirOutputFolders) {
    const OpenWindow control = window(plan({"--control", "--out", "o"}));
    // Control mode takes the folder from "--out" as it stands.
    EXPECT_EQ(std::get<ControlMode>(control.options.mode).out, "o");

    // A screenshot run ignores "--out".
    const OpenWindow shot = window(plan({"--screenshot", "s.png", "--out", "o"}));
    const ScriptedMode& scripted = std::get<ScriptedMode>(shot.options.mode);
    EXPECT_EQ(scripted.out, ".");
    // An assertion that stops the test, because the next lines index the list.
    ASSERT_EQ(scripted.script.steps.size(), 1u);
    // A screenshot run is an ordinary script with one step, so it goes through the same scripted
    // mode as a tour.
    EXPECT_EQ(action_text(scripted.script.steps[0].action), "screenshot s.png");
    EXPECT_TRUE(scripted.script.steps[0].wait);
    EXPECT_FALSE(scripted.script.steps[0].hold);

    // "--plan" only shows the plan: no screenshot step, no recording.
    const OpenWindow planned = window(plan({"--do", "open it", "--plan", "--screenshot", "s.png", "--record", "v.mp4"}));
    // The reference points into planned. Calling window directly inside std::get would leave it
    // dangling, which is why the plan is kept in a variable first.
    const Script& only_plan = std::get<ScriptedMode>(planned.options.mode).script;
    ASSERT_EQ(only_plan.steps.size(), 1u);
    EXPECT_EQ(action_text(only_plan.steps[0].action), "plan open it");
    EXPECT_FALSE(only_plan.record);

    const OpenWindow done = window(plan({"--do", "open it", "--screenshot", "s.png", "--record", "v.mp4", "--fps", "24"}));
    const Script& performed = std::get<ScriptedMode>(done.options.mode).script;
    // The request comes before the screenshot, so the picture is taken after the request's step.
    ASSERT_EQ(performed.steps.size(), 2u);
    EXPECT_EQ(action_text(performed.steps[0].action), "do open it");
    EXPECT_EQ(action_text(performed.steps[1].action), "screenshot s.png");
    // The recording is optional and has to be present before its rate is read.
    ASSERT_TRUE(performed.record);
    EXPECT_EQ(performed.record->fps, 24u);

    // "--record" alone: an interactive window.
    const OpenWindow record = window(plan({"--record", "v.mp4"}));
    EXPECT_TRUE(std::holds_alternative<InteractiveMode>(record.options.mode));
}

TEST(ProgramRunPlan, WindowOptions) {
    // Mixes accepted and refused spellings in one command line, to show that a refused value does
    // not disturb its neighbours.
    const OpenWindow w = window(plan({"--size", "800X600", "--theme", "Dark", "--scale", "4.01", "--renderer", "",
                                       "--open", "orvane/", "--ask", "q", "--enlarge", "+3"}));
    ASSERT_TRUE(w.options.size);
    EXPECT_EQ(w.options.size->width, 800);
    // The theme is passed on with its capitals.
    EXPECT_EQ(w.options.theme, "Dark");
    // 4.01 is just above the limit, and without a script there is no other value to keep, so the
    // scale stays unset.
    EXPECT_EQ(w.options.scale, std::nullopt);
    // The empty text is kept and not turned into an absent option. The difference matters later:
    // requested_renderer reads the environment only when the option is absent.
    EXPECT_EQ(w.options.renderer, "");
    // The part after the slash may be empty; the plan keeps the text as given.
    EXPECT_EQ(w.options.open, "orvane/");
    EXPECT_EQ(w.options.ask, "q");
    // A leading plus sign is accepted.
    EXPECT_EQ(w.options.enlarge, 3u);
    // The upper limit itself is allowed.
    EXPECT_EQ(window(plan({"--scale", "4"})).options.scale, 4.0f);
    // A size with one side missing is no size at all, not a size with a zero.
    EXPECT_EQ(window(plan({"--size", "x600"})).options.size.has_value(), false);
}

}  // namespace
