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

#include "orvane/lib/pack_registration.h"
#include "qo/figures/figures_entry.h"
#include "qo/json/json_reader.h"

namespace {

void popgen_figures(benchmark::State& state, std::string request) {
    const qo::Pack& pack = orvane::pack();
    std::string reply;
    for (auto _ : state) {
        reply = qo::figures_json(pack, request);
        benchmark::DoNotOptimize(reply.data());
    }
    std::size_t largest = 0, figures = 0;
    if (auto parsed = qo::json::parse_json(reply); parsed && parsed->is_array())
        for (const qo::json::Value& figure : parsed->as_array()) {
            ++figures;
            if (const qo::json::Value* svg = figure.find("svg"); svg && svg->is_string())
                largest = std::max(largest, svg->as_string().size());
        }
    state.counters["figures"] = static_cast<double>(figures);
    state.counters["largest_svg_bytes"] = static_cast<double>(largest);
}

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
        benchmark::RegisterBenchmark((std::string("bio_figures_popgen/") + name).c_str(), popgen_figures, request)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
