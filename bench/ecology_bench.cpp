// The ecology and population-model procedures: every worked example, and the
// largest inputs their limits allow (rarefaction of 100000 individuals,
// Brillouin of 200000, flux balance over 15 metabolites and 20 reactions).
// Each iteration calls the procedure twice, as a solve and its replay do.
#include <benchmark/benchmark.h>

#include <functional>
#include <random>
#include <vector>

#include "orvane/procedures/ecology/ecology_procedures.h"
#include "orvane/procedures/models/models_procedures.h"

namespace {

using qo::PyResult;
using qo::PyValue;

// Makes a list of float values. Whole numbers in the captures below, such as {10, 20}, become
// doubles on the way in, so the procedures receive floats and not integers.
PyValue floats(const std::vector<double>& xs) {
    std::vector<PyValue> items;
    for (double x : xs) items.push_back(PyValue::from_f64(x));
    return PyValue::new_list(std::move(items));
}
PyValue text(const char* s) { return PyValue::new_str(s); }
PyValue integer(int64_t n) { return PyValue::from_i64(n); }
PyValue number(double x) { return PyValue::from_f64(x); }
PyValue no() { return PyValue::from_bool(false); }

// Runs the procedure once untimed, so inputs it refuses are reported as an error and not timed as
// a quick answer. That first run also builds any static inputs, such as those of largest_network,
// before timing starts. The reported time covers two calls.
void both_runs(benchmark::State& state, const std::function<PyResult()>& run) {
    if (!run()) {
        state.SkipWithError("the procedure does not answer these inputs");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(run());
        benchmark::DoNotOptimize(run());
    }
}

// Gives BENCHMARK_CAPTURE one function to register under many names. The lambdas passed to it
// build their inputs on every call, so that cost is part of their time.
void worked(benchmark::State& state, std::function<PyResult()> run) { both_runs(state, run); }

// A dense network whose zero flux is feasible: random stoichiometry in
// -2..2, bounds around 0, a random objective.
PyResult largest_network() {
    // Built once and then shared by all calls. The fixed seed gives the same network in every run,
    // which keeps timings comparable.
    static const auto inputs = [] {
        std::mt19937_64 rng(2024);
        std::vector<PyValue> rows;
        for (int i = 0; i < 15; ++i) {
            std::vector<double> row;
            // The remainder is 0 to 4 and must become a signed int before 2 is taken away: the
            // generator's type is unsigned, so 0 - 2 would wrap to a huge number where -2 is
            // wanted.
            for (int j = 0; j < 20; ++j) row.push_back(static_cast<double>(static_cast<int>(rng() % 5) - 2));
            rows.push_back(floats(row));
        }
        std::vector<double> lb, ub, c;
        for (int j = 0; j < 20; ++j) {
            // Lower bounds fall in -10..0 and upper bounds in 1..10, so zero lies within every
            // pair and the all-zero flux satisfies both the bounds and the balance. The conversion
            // to double comes before the minus sign, as negating the unsigned value would wrap.
            lb.push_back(-static_cast<double>(rng() % 11));
            ub.push_back(static_cast<double>(1 + rng() % 10));
            c.push_back(static_cast<double>(static_cast<int>(rng() % 7) - 3));
        }
        return std::vector<PyValue>{PyValue::new_list(rows), floats(lb), floats(ub), floats(c)};
    }();
    return orvane::bio_flux_balance_analysis(inputs[0], inputs[1], inputs[2], inputs[3], no());
}

}  // namespace

using namespace orvane;

