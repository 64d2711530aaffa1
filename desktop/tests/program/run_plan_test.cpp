#include <gtest/gtest.h>

#include "program/test_folder.h"
#include "startup/run_plan.h"
#include "startup/usage_text.h"

namespace {

using namespace qorvel;

RunPlan plan(std::initializer_list<const char*> list) {
    const std::vector<std::string> arguments(list.begin(), list.end());
    return plan_run(arguments);
}

OpenWindow window(const RunPlan& p) { return std::get<OpenWindow>(p); }

TEST(ProgramRunPlan, VersionAndHelpTexts) {
    EXPECT_EQ(std::get<PrintText>(plan({"--help", "--version"})).text, "QORVEL Orvane 1.5.0 (model orvane)\n");
    EXPECT_EQ(std::get<PrintText>(plan({"-V"})).text, version_line());
    const std::string usage = std::get<PrintText>(plan({"-h"})).text;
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
    EXPECT_TRUE(std::holds_alternative<RunSelfTest>(plan({"--course", "c.json", "--selftest"})));
    const RunCourse course = std::get<RunCourse>(plan({"--course", "c.json", "--only", "a", "--headless"}));
    EXPECT_EQ(course.file, "c.json");
    EXPECT_EQ(course.out, "course");
    EXPECT_TRUE(course.headless);
    EXPECT_EQ(course.only, std::vector<std::string>{"a"});
    // "--course" as the last argument is no course run.
    const OpenWindow w = window(plan({"--course"}));
    EXPECT_TRUE(std::holds_alternative<InteractiveMode>(w.options.mode));
    EXPECT_FALSE(w.attach_console);
}

TEST(ProgramRunPlan, ScriptFilesAreCheckedBeforeAnyWindow) {
    const StopWithError missing = std::get<StopWithError>(plan({"--script", "/nonexistent/tour.json"}));
    EXPECT_EQ(missing.exit_code, 2);
    EXPECT_EQ(missing.message, "could not read the script /nonexistent/tour.json: No such file or directory\n");

    const auto folder = qorvel_test::make_scratch_folder("script");
    qorvel_test::write_file(folder / "bad.json", "{\"steps\": \"\xff\"}");
    const StopWithError not_utf8 = std::get<StopWithError>(plan({"--script", (folder / "bad.json").c_str()}));
    EXPECT_EQ(not_utf8.exit_code, 2);
    EXPECT_NE(not_utf8.message.find("could not read the script"), std::string::npos);

    qorvel_test::write_file(folder / "tour.json", "{\"steps\": []}");
    const std::string path = (folder / "tour.json").string();
    // A script wins over "--control".
    const OpenWindow script = window(plan({"--control", "--script", path.c_str()}));
    EXPECT_TRUE(script.attach_console);
    EXPECT_TRUE(std::get<ScriptedMode>(script.options.mode).script.steps.empty());
    // "--script" directly followed by "--out": the script's path is "--out".
    EXPECT_EQ(std::get<StopWithError>(plan({"--script", "--out", "x"})).message.rfind("could not read the script --out:", 0),
              0u);
}

TEST(ProgramRunPlan, ModesAndTheirOutputFolders) {
    const OpenWindow control = window(plan({"--control", "--out", "o"}));
    EXPECT_TRUE(control.attach_console);
    EXPECT_EQ(std::get<ControlMode>(control.options.mode).out, "o");

    // A screenshot run ignores "--out".
    const OpenWindow shot = window(plan({"--screenshot", "s.png", "--out", "o"}));
    const ScriptedMode& scripted = std::get<ScriptedMode>(shot.options.mode);
    EXPECT_EQ(scripted.out, ".");
    ASSERT_EQ(scripted.script.steps.size(), 1u);
    EXPECT_EQ(action_text(scripted.script.steps[0].action), "screenshot s.png");
    EXPECT_TRUE(scripted.script.steps[0].wait);
    EXPECT_FALSE(scripted.script.steps[0].hold);

    // "--plan" only shows the plan: no screenshot step, no recording.
    const OpenWindow planned = window(plan({"--do", "open it", "--plan", "--screenshot", "s.png", "--record", "v.mp4"}));
    const Script& only_plan = std::get<ScriptedMode>(planned.options.mode).script;
    ASSERT_EQ(only_plan.steps.size(), 1u);
    EXPECT_EQ(action_text(only_plan.steps[0].action), "plan open it");
    EXPECT_FALSE(only_plan.record);

    const OpenWindow done = window(plan({"--do", "open it", "--screenshot", "s.png", "--record", "v.mp4", "--fps", "24"}));
    const Script& performed = std::get<ScriptedMode>(done.options.mode).script;
    ASSERT_EQ(performed.steps.size(), 2u);
    EXPECT_EQ(action_text(performed.steps[0].action), "do open it");
    EXPECT_EQ(action_text(performed.steps[1].action), "screenshot s.png");
    ASSERT_TRUE(performed.record);
    EXPECT_EQ(performed.record->fps, 24u);

    // "--record" alone: an interactive window, no console.
    const OpenWindow record = window(plan({"--record", "v.mp4"}));
    EXPECT_TRUE(std::holds_alternative<InteractiveMode>(record.options.mode));
    EXPECT_FALSE(record.attach_console);
}

TEST(ProgramRunPlan, WindowOptions) {
    const OpenWindow w = window(plan({"--size", "800X600", "--theme", "Dark", "--scale", "4.01", "--renderer", "",
                                       "--open", "orvane/", "--ask", "q", "--enlarge", "+3"}));
    ASSERT_TRUE(w.options.size);
    EXPECT_EQ(w.options.size->width, 800);
    EXPECT_EQ(w.options.theme, "Dark");
    EXPECT_EQ(w.options.scale, std::nullopt);
    EXPECT_EQ(w.options.renderer, "");
    EXPECT_EQ(w.options.open, "orvane/");
    EXPECT_EQ(w.options.ask, "q");
    EXPECT_EQ(w.options.enlarge, 3u);
    EXPECT_EQ(window(plan({"--scale", "4"})).options.scale, 4.0f);
    EXPECT_EQ(window(plan({"--size", "x600"})).options.size.has_value(), false);
}

}  // namespace
