// The regular expressions that meet outside text, on hostile texts of
// growing length. They are: the edges reader's separator split and its two
// piece patterns (input coercion); the sequence check's letter class, the
// aligned-DNA check and the Newick reader's white-space squeeze and number
// pattern (the model's procedures). The question reader and the search use
// none, and the maths-text reader's rewrites see at most 300 characters.
// Each time must grow in proportion to the length (twice the text, about
// twice the time); a pattern that rescans the rest of the text from every
// position would grow four times.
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
// A sequence of allowed letters that fails at its last one (the check
// admits at most 100,000 letters).
BENCHMARK_CAPTURE(solve_text, sequence_bad_last_letter, "bio_gc_content", "seq", "", 'A', "X",
                  std::vector<qo::NamedInput>{})
    ->Arg(25'000)->Arg(50'000)->Arg(99'999)->Complexity();
// A branch length of endless digits, and one that never closes its exponent.
BENCHMARK_CAPTURE(solve_text, newick_long_number, "bio_robinson_foulds", "tree1", "(A:", '1', ",B);",
                  std::vector<qo::NamedInput>{{"tree2", qo::InputValue::Text{"(A,B);"}}})
    ->Arg(5'000)->Arg(10'000)->Arg(19'990)->Complexity();
BENCHMARK_CAPTURE(solve_text, newick_number_bad_exponent, "bio_robinson_foulds", "tree1", "(A:1.", '5', "e+,B);",
                  std::vector<qo::NamedInput>{{"tree2", qo::InputValue::Text{"(A,B);"}}})
    ->Arg(5'000)->Arg(10'000)->Arg(19'980)->Complexity();

}  // namespace
