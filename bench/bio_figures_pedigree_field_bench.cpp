// The model's pedigree, cross, effective-size and sample figures at the
// heaviest inputs their builders admit, through the figure entry: the 21 x 15
// field plot (315 runs), a three-gene cross (27 runs), an 18-name pedigree
// over four generations, 40 census sizes, the coalescent genealogy and a
// 12 x 40 sample for Tajima's D. Counters give the number of figures and the
// largest SVG.
#include <benchmark/benchmark.h>

#include <string>

#include "figure_request_bench.h"


namespace {

std::string forty_sizes() {
    std::string sizes;
    for (int i = 0; i < 40; ++i) sizes += std::string(i ? ", " : "") + std::to_string(i % 7 == 3 ? 12 : 900 + 37 * i);
    return "[" + sizes + "]";
}

// Twelve sequences of 40 letters, each differing from the first at a few sites.
std::string sample_of_twelve() {
    std::string sample;
    for (int i = 0; i < 12; ++i) {
        std::string seq(40, 'A');
        for (int j = 0; j < 40; j += 3 + i) seq[static_cast<std::size_t>(j)] = "CGT"[(i + j) % 3];
        sample += (i ? " " : "") + seq;
    }
    return sample;
}

const bool registered = [] {
    const std::pair<const char*, std::string> requests[] = {
        {"ne_sex_ratio_21x15", R"({"key": "bio_ne_sex_ratio", "inputs": {"N_m": 100, "N_f": 100}})"},
        {"cross_genotype_3_genes",
         R"({"key": "bio_cross_genotype_probability", "inputs": {"parent1": "AaBbCc", "parent2": "AaBbCc", "offspring": "AaBbCc"}})"},
        {"cross_phenotype_3_genes",
         R"({"key": "bio_cross_phenotype_ratio", "inputs": {"parent1": "AaBbCc", "parent2": "AaBbCc"}})"},
        {"pedigree_18_names",
         R"({"key": "bio_pedigree_inbreeding", "inputs": {"pedigree": "F1-C1, F2-C1, F3-C2, F4-C2, F5-C3, F6-C3, F7-C4, F8-C4, F9-C5, F10-C5, C1-G1, C2-G1, C3-G2, C4-G2, G1-H, G2-H", "individual": "H"}})"},
        {"ne_fluctuating_40", R"({"key": "bio_ne_fluctuating_size", "inputs": {"sizes": )" + forty_sizes() + "}}"},
        {"coalescent_times", R"({"key": "bio_coalescent_times", "inputs": {"n": 50, "Ne": 100000}})"},
        {"tajima_d_12x40", R"({"key": "bio_tajima_d", "inputs": {"seqs": ")" + sample_of_twelve() + R"("}})"},
    };
    for (const auto& [name, request] : requests)
        benchmark::RegisterBenchmark((std::string("bio_figures_pedigree_field/") + name).c_str(), figure_request,
                                     request)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
