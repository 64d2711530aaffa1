// The native runner's own cost around a procedure: key recognition, the
// inputs turned into values, the replay run and the comparison of the two
// results. The procedure here is trivial, so the time is the runner's; it
// should be a few microseconds at most.
#include <benchmark/benchmark.h>

#include <string_view>

#include "orvane/lib/native_dispatch.h"
#include "qo/py/arith.h"

namespace {

using qo::PyResult;
using qo::PyValue;

// y = 2x, with one counted multiplication: the cheapest honest procedure.
PyResult twice(PyValue x) {
    QO_TRY(PyValue y, qo::mul(x, PyValue::from_i64(2)));
    return PyValue::new_dict({{PyValue::new_str("y"), y}, {PyValue::new_str("x"), x}});
}

// Two runs of a two-input procedure with a hidden option.
PyResult sum_pair(PyValue a, PyValue b, PyValue) {
    QO_TRY(PyValue s, qo::add(a, b));
    return PyValue::new_dict({{PyValue::new_str("s"), s}});
}

constexpr orvane::CapabilityRow rows[] = {
    orvane::row<&twice>("bench_twice", "x"),
    orvane::row<&sum_pair>("bench_sum_pair", "a b", orvane::hidden_bool("wrong", false)),
};
constinit const orvane::CapabilityTable table{rows};

void BM_RunnerKeyRecognition(benchmark::State& state) {
    const std::string_view keys[] = {"bio_fst", "bio_secondary_structure_fraction", "bio_protein_net_charge",
                                     "bio_map_distancf", "bio_no_such_capability_of_28"};
    const orvane::CapabilityTable& model = orvane::capability_table();
    for (auto _ : state) {
        for (std::string_view key : keys) benchmark::DoNotOptimize(model.find(key));
    }
    state.SetItemsProcessed(state.iterations() * std::size(keys));
}
BENCHMARK(BM_RunnerKeyRecognition);

void BM_ProcedureAlone(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(twice(PyValue::from_f64(1.5)));
}
BENCHMARK(BM_ProcedureAlone);

void BM_RunnerTrivialProcedure(benchmark::State& state) {
    const qo::NativeArguments inputs{{"x", qo::CoercedInput::Number{1.5}}};
    for (auto _ : state) benchmark::DoNotOptimize(orvane::dispatch_native(table, "bench_twice", inputs));
}
BENCHMARK(BM_RunnerTrivialProcedure)->Unit(benchmark::kMicrosecond);

void BM_RunnerTwoInputsHiddenOption(benchmark::State& state) {
    const qo::NativeArguments inputs{{"a", qo::CoercedInput::Number{1.5}}, {"b", qo::CoercedInput::Integer{2}}};
    for (auto _ : state) benchmark::DoNotOptimize(orvane::dispatch_native(table, "bench_sum_pair", inputs));
}
BENCHMARK(BM_RunnerTwoInputsHiddenOption)->Unit(benchmark::kMicrosecond);

}  // namespace
