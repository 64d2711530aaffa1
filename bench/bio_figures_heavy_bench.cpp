// The model's figures of the heaviest inputs their builders admit, through
// the figure entry: a 100,000-base digest (map refused, gel of 27 runs) and
// GC profile (300 windows), a 16 x 16 alignment table (256 runs) and the
// titration of a 2,000-residue peptide (173 runs). Counters give the number
// of figures and the largest SVG.
#include <benchmark/benchmark.h>

#include <string>

#include "figure_request_bench.h"


namespace {

std::string repeat(std::string_view unit, std::size_t letters) {
    std::string text;
    while (text.size() < letters) text += unit;
    text.resize(letters);
    return text;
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
        benchmark::RegisterBenchmark((std::string("bio_figures_heavy/") + name).c_str(), figure_request, request)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
