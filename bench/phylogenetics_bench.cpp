// Phylogenetics procedures: every worked example, and the largest inputs
// they accept (30 taxa for the distance trees, 100,000 letters for the
// sequence distances, a 5,000-leaf caterpillar and a 10,000-level nesting
// for the tree readers). Each iteration calls the procedure twice, as a
// solve does with its replay.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "orvane/procedures/phylogenetics/phylogenetics_procedures.h"

namespace {

using qo::PyValue;

PyValue str(const std::string& s) { return PyValue::new_str(s); }

// Builds a nested list holding a float for every cell, so the whole numbers in the worked examples
// also go in as floats. Rows are copied as given; symmetry and a zero diagonal are up to the
// caller.
PyValue matrix(const std::vector<std::vector<double>>& rows) {
    std::vector<PyValue> out;
    for (const auto& row : rows) {
        std::vector<PyValue> items;
        for (double x : row) items.push_back(PyValue::from_f64(x));
        out.push_back(PyValue::new_list(std::move(items)));
    }
    return PyValue::new_list(std::move(out));
}

// Distances of 30 taxa on a random additive tree (no ties).
PyValue random_additive_matrix(unsigned seed, int n) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> length(0.5, 5.0);
    // The tree is a spine with one branch hanging off it per taxon: x[i] is where the branch joins
    // the spine and p[i] is the branch's length. Each step along the spine is at least 0.5, so no
    // two taxa share a joining point.
    std::vector<double> x(n), p(n);
    double at = 0;
    for (int i = 0; i < n; ++i) {
        at += length(rng);
        x[i] = at;
        p[i] = length(rng);
    }
    std::vector<std::vector<double>> d(n, std::vector<double>(n, 0.0));
    // A path goes down one branch, along the spine and up the other. With x = 2 and 5 and p = 1
    // and 3, the distance is 1 + 3 + 3 = 7. The formula is symmetric in i and j, and the diagonal
    // keeps its zeros.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (i != j) d[i][j] = p[i] + p[j] + (x[i] > x[j] ? x[i] - x[j] : x[j] - x[i]);
    return matrix(d);
}

std::vector<std::string> taxa(size_t n) {
    std::vector<std::string> names;
    for (size_t k = 0; k < n; ++k) names.push_back("t" + std::to_string(k));
    return names;
}

// Writes a Newick tree in which each further name joins everything before it. Three names give two
// opening brackets, then t0, then ",t1)" and ",t2)", which makes "((t0,t1),t2);". There must be at
// least one name, because the bracket count is size() - 1 on an unsigned type.
std::string caterpillar(const std::vector<std::string>& names) {
    std::string text(names.size() - 1, '(');
    text += names[0];
    for (size_t k = 1; k < names.size(); ++k) text += "," + names[k] + ")";
    return text + ";";
}

// One draw per letter, so with the same seed a shorter text is a prefix of a longer one. The large
// distance benchmarks rely on this to make two texts agree over a chosen stretch.
std::string random_dna(unsigned seed, size_t length) {
    std::mt19937 rng(seed);
    std::string s;
    for (size_t i = 0; i < length; ++i) s += "ACGT"[rng() % 4];
    return s;
}

// The time reported for an iteration covers both calls. Whatever the lambda builds itself, such as
// a mode string, is timed too, while values captured from outside the loop are not.
template <class Call>
void twice(benchmark::State& state, Call call) {
    for (auto _ : state) {
        for (int run = 0; run < 2; ++run) {
            auto r = call();
            if (!r) state.SkipWithError(r.error().message.c_str());
            benchmark::DoNotOptimize(r);
        }
    }
}

// --- worked examples ---

void BM_RobinsonFouldsExample(benchmark::State& state) {
    // Only the split that sets E and F apart is in both trees. Each tree has two that the other
    // lacks, a symmetric difference of 4.
    const PyValue a = str("((A,B),(C,D),(E,F));"), b = str("((A,C),(B,D),(E,F));");
    twice(state, [&] { return orvane::bio_robinson_foulds(a, b, PyValue::from_bool(false)); });
}
BENCHMARK(BM_RobinsonFouldsExample)->Unit(benchmark::kMicrosecond);

