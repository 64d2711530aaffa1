// The screen-state snapshot of a capability page with its answer and
// figures, as every control line's outcome builds it on the window thread:
// it must stay well under a frame (16 ms). Counters give the snapshot's
// compact size.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include "app/app.h"
#include "app/app_operations.h"
#include "app/snapshot/screen_state.h"
#include "compute/computed_answer.h"
#include "orvane/model_id.h"
#include "qo/json/json_writer.h"

namespace {

using namespace qorvel;

void snapshot_of_capability_page(benchmark::State& state, const char* key, const char* search) {
    ImGui::CreateContext();
    ImGui::GetIO().DisplaySize = {1320, 860};
    UiContext context;
    App app;
    open_capability(app, context, orvane::kModelId, key, false);
    CapabilityPage& page = *capability_page(app.view);
    page.answer = compute_answer(*page.model, page.form);
    for (const ShownFigure& figure : build_shown_figures(*page.model, page.answer->request, false, 1.0f, {})) {
        FigureSlot slot;
        slot.figure = figure;
        page.figures.push_back(std::move(slot));
    }
    app.search_text = search;
    FrameRecord& last = app.frame_bookkeeping.previous;
    last.layout_name = "wide";
    for (int i = 0; i < 40; ++i) last.regions["widget:" + std::to_string(i)] = Rect{1, 2, 30, 40};
    const ScreenGeometry geometry{1.0f, Rect{0, 0, 1320, 860}};
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = qo::json::to_text(screen_state_json(app, geometry));
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["figures"] = static_cast<double>(page.figures.size());
    ImGui::DestroyContext();
}

BENCHMARK_CAPTURE(snapshot_of_capability_page, kmer_counts, "bio_kmer_counts", "")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(snapshot_of_capability_page, global_alignment_with_search, "bio_global_alignment_score", "gc content")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
