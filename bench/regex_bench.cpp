// Regular-expression search on a long nucleotide text: the pattern is
// compiled once per thread (cached), so these measure matching alone.
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "qo/py/regex.h"

namespace {

qo::PyValue sequence(size_t n) {
    std::mt19937 rng(7);
    const char bases[] = "ACGT";
    std::string text(n, 'A');
    for (char& c : text) c = bases[rng() % 4];
    return qo::PyValue::new_str(text);
}

// One call of the re module function `name` per iteration.
void regex_call(benchmark::State& state, const char* name, const char* pattern) {
    qo::PyValue text = sequence(100'000);
    qo::PyValue pat = qo::PyValue::new_str(pattern);
    std::vector<qo::PyValue> args{text};
    for (auto _ : state) {
        auto r = qo::regex_arg(name, pat, args);
        benchmark::DoNotOptimize(r);
    }
}

BENCHMARK_CAPTURE(regex_call, search_absent_site, "search", "GAATTCGAATTC");
BENCHMARK_CAPTURE(regex_call, search_class_run, "search", "[GC]{12}");
BENCHMARK_CAPTURE(regex_call, findall_ecori_sites, "findall", "GAATTC");

}  // namespace
