// format(value, spec) on the specs procedures use most: fixed decimals, the
// result normaliser's ".12g", grouped integers and a padded field.
#include <benchmark/benchmark.h>

#include "qo/py/format.h"

namespace {

// Every benchmark here hands one fixed value and one spec to a shared loop, which formats it once
// per iteration and gives the text to DoNotOptimize so that the call is not dropped. Items equal
// iterations, so the reported rate is format calls per second.
void run_format(benchmark::State& state, const qo::PyValue& value, const char* spec) {
    for (auto _ : state) benchmark::DoNotOptimize(qo::format(value, spec));
    state.SetItemsProcessed(state.iterations());
}

void BM_format_float_fixed(benchmark::State& state) { run_format(state, qo::PyValue::from_f64(3.14159), ".3f"); }
BENCHMARK(BM_format_float_fixed);

void BM_format_float_sig12(benchmark::State& state) { run_format(state, qo::PyValue::from_f64(1.0 / 3), ".12g"); }
BENCHMARK(BM_format_float_sig12);

void BM_format_float_padded(benchmark::State& state) {
    // Under Python's rules this gives "-1,234.57", nine characters, with three spaces in front to
    // fill the width of 12.
    run_format(state, qo::PyValue::from_f64(-1234.5678), ">+12,.2f");
}
BENCHMARK(BM_format_float_padded);

void BM_format_int_grouped(benchmark::State& state) { run_format(state, qo::PyValue::from_i64(1234567890), ","); }
BENCHMARK(BM_format_int_grouped);

void BM_format_int_hex(benchmark::State& state) { run_format(state, qo::PyValue::from_i64(0xC0FFEE), "#010x"); }
BENCHMARK(BM_format_int_hex);

void BM_format_int_plain(benchmark::State& state) { run_format(state, qo::PyValue::from_i64(-42), ""); }
BENCHMARK(BM_format_int_plain);

}  // namespace
