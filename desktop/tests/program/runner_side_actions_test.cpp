// Tests of the runner's own steps on the fake window.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "qo/json/json_reader.h"
#include "qo/json/json_writer.h"
#include "runner_fixture.h"

namespace {

using namespace qorvel;
using namespace qorvel::testing;
using qo::json::Value;

// Adds to StepRunner a folder on disk for the steps' output and helpers that hand the fake window
// the pictures a step asks for.
class RunnerSide : public StepRunner {
protected:
    void SetUp() override {
        StepRunner::SetUp();
        // The process id keeps test programs running side by side out of each other's folder. The
        // folder is cleared but not created, so a test that needs it beforehand has to make it, as
        // StateIsReportedOrWrittenPretty does.
        folder = std::filesystem::temp_directory_path() / ("qorvel-runner-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Sets the output folder after start and before the first frame, so the first step already
    // resolves its file names against it.
    void start_in_folder(std::vector<Action> actions) {
        start(std::move(actions));
        run.output_folder = folder;
    }
    // Frames until a picture is asked for, then delivers one.
    void deliver_picture(WindowPicture picture, int limit = 100) {
        // The counter is remembered first, so only a request made from here on ends the loop.
        // After limit frames the picture is stored anyway: a runner that doesn't ask then shows up
        // as a failed expectation on its lines, not as an endless test.
        const int asked = window.picture_requests;
        for (int i = 0; i < limit && window.picture_requests == asked; ++i) frame();
        window.next_picture = std::move(picture);
    }
    static WindowPicture grey(std::uint32_t width, std::uint32_t height) {
        // Width is widened before the multiplication, so the pixel count is not computed in 32
        // bits. A 200 by 100 picture holds 20000 pixels.
        return WindowPicture{width, height, std::vector<std::uint32_t>(std::size_t{width} * height, 0xff808080u)};
    }

    std::filesystem::path folder;
};

TEST_F(RunnerSide, ScreenshotsSaveThePictureOrItsRegion) {
    // The numbers are left, top, right and bottom, not a width and height: 60 - 10 = 50 and 40 -
    // 20 = 20, the size reported for step 2.
    window.regions["ask_box"] = Rect{10, 20, 60, 40};
    start_in_folder({ScreenshotAction{"shots/a.png"}, ScreenshotAction{"b.png", "ask_box"},
                     ScreenshotAction{"c.png", "nowhere"}});
    deliver_picture(grey(200, 100));
    frames_until_lines(1);
    // Nothing here creates "shots", so a readable file at this path also shows that the step makes
    // missing folders.
    const std::string a = (folder / "shots" / "a.png").string();
    EXPECT_EQ(lines[0], R"j({"step":1,"action":"screenshot shots/a.png","ok":true,"file":")j" + a +
                            R"j(","width":200,"height":100,"renderer":"glow"})j");
    // libpng's simplified reader wants a zeroed struct with its version set before the first call.
    // Beginning the read is enough to learn the width; as the pixels are never read,
    // png_image_free has to release what the call allocated.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, a.c_str()));
    EXPECT_EQ(image.width, 200u);
    png_image_free(&image);

    deliver_picture(grey(200, 100));
    frames_until_lines(2);
    EXPECT_NE(lines[1].find(R"j("width":50,"height":20)j"), std::string::npos) << lines[1];

    deliver_picture(grey(200, 100));
    // Waits for two lines at once: the report of step 3 and the closing done line.
    frames_until_lines(4);
    EXPECT_EQ(lines[2], R"j({"step":3,"action":"screenshot c.png nowhere","ok":false,)j"
                        R"j("error":"no region \"nowhere\" on screen: give x,y,w,h in pixels or one of ask_box"})j");
    // An unknown region fails the step before anything is written; the whole picture is not saved
    // in its place.
    EXPECT_FALSE(std::filesystem::exists(folder / "c.png"));
}

TEST_F(RunnerSide, AScreenshotThatCannotBeSavedSaysWhy) {
    start_in_folder({ScreenshotAction{"a.gif"}});
    deliver_picture(grey(4, 4));
    frames_until_lines(1);
    // The picture itself arrives, so the failure comes from the file ending alone. The error gives
    // the full path first and then the reason.
    EXPECT_EQ(lines[0], R"j({"step":1,"action":"screenshot a.gif","ok":false,"error":"could not save )j" +
                            (folder / "a.gif").string() + R"j(: pictures cannot be saved as .gif (give .png)"})j");
}

