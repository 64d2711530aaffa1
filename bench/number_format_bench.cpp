// The three number texts on values typical of results and messages.
#include <benchmark/benchmark.h>

#include <array>

#include "qo/core/number_format.h"

namespace {

// Each benchmark formats all six values per iteration and counts six items, so the reported rate
// is per number, not per pass. The first value is not 0.3 but 0.30000000000000004, which needs 17
// significant digits to read back exactly.
constexpr std::array<double, 6> typical = {0.1 + 0.2, 1234.5678, 6.02214076e23, 1.5e-7, 42.0, -0.000123456};

void BM_float_repr(benchmark::State& state) {
    for (auto _ : state)
        for (double x : typical) benchmark::DoNotOptimize(qo::float_repr(x));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(typical.size()));
}
BENCHMARK(BM_float_repr);

void BM_format_sig(benchmark::State& state) {
    const auto n = static_cast<unsigned>(state.range(0));
    for (auto _ : state)
        for (double x : typical) benchmark::DoNotOptimize(qo::format_sig(x, n));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(typical.size()));
}
// Registers two runs; the argument reaches the function as state.range(0), the n of 4 or 6.
BENCHMARK(BM_format_sig)->Arg(4)->Arg(6);

void BM_json_double_text(benchmark::State& state) {
    for (auto _ : state)
        for (double x : typical) benchmark::DoNotOptimize(qo::json_double_text(x));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(typical.size()));
}
BENCHMARK(BM_json_double_text);

}  // namespace