BENCHMARK_CAPTURE(worked, shannon, [] { return bio_shannon_diversity(floats({10, 10, 10, 10}), text("e"), no()); });
BENCHMARK_CAPTURE(worked, simpson, [] { return bio_simpson_diversity(floats({10, 10, 10, 10}), text("infinite"), no()); });
BENCHMARK_CAPTURE(worked, brillouin, [] { return bio_brillouin_diversity(floats({5, 3, 2}), no()); });
BENCHMARK_CAPTURE(worked, dominance, [] { return bio_dominance_indices(floats({50, 30, 20}), no()); });
BENCHMARK_CAPTURE(worked, richness, [] { return bio_richness_indices(floats({10, 20, 30, 40}), no()); });
BENCHMARK_CAPTURE(worked, goods_coverage, [] { return bio_goods_coverage(floats({1, 1, 2, 6})); });
BENCHMARK_CAPTURE(worked, beta_diversity, [] { return bio_beta_diversity(floats({6, 7, 4, 0}), floats({10, 0, 6, 3}), no()); });
BENCHMARK_CAPTURE(worked, species_area, [] {
    return bio_species_area(floats({1, 10, 100, 1000}), floats({10, 20, 40, 80}), no());
});
BENCHMARK_CAPTURE(worked, chao1, [] { return bio_chao1(floats({1, 1, 1, 2, 2, 5, 10}), text("classic"), no()); });
BENCHMARK_CAPTURE(worked, ace, [] { return bio_ace(floats({1, 1, 2, 3, 5, 8, 20, 50}), integer(10), no()); });
BENCHMARK_CAPTURE(worked, rarefaction, [] { return bio_rarefaction(floats({2, 1, 1}), integer(2), no()); });
BENCHMARK_CAPTURE(worked, petersen, [] { return bio_petersen_estimate(integer(100), integer(80), integer(12), no()); });
// The three lists run in parallel, one entry per sample. The last holds the marked animals at
// large before each sample: 0 at first, then 10, then 10 + (10 - 2) = 18, as the two recaptures
// were marked already.
BENCHMARK_CAPTURE(worked, schumacher_eschmeyer, [] {
    return bio_schumacher_eschmeyer(floats({10, 10, 10}), floats({0, 2, 3}), floats({0, 10, 18}), no());
});
BENCHMARK_CAPTURE(worked, faith_pd, [] { return bio_faith_pd(text("((A:1,B:2):3,(C:4,D:5):6);"), text("A B"), no()); });
// Three age classes take only two survival values, one for each step from a class to the next; the
// growth-rate case below has two classes and one value.
BENCHMARK_CAPTURE(worked, leslie_projection, [] {
    return bio_leslie_projection(floats({0, 1.5, 1}), floats({0.5, 0.8}), floats({100, 50, 20}), integer(1), no());
});
BENCHMARK_CAPTURE(worked, leslie_growth_rate, [] { return bio_leslie_growth_rate(floats({0, 2}), floats({0.5}), no()); });
BENCHMARK_CAPTURE(worked, chemostat, [] {
    return bio_chemostat_steady_state(number(1), number(1), number(0.5), number(0.5), number(10), no());
});
BENCHMARK_CAPTURE(worked, flux_balance, [] {
    // Two balances over four reactions, so the bounds and the objective have four entries each.
    // The rows require v1 = v2 and v2 = v3 + v4. The objective is v3, which can reach 8, the upper
    // bound of v2, when v4 is 0.
    const PyValue S = PyValue::new_list({floats({1, -1, 0, 0}), floats({0, 1, -1, -1})});
    return bio_flux_balance_analysis(S, floats({0, 0, 0, 0}), floats({10, 8, 100, 3}), floats({0, 0, 1, 0}), no());
});

// 500 species of 200 individuals, half of them drawn.
BENCHMARK_CAPTURE(worked, rarefaction_100000_even, [] {
    // The parentheses matter: they make 500 entries of 200, whereas braces would make a list of
    // the two numbers 500 and 200.
    return bio_rarefaction(floats(std::vector<double>(500, 200)), integer(50000), no());
})->Unit(benchmark::kMillisecond);
// Counts 1, 2, ..., 446 and a remainder: every species a different binomial.
BENCHMARK_CAPTURE(worked, rarefaction_100000_spread, [] {
    std::vector<double> counts;
    double total = 0;
    // Stops while at least 1000 individuals remain. The last k taken is 444, with a total of
    // 98790, because adding 445 would give 99235, above 99000.
    for (int k = 1; total + k <= 100000 - 1000; ++k) {
        counts.push_back(k);
        total += k;
    }
    // The remainder, 100000 - 98790 = 1210, brings the total to exactly 100000 and is larger than
    // every count before it, so no two counts are equal.
    counts.push_back(100000 - total);
    return bio_rarefaction(floats(counts), integer(50000), no());
})->Unit(benchmark::kMillisecond);
// The largest multinomial coefficient of 200 species: 200 counts of 1000.
BENCHMARK_CAPTURE(worked, brillouin_200000_even, [] {
    return bio_brillouin_diversity(floats(std::vector<double>(200, 1000)), no());
})->Unit(benchmark::kMillisecond);
// The same 200000 individuals in only two species: few terms, each with a very large factorial,
// against the many smaller ones above.
BENCHMARK_CAPTURE(worked, brillouin_200000_two, [] {
    return bio_brillouin_diversity(floats({100000, 100000}), no());
})->Unit(benchmark::kMillisecond);
// Its inputs are static, so unlike the lambdas above it is timed without the cost of building
// them.
BENCHMARK_CAPTURE(worked, flux_balance_15x20, largest_network)->Unit(benchmark::kMillisecond);
