// Tests of the step runner on a fake window and clock.
#include <gtest/gtest.h>

#include "app/exit_code.h"
#include "automation/step_runner.h"
#include "qo/json/json_writer.h"

namespace {

using namespace qorvel;
using namespace std::chrono_literals;

// The window as a script drives it, with a clock that moves only when the
// test says so.
class FakeWindow : public RunnerWindow {
public:
    RunClock::time_point clock{};
    bool is_busy = false;
    std::vector<std::string> performed;
    std::map<std::string, StepResult> results;  // by action text; success otherwise
    int closes = 0;
    int frame_requests = 0;
    std::optional<RunClock::duration> last_delay;
    int picture_requests = 0;
    std::optional<WindowPicture> next_picture;
    WindowSize size{1320, 860};

    RunClock::time_point now() const override { return clock; }
    bool busy() const override { return is_busy; }
    StepResult perform(const Action& action) override {
        performed.push_back(action_text(action));
        const auto found = results.find(performed.back());
        return found == results.end() ? StepResult::success() : found->second;
    }
    void request_frame() override { ++frame_requests; }
    void request_frame_after(RunClock::duration delay) override { last_delay = delay; }
    void close() override { ++closes; }
    void request_picture() override { ++picture_requests; }
    std::optional<WindowPicture> take_picture() override { return std::exchange(next_picture, std::nullopt); }
    WindowSize screen_size() const override { return size; }
    float pixels_per_point() const override { return 1; }
};

class StepRunner : public ::testing::Test {
protected:
    void SetUp() override { exit_code().store(1); }

    void start(std::vector<Action> actions, bool wait = true) {
        Script script;
        for (Action& action : actions) script.steps.push_back(Step{std::move(action), std::nullopt, wait});
        run = script_run(script, ".", [this](std::string_view line) { lines.emplace_back(line); });
    }
    // One frame, then the clock moves on.
    void frame(RunClock::duration step = 10ms) {
        run_step_frame(run, window);
        window.clock += step;
    }
    // Frames until the run has printed `count` lines; how many it took.
    int frames_until_lines(std::size_t count, int limit = 100000) {
        int frames = 0;
        while (lines.size() < count && frames < limit) frame(), ++frames;
        return frames;
    }
    bool done() const { return std::holds_alternative<DonePhase>(run.phase.state); }

    FakeWindow window;
    AutomationRun run;
    std::vector<std::string> lines;
};

TEST_F(StepRunner, StepsAreReportedInOrderThenTheDoneLine) {
    window.results["search gc"] = StepResult::success(qo::json::Value::object({{"results", qo::json::Value::integer(3)}}));
    start({HomeAction{}, SearchAction{"gc"}, ComputeAction{}});
    frames_until_lines(4);
    EXPECT_EQ(lines, (std::vector<std::string>{R"j({"step":1,"action":"home","ok":true})j",
                                               R"j({"step":2,"action":"search gc","ok":true,"results":3})j",
                                               R"j({"step":3,"action":"compute","ok":true})j",
                                               R"j({"done":true,"steps":3,"ok":true})j"}));
    EXPECT_EQ(window.performed, (std::vector<std::string>{"home", "search gc", "compute"}));
    EXPECT_TRUE(done());
    EXPECT_EQ(window.closes, 1);
    EXPECT_EQ(exit_code().load(), 0);
    // Done does nothing more and asks for no frame.
    const int requests = window.frame_requests;
    frame();
    EXPECT_EQ(lines.size(), 4u);
    EXPECT_EQ(window.frame_requests, requests);
}

TEST_F(StepRunner, AStepWithoutWaitIsReportedTheNextFrameEvenWhenBusy) {
    start({ComputeAction{}}, false);
    window.is_busy = true;
    frame();  // taken and performed
    EXPECT_TRUE(lines.empty());
    frame();  // settled
    ASSERT_EQ(lines.size(), 1u);
}

TEST_F(StepRunner, WithWaitItTakesSixSettleFramesAndAQuietTenthOfASecond) {
    struct Case {
        RunClock::duration frame_time;
        int frames;  // from taking the step to its line
    };
    // Fast frames: the 0.12 s of quiet decide; slow frames: the six frames.
    const Case cases[] = {{1ms, 121}, {10ms, 13}, {50ms, 7}};
    for (const Case& c : cases) {
        lines.clear();
        start({ComputeAction{}});
        int frames = 0;
        while (lines.empty() && frames < 1000) frame(c.frame_time), ++frames;
        EXPECT_EQ(frames, c.frames);
    }
    // Busy frames restart the quiet time.
    lines.clear();
    start({ComputeAction{}});
    window.is_busy = true;
    for (int i = 0; i < 20; ++i) frame(50ms);
    EXPECT_TRUE(lines.empty());
    window.is_busy = false;
    // 50 ms passed after the last busy frame, then 10 ms a frame: 0.12 s
    // of quiet on the eighth frame.
    EXPECT_EQ(frames_until_lines(1), 8);
}

TEST_F(StepRunner, AWindowBusyForMoreThanTwoMinutesFailsTheStep) {
    start({ComputeAction{}, HomeAction{}});
    window.is_busy = true;
    frame(1s);
    for (int i = 0; i < 120; ++i) frame(1s);  // exactly 120 s is not yet
    EXPECT_TRUE(lines.empty());
    frame(1s);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"j({"step":1,"action":"compute","ok":false,"error":"the window did not become idle within 120 s"})j",
                         R"j({"done":true,"steps":1,"ok":false})j"}));
    EXPECT_EQ(exit_code().load(), 1);
}

