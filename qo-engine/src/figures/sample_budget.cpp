// The sampling budget of one figure request.
#include "figures/sample_budget.h"

#include <limits>

#include "qo/core/solve.h"
#include "qo/py/work_limit.h"

namespace qo {
namespace {

constexpr uint64_t u64_max = std::numeric_limits<uint64_t>::max();

// Compares against the room left below the maximum, because testing a + b itself would come after
// the sum had wrapped.
uint64_t sat_add(uint64_t a, uint64_t b) { return a > u64_max - b ? u64_max : a + b; }

uint64_t sat_mul(uint64_t a, uint64_t b) {
    if (a != 0 && b > u64_max / a) return u64_max;
    return a * b;
}

// Truncation toward zero into u64: negatives give 0, 2^64 and above the
// largest value, NaN 0.
uint64_t double_to_u64(double x) {
    // Converting NaN or an out-of-range double to an integer is undefined in C++, so both ends are
    // settled before the cast. The negated comparison also catches NaN.
    if (!(x > 0)) return 0;
    if (x >= 18446744073709551616.0) return u64_max;
    return static_cast<uint64_t>(x);
}

uint64_t minus_or_zero(uint64_t a, uint64_t b) { return a > b ? a - b : 0; }

}  // namespace

SampleBudget make_sample_budget(const Pack& pack, std::string_view key, std::optional<std::string_view> target,
                                std::optional<uint64_t> budget, std::optional<double> ms, bool clock) {
    SampleBudget b{.ms = ms, .unit = std::nullopt, .start = std::chrono::steady_clock::now(), .pack = pack,
                   .key = key, .target = target};
    // Without a given budget the cap is 400 with a clock and 120 without. Any value is forced into
    // 1 to 400.
    uint64_t cap = budget ? *budget : (clock ? 400 : 120);
    if (cap == 0) cap = 1;
    if (cap > 400) cap = 400;
    b.cap = cap;
    b.clock = clock;
    return b;
}

void seed_from_cache(SampleBudget& budget, uint64_t work) {
    // With the unit known beforehand, even the first solve_sample runs under a work limit instead
    // of measuring.
    budget.unit = work < sample_min_unit ? sample_min_unit : work;
}

uint64_t sample_count_limit(const SampleBudget& b) {
    if (b.ms && b.unit && *b.unit >= 20000) return 400;
    return b.cap;
}

uint64_t sample_allowance(const SampleBudget& b) {
    if (!b.unit) return 0;
    if (b.ms) {
        // An ms of 9 allows 50 units of work, so a unit of 1000 gives 50000. Very small times are
        // capped at 400 units.
        double per = 450.0 / *b.ms;
        if (per > 400) per = 400;
        return double_to_u64(per * static_cast<double>(*b.unit));
    }
    // One and a half units for each sample of the cap: 1000 with a cap of 120 gives 180000. The
    // products saturate instead of wrapping.
    return sat_mul(sat_mul(*b.unit, b.cap), 3) / 2;
}

uint64_t sample_elapsed_us(const SampleBudget& b) {
    const auto elapsed = std::chrono::steady_clock::now() - b.start;
    if (elapsed.count() <= 0) return 0;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count();
    const uint64_t n = static_cast<uint64_t>(ns);
    return (n / 1'000'000'000) * 1'000'000 + (n % 1'000'000'000) / 1000;
}

bool can_sample(const SampleBudget& b) {
    if (b.samples >= sample_count_limit(b)) return false;
    // Work is checked only once the unit is known. Before that the allowance is 0 and would block
    // the very first sample.
    if (b.unit && b.work_used >= sample_allowance(b)) return false;
    if (b.clock && sample_elapsed_us(b) >= sample_clock_us) return false;
    return true;
}

std::optional<SolveResult> solve_sample(SampleBudget& b, std::span<const NamedInput> inputs) {
    b.limit_hit = false;
    if (!can_sample(b)) return std::nullopt;
    // Counted before solving, so failed and cut-off solves use up samples too.
    ++b.samples;
    const uint64_t before = work_steps();
    SolveResult result;
    // The first solve without a seeded unit runs with no limit set here, and its cost becomes the
    // unit.
    if (!b.unit) {
        result = solve(b.pack, b.key, inputs, b.target);
        const uint64_t spent = work_steps() - before;
        b.unit = spent < sample_min_unit ? sample_min_unit : spent;
        b.work_used = *b.unit;
    } else {
        const uint64_t allowance = sample_allowance(b);
        const uint64_t remaining = minus_or_zero(allowance, b.work_used);
        // One solve may use 1.5 units or an eighth of the allowance, whichever is more, but not
        // more than remains. A unit of 1000 and an allowance of 180000 give 22500.
        uint64_t step = *b.unit + *b.unit / 2;
        if (allowance / 8 > step) step = allowance / 8;
        if (step > remaining) step = remaining;
        if (step < 1) step = 1;
        // The limit is an absolute value of the running step counter, hence the current count plus
        // the step.
        set_work_limit(sat_add(work_steps(), step));
        set_work_limit_hit(false);
        result = solve(b.pack, b.key, inputs, b.target);
        // Lifted at once so that later solves elsewhere are not cut short. The hit flag is read
        // before it is cleared.
        set_work_limit(u64_max);
        b.limit_hit = work_limit_hit();
        set_work_limit_hit(false);
        const uint64_t spent = work_steps() - before;
        b.work_used = sat_add(b.work_used, spent);
        b.total_work = sat_add(b.total_work, spent);
        ++b.limited_solves;
        if (b.limit_hit) return std::nullopt;
    }
    if (result.outcome != Outcome::Solved) return std::nullopt;
    return result;
}

// Returns the smallest of the estimates by count, by work and by time. Callers use it to decide
// whether a whole figure is affordable before starting it.
uint64_t samples_left(const SampleBudget& b) {
    uint64_t left = minus_or_zero(sample_count_limit(b), b.samples);
    if (b.unit) {
        uint64_t per = *b.unit;
        // Once limited solves exist, their average cost replaces the unit as the price of a
        // sample.
        if (b.limited_solves > 0) {
            per = b.total_work / b.limited_solves;
            if (per == 0) per = 1;
        }
        const uint64_t by_work = minus_or_zero(sample_allowance(b), b.work_used) / per;
        if (by_work < left) left = by_work;
    }
    if (b.clock) {
        const uint64_t e = sample_elapsed_us(b);
        if (e >= sample_clock_us) return 0;
        if (b.samples > 0) {
            uint64_t per_t = e / b.samples;
            if (per_t == 0) per_t = 1;
            const uint64_t by_time = (sample_clock_us - e) / per_t;
            if (by_time < left) left = by_time;
        }
    }
    return left;
}

// Moves only the starting time. Samples and work already used still count.
void restart_clock(SampleBudget& b) { b.start = std::chrono::steady_clock::now(); }

}  // namespace qo
