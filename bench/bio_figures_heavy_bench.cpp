// The model's figures of the heaviest inputs their builders admit, through
// the figure entry: a 100,000-base digest (map refused, gel of 27 runs) and
// GC profile (300 windows), a 16 x 16 alignment table (256 runs) and the
// titration of a 2,000-residue peptide (173 runs). Counters give the number
// of figures and the largest SVG.
#include <benchmark/benchmark.h>

#include <string>

#include "orvane/lib/pack_registration.h"
#include "qo/figures/figures_entry.h"
#include "qo/json/json_reader.h"

namespace {

std::string repeat(std::string_view unit, std::size_t letters) {
    std::string text;
    while (text.size() < letters) text += unit;
    text.resize(letters);
    return text;
}

void heavy_figures(benchmark::State& state, std::string request) {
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
    const std::string sites = repeat("AGCTTGAATTCCA", 100000);
    const std::pair<const char*, std::string> requests[] = {
        {"restriction_sites_100k",
         R"({"key": "bio_restriction_sites", "inputs": {"seq": ")" + sites + R"(", "enzyme": "AluI"}})"},
        {"gc_content_100k", R"({"key": "bio_gc_content", "inputs": {"seq": ")" + sites + R"("}})"},
        {"global_alignment_16x16",
         R"({"key": "bio_global_alignment_score", "inputs": {"seq1": "GATTACAGATTACAGA", "seq2": "GCATGCUGCATGCUGC", "match": 1, "mismatch": -1, "gap": -1}})"},
        {"isoelectric_point_2000",
         R"({"key": "bio_isoelectric_point", "inputs": {"seq": ")" + repeat("ACDEFGHIKLMNPQRSTVWY", 2000) + R"("}})"},
    };
    for (const auto& [name, request] : requests)
        benchmark::RegisterBenchmark((std::string("bio_figures_heavy/") + name).c_str(), heavy_figures, request)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
