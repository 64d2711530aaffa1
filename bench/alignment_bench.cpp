// Alignment procedures at the largest size they accept: two sequences of
// 1,000 letters (a length product of 1,000,000 cells). Each iteration calls
// the procedure twice, as a solve does with its replay.
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "orvane/procedures/alignment/alignment_procedures.h"

namespace {

using qo::PyValue;

// Times three alignment procedures, each on its own pair of random sequences. The letters come
// from a generator with a fixed seed, so repeated runs of one build align the same text, and each
// sequence has a seed of its own. Both sequences are made before the timed loop, which keeps their
// making out of the figure.
std::string random_letters(unsigned seed, size_t length, std::string_view alphabet) {
    std::mt19937 rng(seed);
    // Both bounds are included, hence the minus one: for "ACGT" the index runs from 0 to 3. The
    // alphabet must not be empty, or the upper bound wraps to the largest size_t.
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::string s;
    for (size_t i = 0; i < length; ++i) s += alphabet[pick(rng)];
    return s;
}

PyValue f(double x) { return PyValue::from_f64(x); }

void BM_GlobalAffine1000x1000(benchmark::State& state) {
    const PyValue a = PyValue::new_str(random_letters(1, 1000, "ACGT"));
    const PyValue b = PyValue::new_str(random_letters(2, 1000, "ACGT"));
    for (auto _ : state) {
        // The reported time covers both calls, so one alignment takes about half of it.
        for (int run = 0; run < 2; ++run) {
            auto r = orvane::bio_global_alignment_affine(a, b, f(2), f(-1), f(-5), f(-1));
            // SkipWithError does not leave the function: the rest of the body still runs, and the
            // timed loop ends at its next step.
            if (!r) state.SkipWithError("alignment failed");
            benchmark::DoNotOptimize(r);
        }
    }
}
BENCHMARK(BM_GlobalAffine1000x1000)->Unit(benchmark::kMillisecond);

void BM_LocalAffine1000x1000(benchmark::State& state) {
    const PyValue a = PyValue::new_str(random_letters(3, 1000, "ACGT"));
    const PyValue b = PyValue::new_str(random_letters(4, 1000, "ACGT"));
    for (auto _ : state) {
        for (int run = 0; run < 2; ++run) {
            auto r = orvane::bio_local_alignment_affine(a, b, f(2), f(-1), f(-3), f(-1));
            if (!r) state.SkipWithError("alignment failed");
            benchmark::DoNotOptimize(r);
        }
    }
}
BENCHMARK(BM_LocalAffine1000x1000)->Unit(benchmark::kMillisecond);

void BM_ProteinGlobalBlosum62_1000x1000(benchmark::State& state) {
    const PyValue a = PyValue::new_str(random_letters(5, 1000, "ACDEFGHIKLMNPQRSTVWY"));
    const PyValue b = PyValue::new_str(random_letters(6, 1000, "ACDEFGHIKLMNPQRSTVWY"));
    for (auto _ : state) {
        for (int run = 0; run < 2; ++run) {
            auto r = orvane::bio_protein_global_blosum62(a, b, f(-11), f(-1));
            if (!r) state.SkipWithError("alignment failed");
            benchmark::DoNotOptimize(r);
        }
    }
}
BENCHMARK(BM_ProteinGlobalBlosum62_1000x1000)->Unit(benchmark::kMillisecond);

}  // namespace
