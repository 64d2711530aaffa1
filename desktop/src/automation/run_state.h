// The state of one automation run, owned by the App and touched only on the
// window thread: its queues of steps, the step runner's phase, the step
// counter and the flags the outcome lines read.
//
// Phases (RunPhase, in this order): Ready, Settle, Sleep, Resize, Picture,
// Typing, Done. A new run starts Ready; Done is final.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "automation/control_input.h"
#include "automation/intent_plan.h"
#include "automation/recording.h"
#include "automation/script.h"
#include "automation/step_result.h"

namespace qorvel {

using RunClock = std::chrono::steady_clock;

struct RunPhase;

// What the Picture phase does with the window picture.
struct ScreenshotJob {
    std::filesystem::path file;
    std::optional<std::string> region;
};
struct RecordStartJob {
    std::filesystem::path file;
    std::uint32_t fps = 30;
    float hold = 1.2f;
    bool pointer = true;
    bool frames = false;
};
struct OutcomeJob {
    std::optional<qo::json::Value> object;  // the performed step's success keys
    std::shared_ptr<RunPhase> continuation;  // entered instead of reporting
    float seconds = 0;                        // of video to hold the picture
};
using PictureJob = std::variant<ScreenshotJob, RecordStartJob, OutcomeJob>;

// What the Settle phase does once the window has settled.
struct ReportNext {
    StepResult result;
};
struct PictureNext {
    PictureJob job;
};
struct StateNext {
    std::optional<std::filesystem::path> file;
};
struct IntentNext {
    std::string sentence;
    bool run = true;
};
using SettleNext = std::variant<ReportNext, PictureNext, StateNext, IntentNext>;

struct ReadyPhase {};
struct SettlePhase {
    SettleNext next;
    RunClock::time_point last_busy;
    RunClock::time_point entered;
    std::uint32_t frames = 0;
    bool wait = true;
};
struct SleepPhase {
    SettleNext next;  // always a success report
    RunClock::time_point deadline;
};
struct ResizePhase {
    RunClock::time_point started;
    float width = 0;  // requested, points
    float height = 0;
    std::uint32_t frames = 0;
    float hold = 0;
};
struct PicturePhase {
    PictureJob job;
    bool requested = false;
    RunClock::time_point asked;
};
struct TypingPhase {
    std::deque<std::string> prefixes;
    Step step;
    float seconds_per_prefix = 0;
    bool into_ask_box = false;
};
struct DonePhase {};

struct RunPhase {
    std::variant<ReadyPhase, SettlePhase, SleepPhase, ResizePhase, PicturePhase, TypingPhase, DonePhase> state;
};

// Where outcome lines go: one whole line (without its line feed) at a time.
using LineSink = std::function<void(std::string_view line)>;

struct AutomationRun {
    std::unique_ptr<Recording> recording;   // while a video is recorded
    std::deque<Step> front_queue;           // taken before the script queue
    std::string action_text;                // of the step in hand
    std::filesystem::path output_folder;
    NarrationSettings narration;
    std::optional<std::deque<Step>> script_queue;  // absent in control mode
    std::optional<std::string> remembered_text;
    RunPhase phase{ReadyPhase{}};
    std::uint64_t step_counter = 0;
    std::uint32_t fps = 30;
    float hold = 1.2f;
    bool pointer = true;
    bool frames = false;
    bool failed = false;
    bool silence_noted = false;
    bool script_mode = true;
    LineSink write_line;                    // the outcome lines' writer
    std::optional<ControlReceiver> control; // control mode: the lines to read
    RecordingStarter start_recording = qorvel::start_recording;
    IntentPlanner planner = recognize_intent;
};

// A script-mode run of the steps, with a record start step first and a
// record stop step last when the script records.
AutomationRun script_run(const Script& script, std::filesystem::path output_folder, LineSink write_line);

// A control-mode run reading the channel's lines.
AutomationRun control_run(ControlReceiver receiver, std::filesystem::path output_folder, LineSink write_line);

}  // namespace qorvel
