// The bodies of the worker threads. Each sends exactly one message (dropped
// quietly when the window is gone), then asks for a repaint so an idle
// window wakes up to drain it.
#include <mutex>
#include <utility>

#include "app/app_operations.h"
#include "app/workers/workers.h"
#include "qo/ask/capability_search.h"
#include "crash/panic.h"
#include "orvane/lib/pack_registration.h"

namespace qorvel {

namespace {

std::mutex rasteriser_mutex;
FigureJobRasteriser installed_rasteriser;  // empty: no picture

std::shared_ptr<const FigureImage> rasterise(const std::string& svg, bool dark, float scale) {
    FigureJobRasteriser rasteriser;
    {
        std::lock_guard lock(rasteriser_mutex);
        rasteriser = installed_rasteriser;
    }
    return rasteriser ? rasteriser(svg, dark, scale) : nullptr;
}

void deliver(const Sender<AppMessage>& sender, AppMessage message, const std::shared_ptr<Repainter>& repainter) {
    (void)sender.send(std::move(message));
    if (repainter) repainter->request_repaint();
}

}  // namespace

void set_figure_job_rasteriser(FigureJobRasteriser rasteriser) {
    std::lock_guard lock(rasteriser_mutex);
    installed_rasteriser = std::move(rasteriser);
}

// run_guarded reports the failure (a panic was reported when it was raised)
// and tells whether the work finished; the payload goes no further.
Computation guarded_computation(const std::function<Computation()>& work) {
    Computation result;
    if (run_guarded([&] { result = work(); })) return result;
    Computation stopped;
    stopped.answer.outcome = qo::Outcome::InternalError;
    stopped.answer.message = kComputationStopped;
    return stopped;
}

Reading guarded_reading(const std::function<Reading()>& work) {
    Reading result;
    if (run_guarded([&] { result = work(); })) return result;
    return ReadingNotRead{kReadingStopped, {}};
}

std::shared_ptr<const FigureImage> guarded_picture(const std::function<std::shared_ptr<const FigureImage>()>& work) {
    std::shared_ptr<const FigureImage> picture;
    if (run_guarded([&] { picture = work(); })) return picture;
    return nullptr;
}

void compute_worker(ComputeJob job) {
    Computation done = guarded_computation([&] {
        if (!job.model) panic("a compute job without a model");
        const orvane::DomainEntry& model = *job.model;
        Computation computed;
        computed.answer = compute_answer(model, job.form);
        if (computed.answer.solved) {
            computed.figures = build_shown_figures(model, computed.answer.request, job.dark, 2.0f, rasterise);
        }
        return computed;
    });
    done.answer.request = std::string();
    ComputedMessage message{std::move(done.answer), std::move(done.figures), job.generation, job.dark};
    deliver(job.sender, std::move(message), job.repainter);
}

void question_worker(QuestionJob job) {
    Reading reading = guarded_reading([&] { return read_question(job.question); });
    QuestionReadMessage message{std::move(job.question), std::move(reading), job.generation};
    deliver(job.sender, std::move(message), job.repainter);
}

void figure_worker(FigureJob job) {
    auto picture = guarded_picture([&] { return rasterise(job.svg, job.dark, job.scale); });
    FigurePictureMessage message{std::move(picture), job.generation, job.index, job.width, job.enlarged, job.dark};
    deliver(job.sender, std::move(message), job.repainter);
}

// Nothing is caught here beyond the thread's own top: a failure ends this
// thread only and is reported there.
void warm_up() {
    orvane::init_pack();
    (void)qo::rank_capabilities(orvane::pack(), "energy", 1);
}

}  // namespace qorvel
