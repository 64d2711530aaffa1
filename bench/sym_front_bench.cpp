// The maths-text front end and two symbolic operations on typical typed
// formulas (a few dozen parse-tree nodes each): reading the text into an
// expression, expanding it, and differentiating it once. Each benchmark
// reports the median of its repetitions.
#include <array>
#include <string_view>

#include <benchmark/benchmark.h>

#include "qo/sym/expr.h"
#include "qo/symparse/maths_text.h"

namespace {

constexpr std::array<std::string_view, 6> kFormulas = {
    "2x^2 + 3x - 5",
    "(x+1)(x-1)(x+2)",
    "sin^2(x) + cos^2(x)",
    "x*e^(-x/2) + ln(x+1)",
    "3(x+y)^3 - 2xy + sqrt(x^2 + 1)",
    "(1 - x/4)^5 / (1 + x^2)",
};

// The formula's expression; nan (and an error on the state) if it is not read.
qo::Expr read(benchmark::State& state, std::string_view text) {
    auto e = qo::parse_maths_text(text);
    if (e) return *e;
    state.SkipWithError("formula not read");
    return qo::Expr::nan();
}

void sym_parse(benchmark::State& state) {
    const std::string_view text = kFormulas[static_cast<size_t>(state.range(0))];
    read(state, text);
    for (auto _ : state) {
        auto e = qo::parse_maths_text(text);
        benchmark::DoNotOptimize(e);
    }
}

void sym_expand(benchmark::State& state) {
    const qo::Expr e = read(state, kFormulas[static_cast<size_t>(state.range(0))]);
    for (auto _ : state) {
        auto r = qo::Expr::expand(e);
        benchmark::DoNotOptimize(r);
    }
}

void sym_diff(benchmark::State& state) {
    const qo::Expr e = read(state, kFormulas[static_cast<size_t>(state.range(0))]);
    for (auto _ : state) {
        qo::Expr r = qo::Expr::diff(e, "x");
        benchmark::DoNotOptimize(r);
    }
}

BENCHMARK(sym_parse)->DenseRange(0, kFormulas.size() - 1)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(sym_expand)->DenseRange(0, kFormulas.size() - 1)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(sym_diff)->DenseRange(0, kFormulas.size() - 1)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
