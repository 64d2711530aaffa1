// Where the self-test's time goes, each phase alone on one thread with the
// pack, question index and font databases already built: computing the 83
// worked examples (alone, then with their figures made), rasterising the
// figures at scale 1.0,
// baking the window's fonts, measuring the formulas, reading the questions;
// and the whole collection on 1 and 2 worker threads.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "model/manifest_shelf.h"
#include "orvane/lib/domain_entry.h"
#include "raster/render_figure.h"
#include "selftest/formula_fonts.h"
#include "selftest/manifest_checks.h"
#include "selftest/run_selftest.h"

namespace {

using namespace qorvel;

// The function-local static builds the pipeline on the first call and keeps it for the life of the
// process, so later calls only hand back a reference and the benchmarks below share one object.
const SelftestPipeline& pipeline() {
    static const SelftestPipeline shared = program_pipeline();
    return shared;
}

// Walks the topics of the "orvane" catalogue row and loads the form of each capability key. A key
// that yields no form is left out, so the result can be shorter than the catalogue. Every call
// loads the forms afresh, which is why callers do it before their timed loop.
std::vector<CapabilityForm> forms() {
    std::vector<CapabilityForm> all;
    for (const IndexTopic& topic : pipeline().catalogue_row("orvane")->topics) {
        for (const CapabilityTriple& cap : topic.caps) {
            if (auto form = load_capability(cap.key)) all.push_back(std::move(*form));
        }
    }
    return all;
}

// The lambda runs once, to initialise the static, so the examples are solved on the first call
// only and later calls return the same list. Requests of unsolved answers are dropped, since
// figures are made from solved requests.
const std::vector<std::string>& solved_requests() {
    static const std::vector<std::string> requests = [] {
        std::vector<std::string> solved;
        for (const CapabilityForm& form : forms()) {
            const ComputedAnswer answer = pipeline().compute("orvane", form);
            if (answer.solved) solved.push_back(answer.request);
        }
        return solved;
    }();
    return requests;
}

// The forms are loaded before the loop and stay out of the timing. One iteration computes the
// whole set, so the time per capability is the reported time divided by the "capabilities"
// counter.
void BM_SelftestWorkedExamplesComputed(benchmark::State& state) {
    const std::vector<CapabilityForm> all = forms();
    for (auto _ : state) {
        for (const CapabilityForm& form : all) benchmark::DoNotOptimize(pipeline().compute("orvane", form));
    }
    state.counters["capabilities"] = static_cast<double>(all.size());
}
BENCHMARK(BM_SelftestWorkedExamplesComputed)->Unit(benchmark::kMillisecond);

// The same with the figures made (not rasterised) right after each solve,
// as the workers do, so the figure entry reuses the solve.
void BM_SelftestWorkedExamplesWithFiguresMade(benchmark::State& state) {
    const std::vector<CapabilityForm> all = forms();
    const orvane::DomainEntry& domain = *orvane::find_domain("orvane");
    for (auto _ : state) {
        for (const CapabilityForm& form : all) {
            const ComputedAnswer answer = pipeline().compute("orvane", form);
            if (answer.solved) benchmark::DoNotOptimize(build_shown_figures(domain, answer.request, false, 1.0f, {}));
        }
    }
}
BENCHMARK(BM_SelftestWorkedExamplesWithFiguresMade)->Unit(benchmark::kMillisecond);

void BM_SelftestFiguresRasterised(benchmark::State& state) {
    std::vector<std::string> svgs;
    for (const std::string& request : solved_requests()) {
        for (const ShownFigure& figure : build_shown_figures(*orvane::find_domain("orvane"), request, false, 1.0f, {})) {
            // The SVG is copied because the list of figures it belongs to lives only as long as
            // this inner loop.
            svgs.push_back(figure.svg);
        }
    }
    // Solving and figure making are finished by now, so only render_figure is timed; one iteration
    // draws the whole set.
    for (auto _ : state) {
        for (const std::string& svg : svgs) benchmark::DoNotOptimize(render_figure(svg, false, 1.0f));
    }
    state.counters["figures"] = static_cast<double>(svgs.size());
}
BENCHMARK(BM_SelftestFiguresRasterised)->Unit(benchmark::kMillisecond);

void BM_SelftestFontsBaked(benchmark::State& state) {
    // The empty callback leaves only the work that measure_with_program_fonts does around it,
    // repeated in each iteration.
    for (auto _ : state) measure_with_program_fonts([](const FormulaMeasure&) {});
}
BENCHMARK(BM_SelftestFontsBaked)->Unit(benchmark::kMillisecond);

void BM_SelftestFormulasMeasured(benchmark::State& state) {
    const Manifest& manifest = *manifest_for("orvane");
    // Here the timed loop sits inside the callback, the reverse of BM_SelftestFontsBaked: the
    // fonts are set up once, before timing starts, and the measurer is used only while the
    // callback runs.
    measure_with_program_fonts([&](const FormulaMeasure& measure) {
        for (auto _ : state) {
            // Fresh counts in each iteration keep the totals of one pass from running into the
            // next.
            MathCounts counts;
            check_formulas(measure, "orvane", manifest, counts);
            benchmark::DoNotOptimize(counts);
        }
    });
}
BENCHMARK(BM_SelftestFormulasMeasured)->Unit(benchmark::kMillisecond);

void BM_SelftestQuestionsRead(benchmark::State& state) {
    const Manifest& manifest = *manifest_for("orvane");
    for (auto _ : state) {
        AskCounts counts;
        check_questions(pipeline(), "orvane", manifest, counts);
        benchmark::DoNotOptimize(counts);
    }
}
BENCHMARK(BM_SelftestQuestionsRead)->Unit(benchmark::kMillisecond);

void BM_SelftestCollected(benchmark::State& state) {
    // The first option is the number of worker threads, taken from the Arg values of the
    // registration, 1 and then 2.
    const SelftestOptions options{static_cast<unsigned>(state.range(0)), false, stderr};
    for (auto _ : state) benchmark::DoNotOptimize(collect_selftest(pipeline(), options));
}
// Wall-clock time is needed because the default measure is the CPU time of the benchmark's own
// thread, which leaves out work done on other threads.
BENCHMARK(BM_SelftestCollected)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
