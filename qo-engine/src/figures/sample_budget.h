// The bound on the engine's own extra solves for one figure request: a
// point cap, an allowance of interpreter work steps derived from the cost of
// one solve, and (clock on) 250 ms of wall-clock time.
//
//   make_sample_budget   from the request's budget, ms and clock
//   seed_from_cache      the cached solve fixes the cost of one solve
//   solve_sample         one admitted extra solve, SOLVED results only
//   samples_left         how many more the budget is expected to admit
//   can_sample           whether the next solve_sample would be admitted
//   restart_clock        the live figures get their own 250 ms
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "qo/core/input_value.h"
#include "qo/core/solve_result.h"

namespace qo {

struct Pack;

inline constexpr uint64_t sample_min_unit = 2000;
inline constexpr uint64_t sample_clock_us = 250'000;

struct SampleBudget {
    std::optional<double> ms;
    std::optional<uint64_t> unit;
    std::chrono::steady_clock::time_point start;
    const Pack& pack;
    std::string_view key;
    std::optional<std::string_view> target;
    uint64_t samples = 0;
    uint64_t cap = 1;
    uint64_t total_work = 0;
    uint64_t limited_solves = 0;
    uint64_t work_used = 0;
    bool limit_hit = false;
    bool clock = true;
};

SampleBudget make_sample_budget(const Pack& pack, std::string_view key, std::optional<std::string_view> target,
                                std::optional<uint64_t> budget, std::optional<double> ms, bool clock);
void seed_from_cache(SampleBudget& budget, uint64_t work);
std::optional<SolveResult> solve_sample(SampleBudget& budget, std::span<const NamedInput> inputs);
uint64_t samples_left(const SampleBudget& budget);
bool can_sample(const SampleBudget& budget);
void restart_clock(SampleBudget& budget);

// The derived quantities, exposed for the tests.
uint64_t sample_count_limit(const SampleBudget& budget);
uint64_t sample_allowance(const SampleBudget& budget);  // 0 while unit is absent
uint64_t sample_elapsed_us(const SampleBudget& budget);

}  // namespace qo
