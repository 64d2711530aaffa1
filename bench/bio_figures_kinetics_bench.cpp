// The kinetics and model figures with the most re-runs, through the figure
// entry: the progress curves (282 runs: 101 times, the half time and three
// starts of 60 times), the chemostat operating diagram (90 dilution rates)
// and the largest flux network drawn (6 metabolites, 8 reactions). Counters
// give the number of figures and the largest SVG.
#include <benchmark/benchmark.h>

#include <string>

#include "figure_request_bench.h"


namespace {

const bool registered = [] {
    const std::pair<const char*, const char*> requests[] = {
        {"progress_curves",
         R"({"key": "bio_michaelis_menten_progress", "inputs": {"S0": 10, "Vmax": 1, "Km": 2, "t": 5}})"},
        {"progress_curves_large_start",
         R"({"key": "bio_michaelis_menten_progress", "inputs": {"S0": 1e6, "Vmax": 1, "Km": 2000, "t": 1e5}})"},
        {"chemostat_90_rates",
         R"({"key": "bio_chemostat_steady_state", "inputs": {"mu_max": 1, "Ks": 1, "Y": 0.5, "D": 0.5, "S0": 1000}})"},
        {"flux_network_6x8",
         R"({"key": "bio_flux_balance_analysis", "inputs": {"S": [[1,-1,0,0,0,0,0,0],[0,1,-1,0,0,0,0,0],[0,0,1,-1,0,0,0,0],[0,0,0,1,-1,0,0,0],[0,0,0,0,1,-1,0,0],[0,0,0,0,0,1,-1,-1]], "lb": [0,0,0,0,0,0,0,0], "ub": [10,9,8,7,6,5,4,3], "c": [0,0,0,0,0,0,1,0]}})"},
    };
    for (const auto& [name, request] : requests)
        benchmark::RegisterBenchmark((std::string("bio_figures_kinetics/") + name).c_str(), figure_request,
                                     std::string(request))
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
