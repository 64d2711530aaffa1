// Regular-expression search on a long nucleotide text: the pattern is
// compiled once per thread (cached), so these measure matching alone.
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "py/regex.h"

namespace {

qo::PyValue sequence(size_t n) {
    std::mt19937 rng(7);
    const char bases[] = "ACGT";
    std::string text(n, 'A');
    for (char& c : text) c = bases[rng() % 4];
    return qo::PyValue::new_str(text);
}

void search(benchmark::State& state, const char* pattern) {
    qo::PyValue text = sequence(100'000);
    qo::PyValue pat = qo::PyValue::new_str(pattern);
    std::vector<qo::PyValue> args{text};
    for (auto _ : state) {
        auto r = qo::regex_arg("search", pat, args);
        benchmark::DoNotOptimize(r);
    }
}

void findall(benchmark::State& state, const char* pattern) {
    qo::PyValue text = sequence(100'000);
    qo::PyValue pat = qo::PyValue::new_str(pattern);
    std::vector<qo::PyValue> args{text};
    for (auto _ : state) {
        auto r = qo::regex_arg("findall", pat, args);
        benchmark::DoNotOptimize(r);
    }
}

BENCHMARK_CAPTURE(search, absent_site, "GAATTCGAATTC");
BENCHMARK_CAPTURE(search, class_run, "[GC]{12}");
BENCHMARK_CAPTURE(findall, ecori_sites, "GAATTC");

}  // namespace
