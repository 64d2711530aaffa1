// Per-call cost of the engine's exp, log and pow, beside the C library's for
// scale. Inputs are drawn once and cycled, so the loop measures the kernel
// and not the generator.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "qo/core/math_kernels.h"

namespace {

// Two loops, for one and for two arguments, take the function as a template parameter, so the
// engine's kernels and the C library's functions run through the same code. Each pair compared
// uses the same ranges and seeds, hence identical inputs.
constexpr std::size_t input_count = 4096;  // a power of two: cheap wrap-around

std::vector<double> uniform_inputs(double lo, double hi, unsigned seed) {
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> dist(lo, hi);
    std::vector<double> xs(input_count);
    for (double& x : xs) x = dist(gen);
    return xs;
}

template <double (*Fn)(double)>
void unary(benchmark::State& state, double lo, double hi) {
    const std::vector<double> xs = uniform_inputs(lo, hi, 1);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Fn(xs[i]));
        // The mask takes 4,095 back to 0. It works only while input_count is a power of two.
        i = (i + 1) & (input_count - 1);
    }
    state.SetItemsProcessed(state.iterations());
}

template <double (*Fn)(double, double)>
void binary(benchmark::State& state) {
    const std::vector<double> xs = uniform_inputs(0.01, 100.0, 2);
    // Bases are positive, so every power is real, and the extremes stay near 1e60. A separate seed
    // keeps exponents independent of bases.
    const std::vector<double> ys = uniform_inputs(-30.0, 30.0, 3);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Fn(xs[i], ys[i]));
        i = (i + 1) & (input_count - 1);
    }
    state.SetItemsProcessed(state.iterations());
}

// std::exp is overloaded; these wrappers give the template one plain function to name.
double libc_exp(double x) { return std::exp(x); }
double libc_log(double x) { return std::log(x); }
double libc_pow(double x, double y) { return std::pow(x, y); }

// e^700 is about 1e304, so results neither overflow nor become subnormal.
void BM_KernelExp(benchmark::State& state) { unary<qo::kernel::exp>(state, -700.0, 700.0); }
void BM_KernelLog(benchmark::State& state) { unary<qo::kernel::log>(state, 1e-300, 1e300); }
void BM_KernelLogNearOne(benchmark::State& state) { unary<qo::kernel::log>(state, 0.95, 1.05); }
void BM_KernelPow(benchmark::State& state) { binary<qo::kernel::pow>(state); }
void BM_LibcExp(benchmark::State& state) { unary<libc_exp>(state, -700.0, 700.0); }
void BM_LibcLog(benchmark::State& state) { unary<libc_log>(state, 1e-300, 1e300); }
void BM_LibcPow(benchmark::State& state) { binary<libc_pow>(state); }

}  // namespace

BENCHMARK(BM_KernelExp);
BENCHMARK(BM_KernelLog);
BENCHMARK(BM_KernelLogNearOne);
BENCHMARK(BM_KernelPow);
BENCHMARK(BM_LibcExp);
BENCHMARK(BM_LibcLog);
BENCHMARK(BM_LibcPow);
