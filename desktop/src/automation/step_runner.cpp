// The runner's phase machine.
#include "automation/step_runner.h"

#include <cmath>
#include <cstdio>

#include "automation/action_args.h"
#include "automation/action_json.h"
#include "automation/action_reader.h"
#include "automation/control_line_step.h"
#include "automation/output_files.h"
#include "automation/outcome_lines.h"
#include "automation/typing_stages.h"
#include "narrate/speech_clip.h"
#include "qo/json/json_reader.h"
#include "qo/json/json_writer.h"

namespace qorvel {

// Advances an automation run by one phase per frame. The entry function takes the current phase
// out of the run, and a Frame that lives for that call dispatches it to a handler, which stores a
// follow-up phase or reports the step's outcome. A new step goes through handle() to the overload
// for its action kind; steps that must wait pass through a settle phase, whose next member selects
// a report, a picture, a state dump or a plan. Whatever has to outlast the frame lives in
// AutomationRun, so a handler that is still waiting must put its phase back.
std::expected<FloatRect, std::string> window_region(const RunnerWindow& window, std::string_view region) {
    // The size is turned from points into whole pixels: 1280 points at 1.5 pixels per point reach
    // region_rect as 1920.
    const float ppp = window.pixels_per_point();
    const WindowSize size = window.screen_size();
    const auto rect = region_rect(region, window.rects(), ppp, to_u32_saturating(round_away(size.width * ppp)),
                                  to_u32_saturating(round_away(size.height * ppp)));
    if (!rect) return std::unexpected(rect.error());
    return FloatRect{static_cast<float>(rect->x), static_cast<float>(rect->y), static_cast<float>(rect->w),
                     static_cast<float>(rect->h)};
}

namespace {

using qo::json::Value;

constexpr const char* kVideoOnlyNote = "not recording: this shows only in a video";
// Shared out over all prefixes of one typed text: four prefixes are held 0.4 s each.
constexpr float kTypingSeconds = 1.6f;
// How long the picture of a newly revealed input is held before its set step runs.
constexpr float kShowInputSeconds = 0.4f;
// The start of an over-long control line kept as its action text.
constexpr std::size_t kLongLineShown = 80;

StepResult from_record(const RecordResult& result) {
    return result ? StepResult::success() : StepResult::fail(result.error());
}

// The first silent narration of a run says so on standard error.
void warn_if_silent(AutomationRun& run, const RecordObject& result) {
    if (!result || !*result || run.silence_noted) return;
    const Value* spoken = (*result)->find("spoken");
    // Only an explicit false counts as silent. A missing or non-boolean key leaves the flag unset,
    // so a later narration can still give the warning.
    if (spoken == nullptr || !spoken->is_bool() || spoken->as_bool()) return;
    run.silence_noted = true;
    std::fputs((silent_narration_warning(run.narration) + "\n").c_str(), stderr);
}

// Three cases: an error becomes a failure, no object a plain success, and an object the success's
// extra keys.
StepResult from_object(RecordObject result) {
    if (!result) return StepResult::fail(result.error());
    return *result ? StepResult::success(std::move(**result)) : StepResult::success();
}

Value size_value(std::uint32_t value) { return Value::number_text(std::to_string(value)); }

// Built anew for each frame. The picture is the one fetched at the frame's start; a phase that
// does not use it lets it go with the Frame.
struct Frame {
    AutomationRun& run;
    RunnerWindow& window;
    std::optional<WindowPicture> picture;

    void report(StepResult result) { report_step_outcome(run, window, std::move(result)); }

    // Both clocks start now, so the quiet time is counted from here even if the window is never
    // busy. The first test comes in the next frame; with wait false that test already ends the
    // phase.
    void settle(SettleNext next, bool wait) {
        const auto now = window.now();
        run.phase = RunPhase{SettlePhase{std::move(next), now, now, 0, wait}};
    }