TEST_F(RunnerSide, StateIsReportedOrWrittenPretty) {
    start_in_folder({StateAction{}, StateAction{"s.json"}, StateAction{"taken"}});
    // A directory standing where step 3 wants its file makes that write fail. The call also
    // creates the output folder, which SetUp only cleared, and it has to come before the first
    // frame runs a step.
    std::filesystem::create_directories(folder / "taken");
    frames_until_lines(4);
    EXPECT_EQ(lines[0], R"j({"step":1,"action":"state","ok":true,"state":{"view":"model"}})j");
    EXPECT_EQ(lines[1], R"j({"step":2,"action":"state s.json","ok":true,"file":")j" + (folder / "s.json").string() + "\"}");
    std::ifstream in(folder / "s.json");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // The file gets indented JSON with a final newline, while the report line of step 1 carries
    // the same state in compact form.
    EXPECT_EQ(text, "{\n  \"view\": \"model\"\n}\n");
    // Only the beginning is compared, so the wording after "could not write" stays open.
    EXPECT_TRUE(lines[2].starts_with(R"j({"step":3,"action":"state taken","ok":false,"error":"could not write )j"));
    // The failed write must leave what stood at the path as it was.
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken"));
    // One failed step turns the whole run's "ok" to false, yet all three steps were taken and
    // counted.
    EXPECT_EQ(lines[3], R"j({"done":true,"steps":3,"ok":false})j");
}

TEST_F(RunnerSide, APlanGoesAheadOfTheScriptAndEachStepReportsItself) {
    std::vector<std::string> sentences;
    // The flag asks for the plan to be run, not just shown. The intent is step 1, its three
    // planned actions become steps 2 to 4 and the script's own "home" moves to step 5; with the
    // done line that makes six lines.
    start({IntentAction{"gc of ATGC", true}, HomeAction{}});
    run.planner = [&](std::string_view sentence, const Value& state) -> std::expected<Plan, std::string> {
        sentences.emplace_back(sentence);
        EXPECT_EQ(qo::json::to_text(state), R"j({"view":"model"})j");
        return Plan{{OpenAction{"orvane", "bio_gc_content"}, SetAction{"seq", "ATGC", std::nullopt}, ComputeAction{}},
                    "here it is"};
    };
    frames_until_lines(6);
    // One entry means the planner was asked once and got the sentence without the leading "do".
    EXPECT_EQ(sentences, std::vector<std::string>{"gc of ATGC"});
    EXPECT_EQ(lines[0], R"j({"step":1,"action":"do gc of ATGC","ok":true,"plan":["open orvane/bio_gc_content",)j"
                        R"j("set seq ATGC","compute"],"runs":true,"say":"here it is"})j");
    // The intent itself is not performed on the window; its planned actions are, all of them ahead
    // of "home".
    EXPECT_EQ(window.performed, (std::vector<std::string>{"open orvane/bio_gc_content", "set seq ATGC", "compute", "home"}));
    EXPECT_EQ(lines[4], R"j({"step":5,"action":"home","ok":true})j");
    EXPECT_EQ(lines[5], R"j({"done":true,"steps":5,"ok":true})j");
}

TEST_F(RunnerSide, PlanOnlyShowsAndARefusalFails) {
    // With false the plan is only listed, and with true the planner refuses. Neither may reach the
    // window, which the empty performed list at the end confirms.
    start({IntentAction{"gc", false}, IntentAction{"fly", true}});
    run.planner = [](std::string_view sentence, const Value&) -> std::expected<Plan, std::string> {
        if (sentence == "fly") return std::unexpected(std::string("I cannot fly"));
        // No closing words are given, so the report line has no "say" member at all.
        return Plan{{HomeAction{}}, std::nullopt};
    };
    frames_until_lines(3);
    EXPECT_EQ(lines[0], R"j({"step":1,"action":"plan gc","ok":true,"plan":["home"],"runs":false})j");
    EXPECT_EQ(lines[1], R"j({"step":2,"action":"do fly","ok":false,"error":"I cannot fly"})j");
    EXPECT_TRUE(window.performed.empty());
}

