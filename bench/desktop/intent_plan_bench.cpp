// Planning a sentence of one to four clauses against a capability page's
// snapshot, as the window thread does for a "do" step, without and with a
// figure-title lookup.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "automation/intent_plan.h"
#include "qo/json/json_reader.h"
#include "qo_source_root.h"

namespace {

qo::json::Value capability_page(const char* name = "capability_solved") {
    std::ifstream in(std::filesystem::path(QO_SOURCE_ROOT) / "desktop/tests/window/golden" / (std::string(name) + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    return *qo::json::parse_json(text.str());
}

void BM_PlanSentence(benchmark::State& state) {
    static const char* const kSentences[] = {
        "compute",
        "set seq to ATGCGCGC then compute",
        "dark mode, set seq to ATGC and compute",
        "open gc content and set seq to ATGCGCGC then compute and take a screenshot",
    };
    const qo::json::Value page = capability_page();
    const char* sentence = kSentences[state.range(0) - 1];
    for (auto _ : state) {
        auto plan = qorvel::recognize_intent(sentence, page);
        benchmark::DoNotOptimize(plan);
    }
}
BENCHMARK(BM_PlanSentence)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

// The same on the GC content page, where a changed input makes the figure
// clause look the titles up: the capability is solved and its figures asked
// for, once per sentence. A lookup needs a change first: two to four clauses.
void BM_PlanSentenceWithFigureTitles(benchmark::State& state) {
    static const char* const kSentences[] = {
        "set seq to ATGCGCGC and show the second figure",
        "set seq to ATGCGCGC, enlarge the gc fraction plot and compute",
        "dark mode, set seq to ATGCGCGC, enlarge the gc fraction plot and compute",
    };
    const qo::json::Value page = capability_page("reading");
    const char* sentence = kSentences[state.range(0) - 2];
    for (auto _ : state) {
        auto plan = qorvel::recognize_intent(sentence, page);
        benchmark::DoNotOptimize(plan);
    }
}
BENCHMARK(BM_PlanSentenceWithFigureTitles)->DenseRange(2, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
