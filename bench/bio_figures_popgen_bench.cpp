// The population-genetics and abundance figures of the heaviest inputs
// their builders admit, through the figure entry: haploid selection (200
// runs) and the recessive lethal (180 runs) at t = 100,000, both Leslie
// figures of eight age classes (74 runs) and the exact Hardy-Weinberg test
// of 60 possible heterozygote counts. Counters give the number of figures
// and the largest SVG.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>

#include "figure_request_bench.h"


namespace {

const bool registered = [] {
    const std::pair<const char*, std::string> requests[] = {
        {"haploid_selection_t100000",
         R"({"key": "bio_haploid_selection", "inputs": {"p0": 0.1, "s": 0.3, "t": 100000}})"},
        {"recessive_lethal_t100000", R"({"key": "bio_recessive_lethal", "inputs": {"q0": 0.5, "t": 100000}})"},
        {"leslie_projection_8_classes",
         R"({"key": "bio_leslie_projection", "inputs": {"F": [0, 0.5, 1, 1.2, 1.2, 1, 0.8, 0.5], "S": [0.6, 0.7, 0.8, 0.8, 0.8, 0.7, 0.6], "n0": [100, 80, 60, 50, 40, 30, 20, 10], "t": 500}})"},
        {"hardy_weinberg_exact_60_counts",
         R"({"key": "bio_hardy_weinberg_exact_test", "inputs": {"n_AA": 59, "n_Aa": 0, "n_aa": 60}})"},
    };
    for (const auto& [name, request] : requests)
        benchmark::RegisterBenchmark((std::string("bio_figures_popgen/") + name).c_str(), figure_request, request)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