void BM_FitchExample(benchmark::State& state) {
    // Each of the four sites needs one change on this tree, for example A, A, G, G at the first,
    // so the parsimony score is 4.
    const PyValue tree = str("((A,B),(C,D));"), states = str("A:AACG B:AATG C:GACT D:GGCT");
    twice(state, [&] { return orvane::bio_fitch_parsimony(tree, states, PyValue::from_bool(false)); });
}
BENCHMARK(BM_FitchExample)->Unit(benchmark::kMicrosecond);

void BM_UpgmaExample(benchmark::State& state) {
    // These distances are ultrametric: A and B join at 2, C joins them at 4 and D at 6, with no
    // unequal distances to average.
    const PyValue d = matrix({{0, 2, 4, 6}, {2, 0, 4, 6}, {4, 4, 0, 6}, {6, 6, 6, 0}});
    twice(state, [&] { return orvane::bio_upgma(d, str("average")); });
}
BENCHMARK(BM_UpgmaExample)->Unit(benchmark::kMicrosecond);

void BM_NeighborJoiningExample(benchmark::State& state) {
    // The closest pair is not the first to join. The last two taxa are 3 apart and score 3*3 - 30
    // - 27 = -48, but the first two score 3*5 - 31 - 34 = -50, which is lower.
    const PyValue d = matrix({{0, 5, 9, 9, 8}, {5, 0, 10, 10, 9}, {9, 10, 0, 8, 7}, {9, 10, 8, 0, 3}, {8, 9, 7, 3, 0}});
    twice(state, [&] { return orvane::bio_neighbor_joining(d, PyValue::from_bool(true)); });
}
BENCHMARK(BM_NeighborJoiningExample)->Unit(benchmark::kMicrosecond);

void BM_JukesCantorExample(benchmark::State& state) {
    // Two sites of ten differ, so p = 0.2 and the distance is -3/4 ln(1 - 4/3 * 0.2), about 0.233.
    const PyValue a = str("AAAAAAAAAA"), b = str("AAAAAAAACC");
    twice(state, [&] { return orvane::bio_jukes_cantor_distance(a, b); });
}
BENCHMARK(BM_JukesCantorExample)->Unit(benchmark::kMicrosecond);

void BM_KimuraExample(benchmark::State& state) {
    // A to G twice is two transitions and A to C is one transversion, so P = 0.2 and Q = 0.1, and
    // the distance is about 0.402.
    const PyValue a = str("AAAAAAAAAA"), b = str("AAAAAAAGGC");
    twice(state, [&] { return orvane::bio_kimura_distance(a, b); });
}
BENCHMARK(BM_KimuraExample)->Unit(benchmark::kMicrosecond);

void BM_TreeCountExample(benchmark::State& state) {
    twice(state, [&] { return orvane::bio_tree_count(PyValue::from_i64(5), str("unrooted")); });
}
BENCHMARK(BM_TreeCountExample)->Unit(benchmark::kMicrosecond);

// --- largest inputs ---

void BM_RobinsonFouldsCaterpillar5000(benchmark::State& state) {
    std::vector<std::string> names = taxa(5000);
    const PyValue a = str(caterpillar(names));
    // The first tree's text must be built before this swap. Afterwards the trees differ in a
    // single group: t0, t1, t2 in one and t0, t1, t3 in the other.
    std::swap(names[2], names[3]);
    const PyValue b = str(caterpillar(names));
    twice(state, [&] { return orvane::bio_robinson_foulds(a, b, PyValue::from_bool(false)); });
}
BENCHMARK(BM_RobinsonFouldsCaterpillar5000)->Unit(benchmark::kMillisecond);

void BM_RobinsonFouldsDeepest(benchmark::State& state) {
    // The brackets around "A,B" add depth but no taxa, so both trees have the same four leaves and
    // the cost lies in the nesting.
    const std::string deep = "(" + std::string(9990, '(') + "A,B" + std::string(9990, ')') + ",C,D);";
    const PyValue a = str(deep), b = str("((A,C),B,D);");
    twice(state, [&] { return orvane::bio_robinson_foulds(a, b, PyValue::from_bool(false)); });
}
BENCHMARK(BM_RobinsonFouldsDeepest)->Unit(benchmark::kMillisecond);

