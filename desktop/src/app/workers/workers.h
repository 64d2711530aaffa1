// The worker jobs behind start_compute, start_question and
// start_figure_picture: what each thread owns (copies only, nothing borrowed
// from the window), its body, and the catch that turns a failure inside a
// job into the result the window shows in its place.
//
//   start_* (window thread) -> job record -> start_detached_thread
//   -> *_worker: run the job under guard -> send one AppMessage -> repaint
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/app_message.h"
#include "compute/computed_answer.h"
#include "orvane/lib/domain_entry.h"
#include "model/capability_form.h"
#include "platform/message_channel.h"
#include "search/reading.h"
#include "window/repainter.h"

namespace qorvel {

struct ComputeJob {
    Sender<AppMessage> sender;
    CapabilityForm form;
    const orvane::DomainEntry* model = nullptr;
    std::shared_ptr<Repainter> repainter;
    std::uint64_t generation = 0;
    bool dark = false;
};

struct QuestionJob {
    Sender<AppMessage> sender;
    std::string question;  // trimmed
    std::shared_ptr<Repainter> repainter;
    std::uint64_t generation = 0;
};

struct FigureJob {
    Sender<AppMessage> sender;
    std::string svg;
    std::shared_ptr<Repainter> repainter;
    std::uint64_t generation = 0;
    std::size_t index = 0;
    float scale = 1;
    std::uint32_t width = 0;
    bool enlarged = false;
    bool dark = false;
};

void compute_worker(ComputeJob job);
void question_worker(QuestionJob job);
void figure_worker(FigureJob job);

// The answer and figures of a compute job, or the stand-in answer when the
// work fails (the failure is reported as a panic of this thread first).
struct Computation {
    ComputedAnswer answer;
    std::vector<ShownFigure> figures;
};
Computation guarded_computation(const std::function<Computation()>& work);
Reading guarded_reading(const std::function<Reading()>& work);
std::shared_ptr<const FigureImage> guarded_picture(const std::function<std::shared_ptr<const FigureImage>()>& work);

inline constexpr const char* kComputationStopped = "This computation stopped unexpectedly. Try other inputs.";
inline constexpr const char* kReadingStopped = "Reading this question stopped unexpectedly. Try other words.";

// Starts a job's thread; false when it could not start. Replaceable so that
// tests can make starting fail.
using JobStarter = std::function<bool(std::function<void()> body)>;
JobStarter set_job_starter(JobStarter starter);

// Rasterises a figure's SVG in a theme at a scale. The program installs
// render_figure at start-up (raster/render_figure.h); with none installed
// a job yields no picture.
using FigureJobRasteriser = ThemedRasteriser;
void set_figure_job_rasteriser(FigureJobRasteriser rasteriser);

}  // namespace qorvel