    // A performed step's success: settle, then report it; while recording,
    // the settled window's picture is held first.
    void enter_settle(StepResult result, bool wait, float hold) {
        // A recording always waits for the window to settle, whatever the step's wait says,
        // because the picture taken next is what the video holds. The result's keys travel in the
        // job until then.
        if (run.recording) {
            run.recording->dark = window.dark();
            settle(PictureNext{OutcomeJob{std::move(result.object), nullptr, hold}}, true);
            return;
        }
        settle(ReportNext{std::move(result)}, wait);
    }

    // While recording, the pointer glides to the action's widget first.
    RecordResult glide(const Action& action) {
        // Having no recording, no pointer or no widget for the action is a success without
        // movement; only a region that cannot be resolved or a failed glide is an error.
        if (!run.recording || !run.recording->pointer) return {};
        const std::optional<std::string> target = window.target_id(action);
        if (!target) return {};
        const auto region = window_region(window, *target);
        if (!region) return std::unexpected(region.error());
        const bool text_box = std::holds_alternative<SearchAction>(action) || std::holds_alternative<AskAction>(action);
        return glide_pointer(*run.recording, *region, text_box);
    }

    // Performs without a glide, for callers that have already moved the pointer. A failure is
    // reported at once, with no settling.
    void perform_only(const Step& step, float hold) {
        StepResult result = window.perform(step.action);
        if (!result.ok()) return report(std::move(result));
        enter_settle(std::move(result), step.wait, hold);
    }

    void perform(const Step& step, float hold) {
        // A failed glide ends the step before the window has performed anything.
        if (auto glided = glide(step.action); !glided) return report(StepResult::fail(glided.error()));
        perform_only(step, hold);
    }

    std::optional<Step> take_step() {
        // The front queue goes first: it holds the steps of a planned intent and a set step put
        // back to run again, both of which must run before the script continues.
        if (!run.front_queue.empty()) {
            Step step = std::move(run.front_queue.front());
            run.front_queue.pop_front();
            return step;
        }
        if (run.script_queue && !run.script_queue->empty()) {
            Step step = std::move(run.script_queue->front());
            run.script_queue->pop_front();
            return step;
        }
        return std::nullopt;
    }

    void fail_line(std::string action, std::string error) {
        // A line that gives no step still takes a number of its own, since ready() counts only
        // after a step was read.
        ++run.step_counter;
        run.action_text = std::move(action);
        report(StepResult::fail(std::move(error)));
    }

    // One control message; a step when it reads as one.
    std::optional<Step> control_step() {
        // Without a control channel the run is treated as if the channel had ended. An empty
        // result means no message yet: nothing is reported and the run stays ready for the next
        // poll.
        std::optional<ControlMessage> message = run.control ? run.control->try_receive() : ControlMessage{ControlEnd{}};
        if (!message) return std::nullopt;
        const auto* line = std::get_if<ControlLine>(&*message);
        if (!line) {
            finish_run(run, window);
            return std::nullopt;
        }
        const std::string trimmed(trim_blank(line->text));
        if (line->too_long) {
            // The cut counts bytes and may fall inside a UTF-8 character. The loop drops trailing
            // continuation bytes and the test after it the lead byte, so a three-byte character
            // cut after two bytes disappears whole. A complete multi-byte character at the end
            // goes too.
            std::string shown = trimmed.substr(0, kLongLineShown);
            while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xC0) == 0x80) shown.pop_back();
            if (!shown.empty() && static_cast<unsigned char>(shown.back()) >= 0xC0) shown.pop_back();
            fail_line(shown, kLineTooLong);
            return std::nullopt;
        }
        auto step = read_control_line(trimmed);
        if (!step) {
            // An unreadable line costs one failed outcome, shown with the line's own text; the run
            // goes on with the next message.
            fail_line(trimmed, std::move(step.error()));
            return std::nullopt;
        }
        return std::move(*step);
    }