// A 2,000-leaf caterpillar with 45 sites per leaf: 100,000 characters of states.
void BM_FitchCaterpillar2000x45(benchmark::State& state) {
    const std::vector<std::string> names = taxa(2000);
    std::string states;
    // Seeding with the leaf's index gives each leaf its own sequence and keeps the text the same
    // on every run.
    for (size_t k = 0; k < names.size(); ++k) states += names[k] + ":" + random_dna(unsigned(k), 45) + " ";
    const PyValue tree = str(caterpillar(names)), text = str(states);
    twice(state, [&] { return orvane::bio_fitch_parsimony(tree, text, PyValue::from_bool(false)); });
}
BENCHMARK(BM_FitchCaterpillar2000x45)->Unit(benchmark::kMillisecond);

// 16 leaves with 6,000 sites of up to 16 letters each.
void BM_FitchWideAlphabet16x6000(benchmark::State& state) {
    std::mt19937 rng(9);
    const std::vector<std::string> names = taxa(16);
    std::string states;
    for (const std::string& name : names) {
        states += name + ":";
        // Letters run from A to P, so a site can show a different letter at each of the 16 leaves.
        for (int i = 0; i < 6000; ++i) states += static_cast<char>('A' + rng() % 16);
        states += " ";
    }
    // A fully balanced tree, four joins deep. Its leaf names must match those from taxa(16).
    const PyValue tree = str("((((t0,t1),(t2,t3)),((t4,t5),(t6,t7))),(((t8,t9),(t10,t11)),((t12,t13),(t14,t15))));");
    const PyValue text = str(states);
    twice(state, [&] { return orvane::bio_fitch_parsimony(tree, text, PyValue::from_bool(false)); });
}
BENCHMARK(BM_FitchWideAlphabet16x6000)->Unit(benchmark::kMillisecond);

void BM_Upgma30(benchmark::State& state) {
    const PyValue d = random_additive_matrix(3, 30);
    twice(state, [&] { return orvane::bio_upgma(d, str("average")); });
}
BENCHMARK(BM_Upgma30)->Unit(benchmark::kMicrosecond);

void BM_NeighborJoining30(benchmark::State& state) {
    const PyValue d = random_additive_matrix(4, 30);
    twice(state, [&] { return orvane::bio_neighbor_joining(d, PyValue::from_bool(true)); });
}
BENCHMARK(BM_NeighborJoining30)->Unit(benchmark::kMicrosecond);

void BM_JukesCantor100000(benchmark::State& state) {
    // The first half of b repeats a, and the rest is independent and differs at about three sites
    // in four, so p is near 0.375. Two unrelated texts would sit near 0.75, where the logarithm's
    // argument reaches zero.
    const PyValue a = str(random_dna(1, 100000)),
                  b = str(random_dna(2, 100000).replace(0, 50000, random_dna(1, 50000)));
    twice(state, [&] { return orvane::bio_jukes_cantor_distance(a, b); });
}
BENCHMARK(BM_JukesCantor100000)->Unit(benchmark::kMillisecond);

void BM_Kimura100000(benchmark::State& state) {
    // With 70% shared, P is near 0.075 and Q near 0.15, which leaves both logarithms an argument
    // near 0.7.
    const PyValue a = str(random_dna(1, 100000)),
                  b = str(random_dna(2, 100000).replace(0, 70000, random_dna(1, 70000)));
    twice(state, [&] { return orvane::bio_kimura_distance(a, b); });
}
BENCHMARK(BM_Kimura100000)->Unit(benchmark::kMillisecond);

void BM_TreeCount100Rooted(benchmark::State& state) {
    // The count of rooted binary trees is the product of the odd numbers up to 197, far beyond 64
    // bits, so this measures big-integer work.
    twice(state, [&] { return orvane::bio_tree_count(PyValue::from_i64(100), str("rooted")); });
}
BENCHMARK(BM_TreeCount100Rooted)->Unit(benchmark::kMicrosecond);

}  // namespace