// Steps that matter only to a video succeed with a note when nothing records, so one script works
// with and without the recorder. Stopping a recording is the exception and fails.
TEST_F(RunnerSide, WithoutTheRecorderItsKindsSayWhy) {
    const std::string note = R"j("ok":true,"note":"not recording: this shows only in a video"})j";
    struct Case {
        Action action;
        std::string tail;
    };
    const std::vector<Case> cases{
        {RecordStopAction{}, R"j("ok":false,"error":"nothing is being recorded"})j"},
        {CaptionAction{"hi", std::nullopt}, note},
        {TitleAction{"T", "", "said", std::nullopt, std::nullopt}, note},
        {NarrateAction{"hi", std::nullopt, false}, note},
        {ChapterAction{"one"}, note},
        {ZoomAction{"ask_box", std::nullopt}, note},
        {HighlightAction{"ask_box", std::nullopt}, note},
    };
    // Each case starts a run of its own, and the lines are cleared first so that index 0 belongs
    // to this case. The action text goes through the JSON writer to get the same quoting as the
    // report.
    for (const Case& c : cases) {
        lines.clear();
        start({c.action});
        frames_until_lines(1);
        EXPECT_EQ(lines[0], "{\"step\":1,\"action\":" + qo::json::to_text(Value::string(action_text(c.action))) + "," + c.tail);
    }
    EXPECT_TRUE(window.performed.empty());
}

TEST_F(RunnerSide, RecordingStartsFromAPictureAndStopsOnce) {
    // The fourth action is not meant to finish: the test starts a new run once three lines are
    // there. Had it started a recording, the later check for exactly two requests would fail.
    start({RecordStartAction{"talk.mp4", 24}, RecordStopAction{}, RecordStopAction{}, RecordStartAction{"two.mp4", std::nullopt}});
    run.output_folder = "out";
    std::vector<RecordingRequest> requests;
    // Stands in for the recorder: it notes each request and takes the frame size from the first
    // picture, which is how 640 and 480 get into the report line.
    run.start_recording = [&](const RecordingRequest& request, RgbaPicture picture)
        -> std::expected<std::unique_ptr<Recording>, std::string> {
        requests.push_back(request);
        auto recording = std::make_unique<FakeRecording>();
        recording->frame_width = picture.width;
        recording->frame_height = picture.height;
        recording->fps = request.fps;
        return recording;
    };
    deliver_picture(grey(640, 480));
    frames_until_lines(3);
    EXPECT_EQ(lines[0], R"j({"step":1,"action":"record start talk.mp4 24","ok":true,"recording":"out/talk.mp4",)j"
                        R"j("width":640,"height":480,"fps":24,"video_seconds":0.0})j");
    EXPECT_EQ(lines[1], R"j({"step":2,"action":"record stop","ok":true,"recording":{"file":"talk.mp4"}})j");
    EXPECT_EQ(lines[2], R"j({"step":3,"action":"record stop","ok":false,"error":"nothing is being recorded"})j");
    lines.clear();
    // This start gives no frame rate, so the request must take the one held in run.fps, 24 here.
    start({RecordStartAction{"two.mp4", std::nullopt}, HomeAction{}});
    run.start_recording = [&](const RecordingRequest& request, RgbaPicture) -> std::expected<std::unique_ptr<Recording>, std::string> {
        requests.push_back(request);
        return std::make_unique<FakeRecording>();
    };
    run.fps = 24;  // as a record start with 24 left it
    deliver_picture(grey(8, 8));
    frames_until_lines(1);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].fps, 24u);
    // The step's settled picture is held; the end of the run finishes the
    // recording and reports it.
    deliver_picture(grey(8, 8));
    frames_until_lines(4);
    // The end of the run stops the recording by itself, so this line has no step number and the
    // done line counts two steps. The request was for two.mp4 but the fake answers talk.mp4: the
    // file reported comes from the recording, not from the request.
    EXPECT_EQ(lines[2], R"j({"action":"record stop","ok":true,"recording":{"file":"talk.mp4"}})j");
    EXPECT_EQ(lines[3], R"j({"done":true,"steps":2,"ok":true})j");
}

TEST_F(RunnerSide, WaitingWhileRecordingWritesFramesAtOnce) {
    start({WaitAction{500}});
    FakeRecording& recording = record();
    frame();
    ASSERT_EQ(lines.size(), 1u);  // reported in the frame it was taken
    // 500 ms gives 15 frames, which is 30 a second, and all are written during a single frame()
    // call. Video time therefore follows the frames written, not the clock.
    EXPECT_EQ(recording.frame_pointers.size(), 15u);
    EXPECT_EQ(lines[0], R"j({"step":1,"action":"wait 500","ok":true,"video_seconds":0.5})j");
}

