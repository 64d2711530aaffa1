// Starting worker jobs from the window thread: the window state a job
// changes is changed here, before its thread starts; the thread gets copies.
// When a thread cannot start, the window still hears back: a compute or
// question job's stand-in message is sent at once, and a figure record
// forgets its pending job so that it is asked for again.
#include <algorithm>
#include <utility>

#include "app/app_operations.h"
#include "app/workers/workers.h"
#include "platform/thread_start.h"
#include "qo/text/unicode.h"

namespace qorvel {

namespace {

constexpr std::size_t kHistoryLimit = 100;

bool start_detached_worker(std::function<void()> body) {
    return start_detached_thread({"", kWorkerStackSize, ThreadRole::worker}, std::move(body));
}

JobStarter& job_starter() {
    static JobStarter starter = start_detached_worker;
    return starter;
}

bool start_worker(std::function<void()> body) { return job_starter()(std::move(body)); }

}  // namespace

JobStarter set_job_starter(JobStarter starter) {
    return std::exchange(job_starter(), starter ? std::move(starter) : JobStarter(start_detached_worker));
}

void start_compute(App& app, UiContext& context) {
    CapabilityPage* page = capability_page(app.view);
    if (!page) return;
    app.compute_generation += 1;
    app.compute_due.reset();
    page->computing = true;
    ComputeJob job{app.sender, page->form, page->model, context.repainter(), app.compute_generation, app.dark};
    if (start_worker([job]() mutable { compute_worker(std::move(job)); })) return;
    // No thread, no answer: the stand-in answer arrives as if the job had
    // failed, so the page does not stay "computing" for ever.
    ComputedAnswer stopped;
    stopped.outcome = qo::Outcome::InternalError;
    stopped.message = kComputationStopped;
    (void)app.sender.send(ComputedMessage{std::move(stopped), {}, job.generation, job.dark});
    context.request_repaint();
}

void start_question(App& app, UiContext& context) {
    std::string question(qo::unicode::trim_white_space(app.question_text));
    if (question.empty()) return;
    if (app.question_history.empty() || app.question_history.back() != question) {
        app.question_history.push_back(question);
        if (app.question_history.size() > kHistoryLimit) {
            app.question_history.erase(app.question_history.begin(),
                                       app.question_history.end() - static_cast<std::ptrdiff_t>(kHistoryLimit));
        }
    }
    app.history_cursor.reset();
    app.question_text.clear();
    app.question_generation += 1;
    app.reading_question = true;
    QuestionJob job{app.sender, std::move(question), context.repainter(), app.question_generation};
    if (start_worker([job]() mutable { question_worker(std::move(job)); })) return;
    (void)app.sender.send(QuestionReadMessage{job.question, ReadingNotRead{kReadingStopped, {}}, job.generation});
    context.request_repaint();
}

void start_figure_picture(SlotPicture& picture, const std::string& svg, float svg_width, std::uint32_t pixel_width,
                          bool dark, std::uint64_t generation, std::size_t index, bool enlarged,
                          const Sender<AppMessage>& sender, UiContext& context) {
    // A drawing that failed counts as drawn at its width and theme: asking
    // again for the same would start a thread every frame.
    const bool needed = !picture.drawn || picture.width != pixel_width || picture.dark != dark;
    // One job per record at a time, even when another size is wanted now.
    if (!needed || picture.pending) return;
    picture.pending = std::pair{pixel_width, dark};
    // A NaN width counts as too small, like any width below 1.
    const float scale = static_cast<float>(pixel_width) / (svg_width >= 1.0f ? svg_width : 1.0f);
    FigureJob job{sender, svg, context.repainter(), generation, index, scale, pixel_width, enlarged, dark};
    // A job that never started would leave the record pending for ever and
    // the picture never asked for again; the next frame asks anew instead.
    if (!start_worker([job = std::move(job)]() mutable { figure_worker(std::move(job)); })) picture.pending.reset();
}

}  // namespace qorvel