    void ready() {
        std::optional<Step> step = take_step();
        // Control messages are read only when there is no script queue. No step here means that
        // nothing has arrived, the channel has ended or a bad line was already reported, so there
        // is nothing left to do in this frame.
        if (!step && !run.script_queue) {
            step = control_step();
            if (!step) return;
        }
        // Reached without a step only when a script queue exists and both queues are empty.
        if (!step) return finish_run(run, window);
        // Number and text are set before the step is handled and stay in the run until the next
        // one, as the outcome may come many frames later.
        ++run.step_counter;
        run.action_text = action_text(step->action);
        const float hold = step->hold.value_or(run.hold);
        handle(*step, hold);
    }

    void handle(const Step& step, float hold) {
        const Action& action = step.action;
        std::visit([&](const auto& kind) { handle_kind(kind, step, hold); }, action);
    }

    // -- kinds the runner handles itself ------------------------------------
    void handle_kind(const WaitAction& wait, const Step&, float) {
        // While recording, the wait is handed to the recording and reported in this same frame; no
        // sleep phase is entered.
        if (run.recording) return report(from_record(hold_milliseconds(*run.recording, wait.ms)));
        const auto deadline = window.now() + std::chrono::milliseconds(wait.ms);
        run.phase = RunPhase{SleepPhase{ReportNext{StepResult::success()}, deadline}};
    }
    void handle_kind(const WaitIdleAction&, const Step&, float) { settle(ReportNext{StepResult::success()}, true); }
    void handle_kind(const ScreenshotAction& shot, const Step&, float) {
        settle(PictureNext{ScreenshotJob{output_path(run.output_folder, shot.file), shot.region}}, true);
    }
    void handle_kind(const StateAction& state, const Step& step, float) {
        std::optional<std::filesystem::path> file;
        if (state.file) file = output_path(run.output_folder, *state.file);
        settle(StateNext{std::move(file)}, step.wait);
    }
    void handle_kind(const QuitAction&, const Step&, float) {
        // The outcome is reported before the run is finished, so the quit step still gets its
        // line.
        report(StepResult::success());
        finish_run(run, window);
    }
    void handle_kind(const IntentAction& intent, const Step&, float) {
        settle(IntentNext{intent.sentence, intent.perform}, true);
    }
    void handle_kind(const ResizeAction& resize, const Step& step, float hold) {
        // The outcome depends on the size measured in later frames, not on what perform returns.
        window.perform(step.action);
        run.phase = RunPhase{ResizePhase{window.now(), resize.width, resize.height, 0, hold}};
    }
    void handle_kind(const RecordStartAction& start, const Step&, float) {
        // A second start is refused, so the running recording keeps its file and its frames.
        if (run.recording) return report(StepResult::fail("a recording is running already (record stop first)"));
        const std::uint32_t fps = start.fps.value_or(run.fps);
        // A rate given by the step also becomes the default for later recordings of this run.
        run.fps = fps;
        RecordStartJob job{output_path(run.output_folder, start.file), fps, run.hold, run.pointer, run.frames};
        settle(PictureNext{std::move(job)}, true);
    }
    void handle_kind(const RecordStopAction&, const Step&, float) {
        // Taken out of the run first, so the run no longer counts as recording whether finishing
        // succeeds or fails.
        std::unique_ptr<Recording> recording = std::move(run.recording);
        if (!recording) return report(StepResult::fail("nothing is being recorded"));
        auto finished = recording->finish_video();
        if (!finished) return report(StepResult::fail(finished.error()));
        report(StepResult::success(recording_object(std::move(*finished))));
    }
    void handle_kind(const CaptionAction& caption, const Step&, float) {
        if (!run.recording) return report(video_only_note());
        const float seconds = caption.seconds.value_or(caption_seconds(caption.text));
        report(from_record(run.recording->caption_card(caption.text, seconds)));
    }
    void handle_kind(const TitleAction& title, const Step&, float) {
        if (!run.recording) return report(video_only_note());
        float seconds = title.seconds.value_or(3.0f);
        std::optional<Value> spoken;
        if (title.narrate) {
            // Spoken before the card is made, because the clip's length may have to lengthen the
            // card.
            RecordObject said = run.recording->speak_text(*title.narrate, std::nullopt, false);
            warn_if_silent(run, said);
            if (!said) return report(StepResult::fail(said.error()));
            spoken = std::move(*said);
            // An empty object stands in when the narration gave no keys, so the lookup below has
            // something to search.
            if (!spoken) spoken = Value::object();
            const Value* clip = spoken->find("seconds");
            if (clip && clip->is_number()) {
                const float length = std::strtof(clip->number_text().c_str(), nullptr);
                // The card lasts at least as long as its narration: 3 s with a 4.2 s clip becomes
                // 4.2 s, while a 2 s clip leaves 3 s. A length that is not finite is ignored.
                if (std::isfinite(length)) seconds = std::max(seconds, length);
            }
        }
        run.recording->dark = window.dark();
        if (auto card = run.recording->title_card(title.title, title.subtitle, seconds, title.chapter); !card) {
            return report(StepResult::fail(card.error()));
        }
        report(spoken ? StepResult::success(std::move(*spoken)) : StepResult::success());
    }
    void handle_kind(const NarrateAction& narrate, const Step&, float) {
        if (!run.recording) return report(video_only_note());
        RecordObject said = run.recording->speak_text(narrate.text, narrate.caption, narrate.block);
        // Must come before the next line, which moves the result away.
        warn_if_silent(run, said);
        report(from_object(std::move(said)));
    }
    void handle_kind(const ChapterAction& chapter, const Step&, float) {
        if (!run.recording) return report(video_only_note());
        report(from_record(run.recording->mark_chapter(chapter.title)));
    }
    void handle_kind(const ZoomAction& zoom, const Step&, float) {
        if (!run.recording) return report(video_only_note());
        std::optional<FloatRect> target;
        // Without a region the target stays empty and is passed on that way.
        if (zoom.region) {
            const auto region = window_region(window, *zoom.region);
            if (!region) return report(StepResult::fail(region.error()));
            target = frame_fractions(*run.recording, *region);
        }
        report(from_record(run.recording->zoom_frames(target, zoom.seconds.value_or(0.9f))));
    }
    void handle_kind(const HighlightAction& highlight, const Step&, float) {
        if (!run.recording) return report(video_only_note());
        const auto region = window_region(window, highlight.region);
        if (!region) return report(StepResult::fail(region.error()));
        const FloatRect rect = frame_fractions(*run.recording, *region);
        report(from_record(run.recording->highlight_frames(rect, highlight.seconds.value_or(1.5f))));
    }