TEST_F(StepRunner, AFailedStepEndsAScriptRunAtOnce) {
    window.results["compute"] = StepResult::fail("no capability is open (open one first)");
    start({HomeAction{}, ComputeAction{}, AboutAction{}, HomeAction{}, ResetAction{}});
    frames_until_lines(1);
    const std::size_t performed = window.performed.size();
    frame();  // the failing step: reported in the frame it is taken
    EXPECT_EQ(window.performed.size(), performed + 1);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"j({"step":1,"action":"home","ok":true})j",
                         R"j({"step":2,"action":"compute","ok":false,"error":"no capability is open (open one first)"})j",
                         R"j({"done":true,"steps":2,"ok":false})j"}));
    EXPECT_TRUE(done());
    EXPECT_EQ(window.closes, 1);
    EXPECT_EQ(exit_code().load(), 1);
}

TEST_F(StepRunner, AnEmptyScriptEndsInItsFirstFrame) {
    start({});
    frame();
    EXPECT_EQ(lines, std::vector<std::string>{R"j({"done":true,"steps":0,"ok":true})j"});
    EXPECT_EQ(exit_code().load(), 0);
    EXPECT_EQ(window.closes, 1);
}

TEST_F(StepRunner, WaitsSleepWithoutBlockingAndQuitEndsTheRun) {
    start({WaitAction{0}, WaitAction{500}, QuitAction{}, HomeAction{}});
    frame();  // wait 0: Sleep
    frame();  // Settle without wait
    EXPECT_TRUE(lines.empty());
    frame();
    ASSERT_EQ(lines.size(), 1u);
    frame(100ms);  // wait 500 taken
    frame(100ms);
    ASSERT_TRUE(window.last_delay);
    EXPECT_EQ(*window.last_delay, 400ms);
    // 30 frames of 10 ms reach the deadline and go into Settle, one more
    // reports.
    EXPECT_EQ(frames_until_lines(2), 32);
    frames_until_lines(4);
    EXPECT_EQ(lines[2], R"j({"step":3,"action":"quit","ok":true})j");
    EXPECT_EQ(lines[3], R"j({"done":true,"steps":3,"ok":true})j");
    EXPECT_TRUE(window.performed.empty());
}

TEST_F(StepRunner, ResizeReportsTheSizeTheWindowTook) {
    start({ResizeAction{1600, 1000}, ResizeAction{7000, 4000}});
    frame();
    EXPECT_EQ(window.performed, std::vector<std::string>{"resize 1600x1000"});
    window.size = {1600.4f, 999.7f};
    frames_until_lines(1);
    EXPECT_EQ(lines[0], R"j({"step":1,"action":"resize 1600x1000","ok":true,"width":1600.0,"height":1000.0})j");
    // A size never reached: 600 frames at most, then the note.
    const int frames = frames_until_lines(2);
    EXPECT_GT(frames, 600);
    EXPECT_EQ(lines[1], R"j({"step":2,"action":"resize 7000x4000","ok":true,"width":1600.0,"height":1000.0,)j"
                        R"j("note":"the window could not take that size here (the screen may be smaller)"})j");
}

TEST_F(StepRunner, KindsOfTheRecordingAndPlanningAreNotAvailableYet) {
    for (const Action& action : std::vector<Action>{ScreenshotAction{"a.png"}, IntentAction{"open it", true},
                                                    RecordStopAction{}, CaptionAction{"hi", std::nullopt}}) {
        lines.clear();
        start({action});
        frame();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "{\"step\":1,\"action\":\"" + qo::json::to_text(qo::json::Value::string(action_text(action))).substr(1) +
                                ",\"ok\":false,\"error\":\"this action is not available yet\"}");
    }
    EXPECT_TRUE(window.performed.empty());
}

TEST_F(StepRunner, PicturesAreRequestedAndWaitedForTwentySeconds) {
    start({});
    run.phase = RunPhase{PicturePhase{OutcomeJob{std::nullopt, nullptr, 0}, false, window.clock}};
    run.step_counter = 1;
    run.action_text = "home";
    frame(1s);
    EXPECT_EQ(window.picture_requests, 1);
    for (int i = 0; i < 20; ++i) frame(1s);
    EXPECT_TRUE(lines.empty());
    frame(1s);
    EXPECT_EQ(lines.at(0), R"j({"step":1,"action":"home","ok":false,"error":"the renderer gave no picture of the window"})j");

    // A picture nobody asked for is let go; the asked one reports.
    lines.clear();
    start({});
    run.phase = RunPhase{PicturePhase{OutcomeJob{std::nullopt, nullptr, 0}, false, window.clock}};
    window.next_picture = WindowPicture{1, 1, {0xffffffff}};
    frame();
    EXPECT_EQ(window.picture_requests, 2);
    EXPECT_TRUE(lines.empty());
    window.next_picture = WindowPicture{2, 2, {0}};  // fewer colours than pixels
    frame();
    EXPECT_EQ(lines.at(0), R"j({"step":0,"action":"","ok":false,"error":"the picture has no pixels"})j");
}

TEST_F(StepRunner, ARecordingScriptGetsItsStartAndStopSteps) {
    Script script;
    script.steps.push_back(Step{HomeAction{}, std::nullopt, true});
    script.record = RecordSettings{"talk.mp4", 24, 0.5f, false, true};
    const AutomationRun recorded = script_run(script, "out", {});
    ASSERT_TRUE(recorded.script_queue);
    ASSERT_EQ(recorded.script_queue->size(), 3u);
    EXPECT_EQ(action_text(recorded.script_queue->front().action), "record start talk.mp4 24");
    EXPECT_EQ(action_text(recorded.script_queue->back().action), "record stop");
    EXPECT_EQ(recorded.fps, 24u);
    EXPECT_EQ(recorded.hold, 0.5f);
    EXPECT_FALSE(recorded.pointer);
    EXPECT_TRUE(recorded.frames);
}

}  // namespace
