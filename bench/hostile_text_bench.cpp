// The regular expressions that meet outside text, on hostile texts of
// growing length: edges pieces that nearly match, a Newick text of white
// space, aligned DNA that fails at its last base. Each time must grow in
// proportion to the length (twice the text, about twice the time); a
// pattern that rescans the rest of the text from every position would grow
// four times.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "qo/core/coerce.h"
#include "qo/core/input_value.h"
#include "qo/core/solve.h"
#include "orvane/lib/pack_registration.h"
#include "qo/pack/pack.h"

namespace {

void coerce_edges_text(benchmark::State& state, std::string unit) {
    qo::InputSpec spec;
    spec.symbol = "pedigree";
    spec.type = "edges";
    std::string text;
    while (text.size() < static_cast<size_t>(state.range(0))) text += unit;
    const qo::InputValue value(qo::InputValue::Text{text});
    for (auto _ : state) benchmark::DoNotOptimize(qo::coerce_input(spec, value));
    state.SetComplexityN(state.range(0));
}

void solve_text(benchmark::State& state, const char* key, const char* name, std::string head, char fill,
                std::string tail, std::vector<qo::NamedInput> others) {
    const std::string text = head + std::string(static_cast<size_t>(state.range(0)), fill) + tail;
    others.push_back({name, qo::InputValue::Text{text}});
    const qo::Pack& pack = orvane::pack();
    for (auto _ : state) benchmark::DoNotOptimize(qo::solve(pack, key, others));
    state.SetComplexityN(state.range(0));
}

// One piece without a separator: "a a a ..." and "a-a-a-...".
BENCHMARK_CAPTURE(coerce_edges_text, spaced_words, std::string("a "))->Arg(50'000)->Arg(100'000)->Arg(200'000)->Complexity();
BENCHMARK_CAPTURE(coerce_edges_text, dashed_words, std::string("a-"))->Arg(50'000)->Arg(100'000)->Arg(200'000)->Complexity();
BENCHMARK_CAPTURE(coerce_edges_text, separators, std::string(", "))->Arg(50'000)->Arg(100'000)->Arg(200'000)->Complexity();
BENCHMARK_CAPTURE(solve_text, newick_white_space, "bio_robinson_foulds", "tree1", "(A,", ' ', "B);",
                  std::vector<qo::NamedInput>{{"tree2", qo::InputValue::Text{"(A,B);"}}})
    ->Arg(50'000)->Arg(100'000)->Arg(200'000)->Complexity();
BENCHMARK_CAPTURE(solve_text, aligned_dna_bad_last_base, "bio_watterson_theta", "seqs", "", 'A', "X\nAAAA",
                  std::vector<qo::NamedInput>{})
    ->Arg(50'000)->Arg(100'000)->Arg(200'000)->Complexity();

}  // namespace