    // -- performed kinds shown differently in a video -----------------------
    void handle_kind(const SearchAction& search, const Step& step, float hold) { type_or_perform(search.query, false, step, hold); }
    void handle_kind(const AskAction& ask, const Step& step, float hold) { type_or_perform(ask.question, true, step, hold); }
    void handle_kind(const SetAction& set, const Step& step, float hold) {
        if (run.recording) {
            std::optional<std::string> name = window.page_input_name(set.input);
            // The input is on the page but has no widget to point at, so it is revealed first and
            // the step runs again. The remembered text stops a loop: on the second pass it equals
            // the action text, and the step is performed even if there is still no widget.
            if (name && !window.target_id(step.action) && run.remembered_text != run.action_text) {
                window.reveal_input(*name);
                run.remembered_text = run.action_text;
                // ready() will count this step again, so the number is taken back: step 7 drops to
                // 6 and returns as 7.
                --run.step_counter;
                run.front_queue.push_front(step);
                // The continuation is held by pointer because a RunPhase cannot contain itself by
                // value. Going on as ready makes the next frame take the step just put back.
                auto again = std::make_shared<RunPhase>(RunPhase{ReadyPhase{}});
                settle(PictureNext{OutcomeJob{std::nullopt, std::move(again), kShowInputSeconds}}, true);
                return;
            }
        }
        perform(step, hold);
    }
    // Takes each action kind without an overload of its own, since an exact non-template overload
    // wins. A new kind is therefore simply performed by the window until it gets one.
    template <typename Kind>
    void handle_kind(const Kind&, const Step& step, float hold) {
        perform(step, hold);
    }

