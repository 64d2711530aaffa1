// One figure request through the figure entry as a benchmark: counters give
// the number of figures of the reply and its largest SVG.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "orvane/lib/pack_registration.h"
#include "qo/figures/figures_entry.h"
#include "qo/json/json_reader.h"

inline void figure_request(benchmark::State& state, const std::string& request) {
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
