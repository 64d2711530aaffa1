// Cost of the arithmetic and ordering fast paths on inline values (Int,
// Float), and a check that they allocate nothing: the program's global
// operator new counts every allocation, and each benchmark reports the
// allocations per operation as the counter "allocs".
#include <cstdint>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "qo/py/arith.h"
#include "qo/py/compare.h"

// GCC 12 inlines the replaced operators below into their callers and then
// mistakes our malloc/free pair for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

thread_local uint64_t g_allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using qo::PyValue;

template <class Op>
void run_binary(benchmark::State& state, PyValue a, PyValue b, Op op) {
    const uint64_t before = g_allocations;
    for (auto _ : state) {
        auto r = op(a, b);
        benchmark::DoNotOptimize(r);
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(g_allocations - before),
                                                  benchmark::Counter::kAvgIterations);
}

const auto kAdd = [](const PyValue& a, const PyValue& b) { return qo::add(a, b); };
const auto kMul = [](const PyValue& a, const PyValue& b) { return qo::mul(a, b); };
const auto kLt = [](const PyValue& a, const PyValue& b) { return qo::lt(a, b); };

void BM_AddIntInt(benchmark::State& s) { run_binary(s, PyValue::from_i64(12345), PyValue::from_i64(678), kAdd); }
void BM_MulIntInt(benchmark::State& s) { run_binary(s, PyValue::from_i64(12345), PyValue::from_i64(678), kMul); }
void BM_LtIntInt(benchmark::State& s) { run_binary(s, PyValue::from_i64(12345), PyValue::from_i64(678), kLt); }
void BM_AddFloatFloat(benchmark::State& s) { run_binary(s, PyValue::from_f64(1.5), PyValue::from_f64(2.25), kAdd); }
void BM_MulFloatFloat(benchmark::State& s) { run_binary(s, PyValue::from_f64(1.5), PyValue::from_f64(2.25), kMul); }
void BM_LtFloatFloat(benchmark::State& s) { run_binary(s, PyValue::from_f64(1.5), PyValue::from_f64(2.25), kLt); }
void BM_AddIntFloat(benchmark::State& s) { run_binary(s, PyValue::from_i64(12345), PyValue::from_f64(0.5), kAdd); }
// For contrast: an overflowing Int product widens to a BigInt and allocates.
void BM_MulIntIntOverflow(benchmark::State& s) {
    run_binary(s, PyValue::from_i64(INT64_MAX), PyValue::from_i64(3), kMul);
}

BENCHMARK(BM_AddIntInt);
BENCHMARK(BM_MulIntInt);
BENCHMARK(BM_LtIntInt);
BENCHMARK(BM_AddFloatFloat);
BENCHMARK(BM_MulFloatFloat);
BENCHMARK(BM_LtFloatFloat);
BENCHMARK(BM_AddIntFloat);
BENCHMARK(BM_MulIntIntOverflow);

}  // namespace
