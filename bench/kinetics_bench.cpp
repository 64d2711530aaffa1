// The enzyme-kinetics fits at their largest input size (200 points), each
// iteration running the procedure twice as the runner and its replay check
// do. Data are fixed: exact model values with a deterministic 2% scatter.
#include <cmath>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "orvane/procedures/kinetics/kinetics_procedures.h"

namespace {

using qo::PyResult;
using qo::PyValue;

// Times five kinetics procedures, four of them on synthetic measurements. Those four compute rates
// from a known rate law over a shared geometric grid of concentrations, multiply each rate by a
// repeatable factor and convert the vectors to lists before timing starts. The progress benchmark
// passes single numbers and shares only the timing loop.
constexpr int kPoints = 200;

PyValue float_list(const std::vector<double>& xs) {
    std::vector<PyValue> items;
    for (double x : xs) items.push_back(PyValue::from_f64(x));
    return PyValue::new_list(std::move(items));
}

// A scatter factor in [0.98, 1.02], the same on every run.
double scatter(int i) {
    // Adding 1 keeps x from being zero for the first point. The unsigned products wrap modulo
    // 2^64, so the sequence is well defined.
    uint64_t x = 0x9E3779B97F4A7C15ull * static_cast<uint64_t>(i + 1);
    x ^= x >> 29;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 32;
    // The remainder lies in 0 to 10,000: 0 gives 0.98, 5,000 gives 1.00 and 10,000 gives 1.02.
    return 0.98 + 0.04 * static_cast<double>(x % 10001) / 10000.0;
}

// Concentrations from 0.05 to 100, geometric, repeated every `period` points.
std::vector<double> concentrations(int period) {
    std::vector<double> S;
    // The exponent runs from 0 to 1 within a period, from 0.05 up to 0.05 x 2000 = 100. The period
    // must be at least 2, since it is divided by period - 1.
    for (int i = 0; i < kPoints; ++i) S.push_back(0.05 * std::pow(2000.0, static_cast<double>(i % period) / (period - 1)));
    return S;
}

template <class Run>
void run_twice(benchmark::State& state, Run run) {
    // This untimed call finds a failing procedure before the loop starts; results inside the loop
    // are not checked.
    const PyResult first = run();
    if (!first) {
        state.SkipWithError(first.error().message.c_str());
        return;
    }
    for (auto _ : state) {
        PyResult a = run();
        PyResult b = run();
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
    }
}

void BM_MichaelisMentenFit(benchmark::State& state) {
    const std::vector<double> S = concentrations(kPoints);
    std::vector<double> v;
    for (int i = 0; i < kPoints; ++i) v.push_back(10.0 * S[i] / (2.0 + S[i]) * scatter(i));
    const PyValue s = float_list(S), rates = float_list(v);
    run_twice(state, [&] { return orvane::bio_michaelis_menten_fit(s, rates); });
}

void BM_HillFit(benchmark::State& state) {
    const std::vector<double> S = concentrations(kPoints);
    std::vector<double> v;
    for (int i = 0; i < kPoints; ++i) {
        // At a concentration of 4, u is 1 and the rate before scatter is half of the maximum 10.
        const double u = std::pow(S[i] / 4.0, 2.0);
        v.push_back(10.0 * u / (1.0 + u) * scatter(i));
    }
    const PyValue s = float_list(S), rates = float_list(v), no = PyValue::from_bool(false);
    run_twice(state, [&] { return orvane::bio_hill_fit(s, rates, no); });
}

void BM_CompetitiveInhibitionFit(benchmark::State& state) {
    // The grid repeats after 100 points, so each concentration occurs once without inhibitor and
    // once with inhibitor at 2.
    const std::vector<double> S = concentrations(kPoints / 2);
    std::vector<double> I, v;
    for (int i = 0; i < kPoints; ++i) {
        I.push_back(i < kPoints / 2 ? 0.0 : 2.0);
        // The inhibitor raises the half-rate concentration from 1 to 1 x (1 + 2/1) = 3 and leaves
        // the maximum at 10.
        v.push_back(10.0 * S[i] / (1.0 * (1.0 + I[i] / 1.0) + S[i]) * scatter(i));
    }
    const PyValue s = float_list(S), inhibitor = float_list(I), rates = float_list(v);
    const PyValue model = PyValue::new_str("competitive");
    run_twice(state, [&] { return orvane::bio_competitive_inhibition_fit(s, inhibitor, rates, model); });
}

void BM_LineweaverBurk(benchmark::State& state) {
    const std::vector<double> S = concentrations(kPoints);
    std::vector<double> v;
    for (int i = 0; i < kPoints; ++i) v.push_back(10.0 * S[i] / (2.0 + S[i]) * scatter(i));
    const PyValue s = float_list(S), rates = float_list(v);
    run_twice(state, [&] { return orvane::bio_lineweaver_burk(s, rates); });
}

void BM_MichaelisMentenProgress(benchmark::State& state) {
    const PyValue S0 = PyValue::from_f64(10), vmax = PyValue::from_f64(1), km = PyValue::from_f64(2);
    const PyValue t = PyValue::from_f64(5), no = PyValue::from_bool(false);
    run_twice(state, [&] { return orvane::bio_michaelis_menten_progress(S0, vmax, km, t, no); });
}

}  // namespace

// Only the statistics over the five repetitions are printed, not the single runs.
BENCHMARK(BM_MichaelisMentenFit)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_HillFit)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CompetitiveInhibitionFit)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LineweaverBurk)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_MichaelisMentenProgress)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