    void type_or_perform(const std::string& text, bool ask_box, const Step& step, float hold) {
        // Typing in stages is only for videos, and a blank text has no stages worth showing.
        if (!run.recording || trim_blank(text).empty()) return perform(step, hold);
        if (auto glided = glide(step.action); !glided) return report(StepResult::fail(glided.error()));
        std::vector<std::string> prefixes = typing_prefixes(text);
        const float each = kTypingSeconds / static_cast<float>(std::max<std::size_t>(prefixes.size(), 1));
        Step held = step;
        // The resolved hold is fixed in the copy, so the final perform uses it many frames later.
        held.hold = hold;
        run.phase = RunPhase{TypingPhase{std::deque<std::string>(prefixes.begin(), prefixes.end()), std::move(held),
                                         each, ask_box}};
    }

    static StepResult video_only_note() {
        // Outside a recording, video steps succeed with a note, so the same script also runs
        // without a video.
        return StepResult::success(Value::object({{"note", Value::string(kVideoOnlyNote)}}));
    }

    // -- phases ---------------------------------------------------------------
    void settle_frame(SettlePhase phase) {
        const auto now = window.now();
        ++phase.frames;
        const bool busy = window.busy();
        if (busy) phase.last_busy = now;
        // The frame count and the quiet time must both be met. At 60 frames a second an idle
        // window passes at about the eighth frame (133 ms); at 20 frames a second 120 ms are over
        // by the third frame, but the count holds it until the sixth.
        bool over = !phase.wait || (!busy && phase.frames > kSettleFrames && now - phase.last_busy >= kSettleQuiet);
        bool timed_out = false;
        // Tested only when the window has not settled, so settling in the very frame the limit
        // passes still counts as success.
        if (!over && now - phase.entered > kSettleLimit) over = timed_out = true;
        if (!over) {
            // The run's phase was replaced when this frame began; without putting it back the next
            // frame would start a new step.
            run.phase = RunPhase{std::move(phase)};
            return;
        }
        std::visit(
            [&](auto& next) {
                using Next = std::decay_t<decltype(next)>;
                if constexpr (std::is_same_v<Next, ReportNext>) {
                    // Only a waiting report turns the timeout into a failure. Pictures, state and
                    // intents go ahead with the window as it is.
                    if (timed_out) return report(StepResult::fail("the window did not become idle within 120 s"));
                    report(std::move(next.result));
                } else if constexpr (std::is_same_v<Next, PictureNext>) {
                    // Nothing is requested yet; the picture phase asks in the next frame and
                    // restarts the clock then.
                    run.phase = RunPhase{PicturePhase{std::move(next.job), false, now}};
                } else if constexpr (std::is_same_v<Next, StateNext>) {
                    report_state(next.file);
                } else {
                    plan_intent(next);
                }
            },
            phase.next);
    }

    void report_state(const std::optional<std::filesystem::path>& file) {
        Value state = window.screen_state();
        // Without a file the whole state goes into the outcome line; with one the line only
        // carries the file's keys.
        if (!file) return report(StepResult::success(Value::object({{"state", std::move(state)}})));
        if (auto written = write_text_file(*file, qo::json::to_pretty_file_text(state)); !written) {
            return report(StepResult::fail(written.error()));
        }
        report(StepResult::success(file_object(*file)));
    }

