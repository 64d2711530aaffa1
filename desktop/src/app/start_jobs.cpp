// Starting worker jobs from the window thread: the window state a job
// changes is changed here, before its thread starts; the thread gets copies.
// A thread that cannot start is ignored (the flag set for it stays until a
// later job of the same kind replaces it).
#include <algorithm>
#include <utility>

#include "app/app_operations.h"
#include "app/workers.h"
#include "platform/thread_start.h"
#include "text/unicode.h"

namespace qorvel {

namespace {

constexpr std::size_t kHistoryLimit = 100;

void start_worker(std::function<void()> body) {
    (void)start_detached_thread({"", kWorkerStackSize, ThreadRole::worker}, std::move(body));
}

}  // namespace

void start_compute(App& app, UiContext& context) {
    CapabilityPage* page = capability_page(app.view);
    if (!page) return;
    app.compute_generation += 1;
    app.compute_due.reset();
    page->computing = true;
    ComputeJob job{app.sender, page->form, page->model, context.repainter(), app.compute_generation, app.dark};
    start_worker([job = std::move(job)]() mutable { compute_worker(std::move(job)); });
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
    start_worker([job = std::move(job)]() mutable { question_worker(std::move(job)); });
}

void start_figure_picture(SlotPicture& picture, const std::string& svg, float svg_width, std::uint32_t pixel_width,
                          bool dark, std::uint64_t generation, std::size_t index, bool enlarged,
                          const Sender<AppMessage>& sender, UiContext& context) {
    const bool needed = !picture.texture || picture.width != pixel_width || picture.dark != dark;
    // One job per record at a time, even when another size is wanted now.
    if (!needed || picture.pending) return;
    picture.pending = std::pair{pixel_width, dark};
    // A NaN width counts as too small, like any width below 1.
    const float scale = static_cast<float>(pixel_width) / (svg_width >= 1.0f ? svg_width : 1.0f);
    FigureJob job{sender, svg, context.repainter(), generation, index, scale, pixel_width, enlarged, dark};
    start_worker([job = std::move(job)]() mutable { figure_worker(std::move(job)); });
}

}  // namespace qorvel
