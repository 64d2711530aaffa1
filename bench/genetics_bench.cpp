// The genetics and population-genetics procedures: each worked example and
// the largest inputs the capabilities accept. Every iteration calls the
// procedure twice, as the runner does with its replay.
#include <benchmark/benchmark.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "orvane/procedures/genetics/genetics_procedures.h"
#include "qo/py/value.h"

namespace {

using qo::PyResult;
using qo::PyValue;
using namespace orvane;

// Times the bio_ procedures through one shared loop, run_twice: a benchmark builds its arguments
// as PyValue objects, wraps the call in a lambda and hands it over. Short arguments are mostly
// built inside the lambda and so are part of the measured time, while bulky texts, lists and
// pedigrees are built before the loop and captured by reference. The random inputs come from
// generators with fixed seeds, so repeated runs measure the same data.
PyValue S(std::string_view t) { return PyValue::new_str(t); }
PyValue I(int64_t v) { return PyValue::from_i64(v); }
PyValue F(double v) { return PyValue::from_f64(v); }
PyValue B(bool v) { return PyValue::from_bool(v); }

PyValue floats(const std::vector<double>& xs) {
    std::vector<PyValue> items;
    for (double x : xs) items.push_back(F(x));
    return PyValue::new_list(std::move(items));
}

// Each edge becomes a two-item tuple, parent first and child second. Order is kept and repeated
// edges are not merged.
PyValue pairs(const std::vector<std::pair<std::string, std::string>>& edges) {
    std::vector<PyValue> items;
    for (const auto& [p, c] : edges) items.push_back(PyValue::new_tuple({S(p), S(c)}));
    return PyValue::new_list(std::move(items));
}

// The reported time covers both calls, so halve it for the cost of one. Taking a std::function
// lets lambdas of different types share this one loop.
void run_twice(benchmark::State& state, const std::function<PyResult()>& call) {
    for (auto _ : state) {
        auto first = call();
        auto replay = call();
        // An error from either call marks the benchmark as failed. A benchmark whose expected
        // answer is an error must therefore turn it into a success inside its own lambda, as
        // BM_largest_genotype_text does.
        if (!first || !replay) state.SkipWithError("the procedure failed");
        benchmark::DoNotOptimize(first);
        benchmark::DoNotOptimize(replay);
    }
}

// --- inputs at their declared limits ---

std::string one_letter_sample() {  // 100,000 sequences, 199,999 characters
    std::string text;
    std::mt19937 rng(1);
    for (int i = 0; i < 100000; ++i) {
        // The space goes before every letter but the first, so 100,000 letters take 99,999
        // separators and no empty sequence appears at either end.
        if (i) text += ' ';
        text += "ACGT"[rng() % 4];
    }
    return text;
}

std::string long_pair() {  // two sequences of 99,999 letters
    std::string a(99999, 'A'), b(99999, 'A');
    // Positions 0, 7, 14 and so on up to 99,995 change, so the two sequences differ at 14,286
    // places and agree elsewhere.
    for (size_t i = 0; i < b.size(); i += 7) b[i] = 'C';
    return a + " " + b;
}

std::string square_sample() {  // 400 sequences of 499 letters
    std::mt19937 rng(2);
    std::string text;
    for (int i = 0; i < 400; ++i) {
        // 400 times 499 letters plus 399 spaces is 199,999 characters, the same total length as
        // the one-letter sample and the long pair.
        if (i) text += ' ';
        for (int j = 0; j < 499; ++j) text += "ACGT"[rng() % 4];
    }
    return text;
}

PyValue full_sib_line() {  // 200 pairs: 50 generations of brother-sister mating
    std::vector<std::pair<std::string, std::string>> e;
    // Generation 0 (m0 and f0) appears only as parents. Each later generation adds four pairs, for
    // example m0-m1, f0-m1, m0-f1 and f0-f1, and 50 generations make the 200.
    for (int g = 1; g <= 50; ++g)
        for (const char* sex : {"m", "f"})
            for (const char* parent : {"m", "f"})
                e.emplace_back(parent + std::to_string(g - 1), sex + std::to_string(g));
    return pairs(e);
}

PyValue dense_pedigree(int children) {  // each child of two random earlier individuals
    std::mt19937 rng(3);
    std::vector<std::pair<std::string, std::string>> e;
    // I0 to I3 are founders, so the children run from I4 to I(3 + children). Callers that ask
    // about the last child depend on this numbering.
    for (int i = 4; i < 4 + children; ++i) {
        const int a = static_cast<int>(rng() % static_cast<unsigned>(i));
        int b = static_cast<int>(rng() % static_cast<unsigned>(i - 1));
        // b is drawn from one value fewer and then moved past a, so the two parents always differ
        // without a redraw. With i = 4 and a = 1, the draws 0, 1 and 2 become 0, 2 and 3.
        if (b >= a) ++b;
        e.emplace_back("I" + std::to_string(a), "I" + std::to_string(i));
        e.emplace_back("I" + std::to_string(b), "I" + std::to_string(i));
    }
    return pairs(e);
}

PyValue sib_chain(int children) {  // each child of the two individuals before it
    std::vector<std::pair<std::string, std::string>> e;
    // I0 and I1 are the founders and the last child is I(1 + children). I2 descends from I1 and
    // I0, I3 from I2 and I1, so ancestry overlaps more with each step.
    for (int i = 2; i < 2 + children; ++i)
        for (int p : {i - 1, i - 2}) e.emplace_back("I" + std::to_string(p), "I" + std::to_string(i));
    return pairs(e);
}

// --- worked examples ---

void BM_example_nucleotide_diversity(benchmark::State& s) {
    // The three pairs of sequences differ at 1, 2 and 1 of the four sites.
    run_twice(s, [] { return bio_nucleotide_diversity(S("AAAA AAAT AATT")); });
}
void BM_example_watterson_theta(benchmark::State& s) {
    run_twice(s, [] { return bio_watterson_theta(S("AAAA AAAT AATT"), B(false)); });
}
void BM_example_tajima_d(benchmark::State& s) {
    run_twice(s, [] { return bio_tajima_d(S("AAAAAA AAAAAT AAAATT AAATTT"), B(true)); });
}
void BM_example_cross_genotype(benchmark::State& s) {
    run_twice(s, [] { return bio_cross_genotype_probability(S("Aa"), S("Aa"), S("Aa")); });
}
void BM_example_cross_phenotype(benchmark::State& s) {
    run_twice(s, [] { return bio_cross_phenotype_ratio(S("AaBb"), S("AaBb"), B(true)); });
}
void BM_example_pedigree_inbreeding(benchmark::State& s) {
    // S and D are full siblings, both children of P and Q, and X is their child. Wright's path
    // formula gives X two paths, through P and through Q, of (1/2)^3 each, which is 0.25.
    const PyValue ped = pairs({{"P", "S"}, {"Q", "S"}, {"P", "D"}, {"Q", "D"}, {"S", "X"}, {"D", "X"}});
    run_twice(s, [&] { return bio_pedigree_inbreeding(ped, S("X")); });
}
void BM_example_hardy_weinberg(benchmark::State& s) {
    run_twice(s, [] { return bio_hardy_weinberg_test(I(298), I(489), I(213)); });
}
void BM_example_hardy_weinberg_exact(benchmark::State& s) {
    run_twice(s, [] { return bio_hardy_weinberg_exact_test(I(2), I(0), I(2)); });
}
void BM_example_map_distance(benchmark::State& s) {
    run_twice(s, [] { return bio_map_distance(F(0.2), S("haldane")); });
}
void BM_example_recombination_fraction(benchmark::State& s) {
    run_twice(s, [] { return bio_recombination_fraction(F(50), S("haldane")); });
}
void BM_example_linkage_disequilibrium(benchmark::State& s) {
    run_twice(s, [] { return bio_linkage_disequilibrium(I(40), I(10), I(10), I(40)); });
}
void BM_example_haploid_selection(benchmark::State& s) {
    run_twice(s, [] { return bio_haploid_selection(F(0.5), F(1), I(1)); });
}
void BM_example_recessive_lethal(benchmark::State& s) {
    run_twice(s, [] { return bio_recessive_lethal(F(0.5), I(1)); });
}
void BM_example_heterozygote_advantage(benchmark::State& s) {
    run_twice(s, [] { return bio_heterozygote_advantage(F(0.8), F(1), F(0.6)); });
}
void BM_example_mutation_selection(benchmark::State& s) {
    run_twice(s, [] { return bio_mutation_selection_balance(F(0.0001), F(1), F(0)); });
}
void BM_example_drift_heterozygosity(benchmark::State& s) {
    run_twice(s, [] { return bio_drift_heterozygosity(I(10), I(10), I(1)); });
}
void BM_example_ne_sex_ratio(benchmark::State& s) {
    run_twice(s, [] { return bio_ne_sex_ratio(I(10), I(90)); });
}
void BM_example_ne_fluctuating(benchmark::State& s) {
    run_twice(s, [] { return bio_ne_fluctuating_size(floats({1000, 10, 1000})); });
}
void BM_example_coalescent_times(benchmark::State& s) {
    run_twice(s, [] { return bio_coalescent_times(I(2), F(1000)); });
}
void BM_example_fst(benchmark::State& s) {
    run_twice(s, [] { return bio_fst(floats({0.2, 0.8})); });
}
void BM_example_moran_fixation(benchmark::State& s) {
    run_twice(s, [] { return bio_moran_fixation(I(10), I(1), F(1)); });
}

// The worked examples keep the library's default unit, nanoseconds, while the largest inputs
// further down report milliseconds. Mind this when comparing the two groups.
BENCHMARK(BM_example_nucleotide_diversity);
BENCHMARK(BM_example_watterson_theta);
BENCHMARK(BM_example_tajima_d);
BENCHMARK(BM_example_cross_genotype);
BENCHMARK(BM_example_cross_phenotype);
BENCHMARK(BM_example_pedigree_inbreeding);
BENCHMARK(BM_example_hardy_weinberg);
BENCHMARK(BM_example_hardy_weinberg_exact);
BENCHMARK(BM_example_map_distance);
BENCHMARK(BM_example_recombination_fraction);
BENCHMARK(BM_example_linkage_disequilibrium);
BENCHMARK(BM_example_haploid_selection);
BENCHMARK(BM_example_recessive_lethal);
BENCHMARK(BM_example_heterozygote_advantage);
BENCHMARK(BM_example_mutation_selection);
BENCHMARK(BM_example_drift_heterozygosity);
BENCHMARK(BM_example_ne_sex_ratio);
BENCHMARK(BM_example_ne_fluctuating);
BENCHMARK(BM_example_coalescent_times);
BENCHMARK(BM_example_fst);
BENCHMARK(BM_example_moran_fixation);

// --- largest inputs ---

void BM_largest_diversity_one_letter(benchmark::State& s) {
    const PyValue text = S(one_letter_sample());
    run_twice(s, [&] { return bio_nucleotide_diversity(text); });
}
void BM_largest_watterson_one_letter(benchmark::State& s) {
    const PyValue text = S(one_letter_sample());
    run_twice(s, [&] { return bio_watterson_theta(text, B(false)); });
}
void BM_largest_tajima_one_letter(benchmark::State& s) {
    const PyValue text = S(one_letter_sample());
    run_twice(s, [&] { return bio_tajima_d(text, B(true)); });
}
void BM_largest_tajima_long_pair_and_square(benchmark::State& s) {
    const PyValue pair = S(long_pair());
    const PyValue square = S(square_sample());
    // The long pair goes through bio_nucleotide_diversity and only the square sample through
    // bio_tajima_d, so the time is the sum of two different procedures. If the first fails, its
    // error is returned and run_twice sees it.
    run_twice(s, [&] {
        auto r = bio_nucleotide_diversity(pair);
        return r ? bio_tajima_d(square, B(true)) : r;
    });
}
void BM_largest_cross_six_loci(benchmark::State& s) {
    // A parent heterozygous at six loci can form 2^6 = 64 gametes, so a full cross has 64 x 64 =
    // 4,096 combinations. With dominance at each locus these fall into 64 phenotypes.
    run_twice(s, [] { return bio_cross_phenotype_ratio(S("AaBbCcDdEeFf"), S("AaBbCcDdEeFf"), B(true)); });
}
void BM_largest_genotype_text(benchmark::State& s) {
    std::string text;
    // 50,000 repeats of two letters make a genotype text of 100,000 characters, set against a
    // second parent with a single locus.
    for (int i = 0; i < 50000; ++i) text += "Aa";
    const PyValue p1 = S(text);
    run_twice(s, [&] {
        auto r = bio_cross_genotype_probability(p1, S("Aa"), S("Aa"));
        // Replacing an error by none() keeps run_twice from reporting a failure. A successful
        // result passes through unchanged, so this benchmark does not tell the two outcomes apart.
        return r ? r : PyResult(PyValue::none());  // a refusal is the expected answer
    });
}
void BM_largest_pedigree_full_sib_200(benchmark::State& s) {
    const PyValue ped = full_sib_line();
    // m50 belongs to the last generation, so all 50 generations are among its ancestors.
    run_twice(s, [&] { return bio_pedigree_inbreeding(ped, S("m50")); });
}
void BM_largest_pedigree_dense_200(benchmark::State& s) {
    const PyValue ped = dense_pedigree(100);
    // I103 is the last of the 100 children; change the name together with the child count, or the
    // question is about another individual.
    run_twice(s, [&] { return bio_pedigree_inbreeding(ped, S("I103")); });
}
void BM_bound_pedigree_dense_1000(benchmark::State& s) {
    // 500 children give 1,000 pairs. As the generator's seed is fixed, the first 100 children are
    // the same as in the 200-pair benchmark, and this pedigree extends that one.
    const PyValue ped = dense_pedigree(500);
    run_twice(s, [&] { return bio_pedigree_inbreeding(ped, S("I503")); });
}
void BM_largest_pedigree_chain_200(benchmark::State& s) {
    const PyValue ped = sib_chain(100);
    run_twice(s, [&] { return bio_pedigree_inbreeding(ped, S("I101")); });
}
void BM_bound_pedigree_chain_1000(benchmark::State& s) {
    // Five times the pairs of the chain above, in the same shape, so the two times show how the
    // cost grows with the length of the chain.
    const PyValue ped = sib_chain(500);
    run_twice(s, [&] { return bio_pedigree_inbreeding(ped, S("I501")); });
}
void BM_largest_hardy_weinberg_exact(benchmark::State& s) {
    // The counts add up to 1,000 and stand in the ratio 1:2:1, the Hardy-Weinberg proportions for
    // two equally common alleles.
    run_twice(s, [] { return bio_hardy_weinberg_exact_test(I(250), I(500), I(250)); });
}
void BM_largest_selection_100000_generations(benchmark::State& s) {
    run_twice(s, [] {
        auto r = bio_haploid_selection(F(0.1), F(0.001), I(100000));
        // The second procedure runs only if the first succeeded; otherwise the first error is
        // passed on. The time therefore covers two runs of 100,000 generations.
        return r ? bio_recessive_lethal(F(0.9), I(100000)) : r;
    });
}
void BM_largest_mutation_selection_tiny_mu(benchmark::State& s) {
    // 1e-300 is still a normal double, but its square is too small to represent and becomes zero.
    run_twice(s, [] { return bio_mutation_selection_balance(F(1e-300), F(1), F(0)); });
}
void BM_largest_coalescent_100000(benchmark::State& s) {
    run_twice(s, [] { return bio_coalescent_times(I(100000), F(1e4)); });
}
void BM_largest_ne_fluctuating_200_huge(benchmark::State& s) {
    std::vector<double> sizes;
    // j / 256.0 is exact, so the 200 sizes are distinct, from 2^1000 to about 1.9e301. Each one,
    // and even their sum, is finite, but the product of any two overflows a double.
    for (int j = 0; j < 200; ++j) sizes.push_back(std::ldexp(1.0 + j / 256.0, 1000));
    const PyValue v = floats(sizes);
    run_twice(s, [&] { return bio_ne_fluctuating_size(v); });
}
void BM_largest_fst_100(benchmark::State& s) {
    std::vector<double> p;
    // The values run from 0.00 to 0.99, so an exact zero is included and 1 is not.
    for (int j = 0; j < 100; ++j) p.push_back(j / 100.0);
    const PyValue v = floats(p);
    run_twice(s, [&] { return bio_fst(v); });
}
void BM_largest_drift_and_moran(benchmark::State& s) {
    run_twice(s, [] {
        // As in the selection benchmark, two procedures are chained and timed together, and an
        // error in the first skips the second.
        auto r = bio_drift_heterozygosity(I(100000), I(3), I(100000));
        return r ? bio_moran_fixation(I(100000), I(1), F(1e-300)) : r;
    });
}

BENCHMARK(BM_largest_diversity_one_letter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_largest_watterson_one_letter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_largest_tajima_one_letter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_largest_tajima_long_pair_and_square)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_largest_cross_six_loci)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_largest_genotype_text)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_largest_pedigree_full_sib_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_largest_pedigree_dense_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_bound_pedigree_dense_1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_largest_pedigree_chain_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_bound_pedigree_chain_1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_largest_hardy_weinberg_exact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_largest_selection_100000_generations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_largest_mutation_selection_tiny_mu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_largest_coalescent_100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_largest_ne_fluctuating_200_huge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_largest_fst_100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_largest_drift_and_moran)->Unit(benchmark::kMillisecond);

}  // namespace