    void plan_intent(const IntentNext& intent) {
        auto plan = run.planner(intent.sentence, window.screen_state());
        if (!plan) return report(StepResult::fail(plan.error()));
        Value texts = Value::array();
        // The texts are collected before the loop below moves the actions out of the plan.
        for (const std::string& text : action_texts(plan->actions)) texts.push_back(Value::string(text));
        Value object = Value::object({{"plan", std::move(texts)}, {"runs", Value::boolean(intent.run)}});
        if (plan->say) object.set("say", Value::string(*plan->say));
        if (intent.run) {
            // Pushed in reverse to keep the plan's order: for A, B, C the pushes are C, B, A,
            // which leaves A in front and all three ahead of the remaining script. Each later runs
            // as a step with its own number and the run's default hold.
            for (auto it = plan->actions.rbegin(); it != plan->actions.rend(); ++it) {
                run.front_queue.push_front(Step{std::move(*it), std::nullopt, true});
            }
        }
        // This reports the plan itself, before any of its steps has run.
        report(StepResult::success(std::move(object)));
    }

    void sleep_frame(SleepPhase phase) {
        const auto now = window.now();
        if (now >= phase.deadline) return settle(std::move(phase.next), false);
        window.request_frame_after(phase.deadline - now);
        run.phase = RunPhase{std::move(phase)};
    }

    void resize_frame(ResizePhase phase) {
        const WindowSize size = window.screen_size();
        // Less than one point of difference counts as reached, so 1279.6 satisfies 1280.
        const bool reached = std::fabs(size.width - phase.width) < 1 && std::fabs(size.height - phase.height) < 1;
        // Gives up on the frame count or the time, whichever runs out first. A size that was not
        // reached is still a success, with the real size and a note.
        if (!reached && phase.frames <= kResizeFrames && window.now() - phase.started <= kResizeLimit) {
            ++phase.frames;
            run.phase = RunPhase{std::move(phase)};
            return;
        }
        const auto side = [](float value) {
            // JSON has no infinity or NaN, so such a side is written as null.
            if (!std::isfinite(value)) return Value::null();
            return Value::number_text(json_float_text(std::round(value)));
        };
        Value object = Value::object();
        object.set("width", side(size.width));
        object.set("height", side(size.height));
        if (!reached) object.set("note", Value::string("the window could not take that size here (the screen may be smaller)"));
        enter_settle(StepResult::success(std::move(object)), true, phase.hold);
    }

    void picture_frame(PicturePhase phase) {
        const auto now = window.now();
        // A picture counts only if this phase asked for it. One that is already there on the first
        // visit may show the window before it settled, so a new one is requested anyway.
        if (!picture || !phase.requested) {
            if (!picture && phase.requested) {
                // The limit runs from the request, not from the start of the step.
                if (now - phase.asked > kPictureLimit) return report(StepResult::fail("the renderer gave no picture of the window"));
            } else {
                window.request_picture();
                phase.requested = true;
                phase.asked = now;
            }
            run.phase = RunPhase{std::move(phase)};
            return;
        }
        auto rgba = window_picture(*picture);
        if (!rgba) return report(StepResult::fail(rgba.error()));
        std::visit([&](auto& job) { use_picture(job, std::move(*rgba)); }, phase.job);
    }

    void use_picture(ScreenshotJob& job, RgbaPicture rgba) {
        if (job.region) {
            // The region is resolved against the picture's own pixel size, the one the crop works
            // on.
            const auto rect = region_rect(*job.region, window.rects(), window.pixels_per_point(), rgba.width, rgba.height);
            if (!rect) return report(StepResult::fail(rect.error()));
            rgba = crop_picture(rgba, *rect);
        }
        if (auto saved = save_picture(rgba, job.file); !saved) {
            return report(StepResult::fail("could not save " + job.file.string() + ": " + saved.error()));
        }
        Value object = file_object(job.file);
        // Read after the crop, so these are the sizes of the saved picture.
        object.set("width", size_value(rgba.width));
        object.set("height", size_value(rgba.height));
        object.set("renderer", Value::string(window.renderer_name()));
        report(StepResult::success(std::move(object)));
    }

