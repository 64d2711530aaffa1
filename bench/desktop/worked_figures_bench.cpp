// Rasterising the worked examples' figures at scale 2.0. Every capability's
// worked example is computed once and its figures' SVG kept; each is timed
// once, and the benchmark then draws the slowest of them (named in its label).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "compute/computed_answer.h"
#include "model/capability_form.h"
#include "model/manifest_shelf.h"
#include "orvane/lib/domain_entry.h"
#include "raster/render_figure.h"

namespace {

// One drawn figure and the capability it came from. The same key can occur several times, because
// one worked example may draw more than one figure.
struct WorkedFigure {
    std::string key;
    std::string svg;
};

// Returns an empty list when the domain or its manifest is not found, and passes over capabilities
// that have no form or no solved answer.
std::vector<WorkedFigure> worked_figures() {
    std::vector<WorkedFigure> figures;
    const orvane::DomainEntry* domain = orvane::find_domain("orvane");
    const qorvel::Manifest* manifest = qorvel::manifest_for("orvane");
    if (!domain || !manifest) return figures;
    std::vector<std::string> keys;
    for (const auto& [key, cap] : manifest->caps) keys.push_back(key);
    // Sorting makes the order of the figures independent of the order in which the manifest holds
    // its capabilities.
    std::sort(keys.begin(), keys.end());
    for (const std::string& key : keys) {
        const auto form = qorvel::load_capability(key);
        if (!form) continue;
        const qorvel::ComputedAnswer answer = qorvel::compute_answer(*domain, *form);
        if (!answer.solved) continue;
        // The SVGs are taken from the image callback, not from the returned figures. It stores
        // each one it is given and returns null, so nothing is rasterised while collecting.
        qorvel::build_shown_figures(*domain, answer.request, false, 2.0f,
                                    [&](const std::string& svg, bool, float) -> std::shared_ptr<const qorvel::FigureImage> {
                                        figures.push_back({key, svg});
                                        return nullptr;
                                    });
    }
    return figures;
}

void BM_SlowestWorkedFigureAtScale2(benchmark::State& state) {
    static const std::vector<WorkedFigure> figures = worked_figures();
    // This check must come before the choice of the slowest figure, which would otherwise be one
    // with an empty key and SVG. The return keeps the timed loop from starting after the error.
    if (figures.empty()) {
        state.SkipWithError("no worked example drew a figure");
        return;
    }
    // The library may call this function several times while it settles the iteration count. The
    // static keeps the trial drawing to one round and every call on the same figure.
    static const WorkedFigure slowest = [] {
        WorkedFigure worst;
        // Starting below zero lets the first figure win whatever its time. The strict comparison
        // then keeps the earlier of two equals: times of 3, 7 and 7 ms select the second figure.
        double worst_ms = -1;
        for (const WorkedFigure& figure : figures) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(qorvel::render_figure(figure.svg, false, 2.0f));
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (ms > worst_ms) worst_ms = ms, worst = figure;
        }
        return worst;
    }();
    for (auto _ : state) {
        auto image = qorvel::render_figure(slowest.svg, false, 2.0f);
        if (!image) state.SkipWithError("the figure did not rasterise");
        benchmark::DoNotOptimize(image);
    }
    state.SetLabel(slowest.key + " of " + std::to_string(figures.size()) + " figures");
}
BENCHMARK(BM_SlowestWorkedFigureAtScale2)->Unit(benchmark::kMillisecond);

}  // namespace