TEST_F(RunnerSide, ASearchIsTypedStageByStageWhileRecording) {
    window.regions["search_box"] = Rect{0, 0, 100, 20};
    // Maps the action's text to the region it acts on, which is how the pointer knows to glide to
    // the search box.
    window.targets["search gc content"] = "search_box";
    start({SearchAction{"gc content"}});
    FakeRecording& recording = record();
    frame();
    EXPECT_EQ(recording.frame_pointers.size(), 21u + 11u);  // the glide to the box
    for (int i = 0; i < 3; ++i) {
        deliver_picture(grey(8, 8));
        frame();
    }
    frames_until_lines(1);
    // Typing grows word by word and is kept apart from performing: two typed stages, then a single
    // real search.
    EXPECT_EQ(window.typed, (std::vector<std::string>{"search:gc", "search:gc content"}));
    EXPECT_EQ(window.performed, std::vector<std::string>{"search gc content"});
    // Two holds of 0.8 seconds, as many as there are typed stages.
    EXPECT_EQ(std::count(recording.calls.begin(), recording.calls.end(), "hold 0.800000"), 2);
    EXPECT_TRUE(lines[0].starts_with(R"j({"step":1,"action":"search gc content","ok":true)j")) << lines[0];
}

TEST_F(RunnerSide, AnInputOffScreenIsShownFirstAndReportedOnce) {
    window.inputs["seq"] = "Seq";
    // "SEQ" finds the input registered as "seq", so names match whatever their case. The reveal
    // uses the window's label "Seq", while the performed action and the report keep the script's
    // spelling.
    start({SetAction{"SEQ", "ATGC", std::nullopt}});
    FakeRecording& recording = record();
    frame();
    EXPECT_EQ(window.revealed, std::vector<std::string>{"Seq"});
    // After one frame the input has been revealed but not yet set, so the video can show it before
    // its value changes.
    EXPECT_TRUE(window.performed.empty());
    // The number of pictures needed is left open: up to three are supplied, and the loop ends with
    // the first report line.
    for (int i = 0; i < 3 && lines.empty(); ++i) {
        deliver_picture(grey(8, 8));
        frames_until_lines(1, 50);
    }
    ASSERT_GE(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with(R"j({"step":1,"action":"set SEQ ATGC","ok":true)j")) << lines[0];
    EXPECT_EQ(window.performed, std::vector<std::string>{"set SEQ ATGC"});
    EXPECT_EQ(recording.calls.front(), "picture");
}

TEST_F(RunnerSide, ControlLinesAreReadOnePerFrameWithTheState) {
    start_control();
    EXPECT_EQ(exit_code().load(), 1);
    // The blank text gets no step number, so "{oops" is step 1 and the last of these is step 5. A
    // JSON string, a bare word with spaces and a trailing carriage return, and an object are all
    // accepted as actions.
    for (const char* text : {"   ", "{oops", "fly away", "\"home\"", "  about\r", "{\"action\": \"compute\", \"wait\": false}"}) {
        control->send(ControlLine{text});
    }
    // The flag marks a line that was too long. It takes step 6 in its turn and fails, with its
    // text reported as the action.
    control->send(ControlLine{"x", true});
    // The loop stops as soon as five lines exist, so finding exactly five shows that the sixth did
    // not come in the same frame.
    for (int i = 0; i < 200 && lines.size() < 5; ++i) frame();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(lines[0].starts_with(R"j({"step":1,"action":"{oops","ok":false,"error":"not valid JSON: )j")) << lines[0];
    EXPECT_TRUE(lines[0].ends_with(R"j(,"state":{"view":"model"}})j"));
    EXPECT_TRUE(lines[1].starts_with(R"j({"step":2,"action":"fly away","ok":false,"error":)j"));
    EXPECT_EQ(lines[2], R"j({"step":3,"action":"home","ok":true,"state":{"view":"model"}})j");
    EXPECT_EQ(lines[3], R"j({"step":4,"action":"about","ok":true,"state":{"view":"model"}})j");
    EXPECT_EQ(window.performed, (std::vector<std::string>{"home", "about", "compute"}));
    for (int i = 0; i < 200 && lines.size() < 6; ++i) frame();
    EXPECT_EQ(lines[5], R"j({"step":6,"action":"x","ok":false,"error":"the line is longer than 1 MiB","state":{"view":"model"}})j");
    EXPECT_EQ(*window.last_delay, 50ms);  // ready and polling

    // A state step writes "state" once, right after "ok".
    control->send(ControlLine{"state"});
    for (int i = 0; i < 200 && lines.size() < 7; ++i) frame();
    EXPECT_EQ(lines[6], R"j({"step":7,"action":"state","ok":true,"state":{"view":"model"}})j");

    // Dropping the sender is how input ends. Two frames later the run is done and has closed the
    // window once.
    control.reset();  // the end of input
    frame();
    frame();
    EXPECT_TRUE(done());
    EXPECT_EQ(lines.size(), 7u);  // no done line in control mode
    EXPECT_EQ(window.closes, 1);
    EXPECT_EQ(exit_code().load(), 1);  // untouched
}

}  // namespace
