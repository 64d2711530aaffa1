// Tests of the step runner on a fake window and clock.
#include <gtest/gtest.h>

#include "app/exit_code.h"
#include "qo/json/json_writer.h"
#include "runner_fixture.h"

namespace {

using namespace qorvel;
using namespace qorvel::testing;
using namespace std::chrono_literals;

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
    // With false the runner skips the idle wait: one frame takes the step and the next reports it,
    // though the window stays busy throughout.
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
    // The frame that takes the step counts too. At 1 ms, 1 + 120 frames reach 0.12 s, and at 10 ms
    // 1 + 12 do. At 50 ms the quiet time is over after three more frames, but six settle frames
    // are needed, so it takes 1 + 6.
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
    // The step is taken at 0 s and these frames run at 1 to 120 s. The limit is passed on the
    // frame at 121 s, which fails the step and ends the run, so HomeAction is not taken.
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
    // The count is kept to show that the next frame performs one action, the failing one, and that
    // the three steps behind it are not taken. A failure skips settling, so its line and the done
    // line come in that same frame.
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
    // This frame runs 100 ms after the wait was taken, so 400 of the 500 ms are left, and the
    // runner asks for a frame after that time.
    EXPECT_EQ(*window.last_delay, 400ms);
    // 30 frames of 10 ms reach the deadline and go into Settle, one more
    // reports.
    EXPECT_EQ(frames_until_lines(2), 32);
    frames_until_lines(4);
    EXPECT_EQ(lines[2], R"j({"step":3,"action":"quit","ok":true})j");
    EXPECT_EQ(lines[3], R"j({"done":true,"steps":3,"ok":true})j");
    // Waits and quit are handled by the runner and do not reach the window; HomeAction comes after
    // quit and is dropped.
    EXPECT_TRUE(window.performed.empty());
}

TEST_F(StepRunner, ResizeReportsTheSizeTheWindowTook) {
    start({ResizeAction{1600, 1000}, ResizeAction{7000, 4000}});
    frame();
    EXPECT_EQ(window.performed, std::vector<std::string>{"resize 1600x1000"});
    // The size need not match exactly: 1600.4 by 999.7 is taken as reached and reported in whole
    // numbers, as 1600.0 and 1000.0.
    window.size = {1600.4f, 999.7f};
    frames_until_lines(1);
    EXPECT_EQ(lines[0], R"j({"step":1,"action":"resize 1600x1000","ok":true,"width":1600.0,"height":1000.0})j");
    // A size never reached: 600 frames at most, then the note.
    const int frames = frames_until_lines(2);
    // A size that is not reached does not fail the step; it ends ok with the size the window has
    // and the note.
    EXPECT_GT(frames, 600);
    EXPECT_EQ(lines[1], R"j({"step":2,"action":"resize 7000x4000","ok":true,"width":1600.0,"height":1000.0,)j"
                        R"j("note":"the window could not take that size here (the screen may be smaller)"})j");
}

TEST_F(StepRunner, PicturesAreRequestedAndWaitedForTwentySeconds) {
    start({});
    // The picture phase is set by hand, with its start at the clock's present time, so no step has
    // to run first. Step number and action text are set by hand too, because the report takes them
    // from run; the second half leaves them out and gets step 0 and an empty action.
    run.phase = RunPhase{PicturePhase{OutcomeJob{std::nullopt, nullptr, 0}, false, window.clock}};
    run.step_counter = 1;
    run.action_text = "home";
    frame(1s);
    EXPECT_EQ(window.picture_requests, 1);
    // The request goes out at 0 s; the frames at 1 to 20 s still wait, and the one at 21 s fails
    // the step.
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
    // The counter runs on from the first half, so 2 means one request in each half, with no repeat
    // during the twenty seconds of waiting.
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
    // Recording settings wrap the script's one step in a start and a stop step, hence three.
    ASSERT_EQ(recorded.script_queue->size(), 3u);
    EXPECT_EQ(action_text(recorded.script_queue->front().action), "record start talk.mp4 24");
    EXPECT_EQ(action_text(recorded.script_queue->back().action), "record stop");
    EXPECT_EQ(recorded.fps, 24u);
    EXPECT_EQ(recorded.hold, 0.5f);
    EXPECT_FALSE(recorded.pointer);
    EXPECT_TRUE(recorded.frames);
}

}  // namespace
