// The sequence procedures on the longest texts they accept, each solved
// twice per iteration as the runner's replay does: the instability index and
// the k-mer count of 100,000 letters must stay under 20 ms for both runs.
#include <string>

#include <benchmark/benchmark.h>

#include "orvane/procedures/sequences/sequences_procedures.h"

namespace {

using qo::PyValue;

// A linear congruential generator that relies on unsigned wraparound at 64 bits. The fixed start
// makes every call return the same text, and a shorter text is a prefix of a longer one.
std::string protein_text(size_t length) {
    const std::string letters = "ACDEFGHIKLMNPQRSTVWY";
    std::string out;
    uint64_t state = 1;
    for (size_t i = 0; i < length; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The low bits of such a generator repeat after short periods, so the letter is picked
        // from the high bits.
        out += letters[(state >> 33) % letters.size()];
    }
    return out;
}

std::string dna_text(size_t length) {
    std::string out;
    uint64_t state = 7;
    for (size_t i = 0; i < length; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        out += "ACGT"[(state >> 33) % 4];
    }
    return out;
}

// Both calls count towards one iteration's time. The operands are built by the callers before the
// loop and stay out of it.
template <class Call>
void both_runs(benchmark::State& state, Call call) {
    for (auto _ : state) {
        for (int run = 0; run < 2; ++run) {
            auto r = call();
            if (!r) state.SkipWithError("the procedure failed");
            benchmark::DoNotOptimize(r);
        }
    }
}

void BM_InstabilityIndex100k(benchmark::State& state) {
    const PyValue seq = PyValue::new_str(protein_text(100000));
    both_runs(state, [&] { return orvane::bio_instability_index(seq); });
}

void BM_KmerCounts100k(benchmark::State& state) {
    const PyValue seq = PyValue::new_str(dna_text(100000));
    // k comes from the Arg values at the registration.
    const PyValue k = PyValue::from_i64(state.range(0));
    both_runs(state, [&] { return orvane::bio_kmer_counts(seq, k); });
}

void BM_Gravy100k(benchmark::State& state) {
    const PyValue seq = PyValue::new_str(protein_text(100000));
    both_runs(state, [&] { return orvane::bio_gravy(seq); });
}

void BM_IsoelectricPoint100k(benchmark::State& state) {
    const PyValue seq = PyValue::new_str(protein_text(100000));
    both_runs(state, [&] { return orvane::bio_isoelectric_point(seq); });
}

void BM_LongestOrf100k(benchmark::State& state) {
    // In random DNA about 3 codons in 64 are stops, so open frames are short and numerous.
    const PyValue seq = PyValue::new_str(dna_text(100000));
    both_runs(state, [&] { return orvane::bio_longest_orf(seq); });
}

void BM_TmNearestNeighbor100k(benchmark::State& state) {
    const PyValue seq = PyValue::new_str(dna_text(100000));
    const PyValue na = PyValue::from_f64(50), c = PyValue::from_f64(25);
    both_runs(state, [&] { return orvane::bio_tm_nearest_neighbor(seq, na, c, c); });
}

void BM_EditDistance2000(benchmark::State& state) {
    const PyValue a = PyValue::new_str(dna_text(2000));
    // Sixteen of the twenty protein letters do not occur in the DNA text, so the two texts are far
    // apart and a shortcut for similar texts would gain little.
    const PyValue b = PyValue::new_str(protein_text(2000));
    both_runs(state, [&] { return orvane::bio_edit_distance(a, b); });
}

}  // namespace

BENCHMARK(BM_InstabilityIndex100k)->Unit(benchmark::kMillisecond);
// Small k gives few distinct keys, at most 64 for k = 3, while from k = 20 nearly every window is
// distinct. At k = 5000 there are 95,001 windows, and reading each one afresh would touch about
// 475 million letters.
BENCHMARK(BM_KmerCounts100k)->Arg(3)->Arg(8)->Arg(20)->Arg(64)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gravy100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IsoelectricPoint100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongestOrf100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TmNearestNeighbor100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditDistance2000)->Unit(benchmark::kMillisecond);