    void use_picture(RecordStartJob& job, RgbaPicture rgba) {
        const RecordingRequest request{job.file, window.dark(), job.fps, job.hold, job.pointer, job.frames};
        // The recording starts only here, with the settled window as its first picture. If it
        // fails, the run stays without a recording.
        auto started = run.start_recording(request, std::move(rgba));
        if (!started) return report(StepResult::fail(started.error()));
        (*started)->narration = run.narration;
        run.recording = std::move(*started);
        Value object = Value::object({{"recording", Value::string(job.file.string())}});
        object.set("width", size_value(run.recording->frame_width));
        object.set("height", size_value(run.recording->frame_height));
        object.set("fps", size_value(job.fps));
        report(StepResult::success(std::move(object)));
    }

    void use_picture(OutcomeJob& job, RgbaPicture rgba) {
        if (run.recording) {
            // The new picture must be set before frames are held, or the video would hold the
            // previous one.
            run.recording->set_window_picture(std::move(rgba));
            run.recording->dark = window.dark();
            if (auto held = run.recording->hold_frames(job.seconds); !held) return report(StepResult::fail(held.error()));
        }
        // An intermediate picture goes on with its stored phase and reports nothing, so a step
        // typed in many stages still gives one outcome.
        if (job.continuation) {
            run.phase = std::move(*job.continuation);
            return;
        }
        report(job.object ? StepResult::success(std::move(*job.object)) : StepResult::success());
    }

    void typing_frame(TypingPhase phase) {
        // All prefixes have been shown, so the real action follows. The pointer glided there
        // before typing began, hence no second glide.
        if (phase.prefixes.empty()) return perform_only(phase.step, phase.step.hold.value_or(run.hold));
        const std::string prefix = std::move(phase.prefixes.front());
        phase.prefixes.pop_front();
        window.type_text(prefix, phase.into_ask_box);
        // Copied out before the phase is moved into the continuation on the next line.
        const float seconds = phase.seconds_per_prefix;
        auto rest = std::make_shared<RunPhase>(RunPhase{std::move(phase)});
        // One round per prefix: type it, settle, take a picture, hold it, then return here with
        // the remaining prefixes.
        settle(PictureNext{OutcomeJob{std::nullopt, std::move(rest), seconds}}, true);
    }

    void run_phase(RunPhase phase) {
        std::visit(
            [&](auto& state) {
                using State = std::decay_t<decltype(state)>;
                if constexpr (std::is_same_v<State, ReadyPhase>) {
                    ready();
                } else if constexpr (std::is_same_v<State, SettlePhase>) {
                    settle_frame(std::move(state));
                } else if constexpr (std::is_same_v<State, SleepPhase>) {
                    sleep_frame(std::move(state));
                } else if constexpr (std::is_same_v<State, ResizePhase>) {
                    resize_frame(std::move(state));
                } else if constexpr (std::is_same_v<State, PicturePhase>) {
                    picture_frame(std::move(state));
                } else if constexpr (std::is_same_v<State, TypingPhase>) {
                    typing_frame(std::move(state));
                } else {
                    // Restores the done phase that was taken out of the run; left as ready, a
                    // finished run would look for steps again.
                    run.phase = RunPhase{DonePhase{}};
                }
            },
            phase.state);
    }
};

}  // namespace

void run_step_frame(AutomationRun& run, RunnerWindow& window) {
    Frame frame{run, window, window.take_picture()};
    // Ready is the default left behind: a handler that reports and stores no phase lets the next
    // frame take the next step.
    RunPhase phase = std::exchange(run.phase, RunPhase{ReadyPhase{}});
    frame.run_phase(std::move(phase));
    // A finished run asks for no more frames.
    if (std::holds_alternative<DonePhase>(run.phase.state)) return;
    // Between control messages the window is woken only every 50 ms; scripts and unfinished phases
    // ask for the next frame directly.
    if (std::holds_alternative<ReadyPhase>(run.phase.state) && !run.script_mode) {
        window.request_frame_after(kControlPoll);
    } else {
        window.request_frame();
    }
}

}  // namespace qorvel
