// Str methods on a 100,000-character DNA-like text (ACGT with a space every
// 64 characters on average): the ASCII paths that sequence procedures lean on.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "qo/py/str_methods.h"

namespace {

constexpr size_t kLength = 100000;

// Deterministic pseudo-random bases, so every run measures the same text.
const qo::PyValue& dna_text() {
    static const qo::PyValue text = [] {
        std::string s;
        s.reserve(kLength);
        uint32_t state = 12345;
        while (s.size() < kLength) {
            state = state * 1664525u + 1013904223u;
            s += (state >> 26) == 0 ? ' ' : "ACGT"[(state >> 24) & 3];
        }
        return qo::PyValue::new_str(std::move(s));
    }();
    return text;
}

void run_method(benchmark::State& state, const char* name, std::vector<qo::PyValue> args) {
    const qo::StrText text = qo::str_text(dna_text());
    for (auto _ : state) {
        auto r = qo::str_call_method(text, name, args);
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kLength));
}

void BM_str_upper(benchmark::State& state) { run_method(state, "upper", {}); }
BENCHMARK(BM_str_upper);

void BM_str_lower(benchmark::State& state) { run_method(state, "lower", {}); }
BENCHMARK(BM_str_lower);

void BM_str_split_blanks(benchmark::State& state) { run_method(state, "split", {}); }
BENCHMARK(BM_str_split_blanks);

void BM_str_split_sep(benchmark::State& state) { run_method(state, "split", {qo::PyValue::new_str(" ")}); }
BENCHMARK(BM_str_split_sep);

// A motif that does not occur: the whole text is searched.
void BM_str_find_absent(benchmark::State& state) {
    run_method(state, "find", {qo::PyValue::new_str("ACGTACGTTTTTGGGGCCCCAAAA")});
}
BENCHMARK(BM_str_find_absent);

// The first occurrence past a start position: the index is counted back.
void BM_str_find_from(benchmark::State& state) {
    run_method(state, "find", {qo::PyValue::new_str("GATTACA"), qo::PyValue::from_i64(50000)});
}
BENCHMARK(BM_str_find_from);

void BM_str_count(benchmark::State& state) { run_method(state, "count", {qo::PyValue::new_str("CG")}); }
BENCHMARK(BM_str_count);

// The reverse complement's table lookup (the reversal is a slice, not timed).
void BM_str_translate_complement(benchmark::State& state) {
    const qo::PyValue table = qo::PyValue::new_dict({
        {qo::PyValue::from_i64('A'), qo::PyValue::new_str("T")},
        {qo::PyValue::from_i64('C'), qo::PyValue::new_str("G")},
        {qo::PyValue::from_i64('G'), qo::PyValue::new_str("C")},
        {qo::PyValue::from_i64('T'), qo::PyValue::new_str("A")},
    });
    const std::string_view text = dna_text().str();
    for (auto _ : state) {
        auto r = qo::str_translate(text, table);
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kLength));
}
BENCHMARK(BM_str_translate_complement);

}  // namespace
