// Choosing and solving the points of a sweep under the request's budget.
#include <algorithm>
#include <cmath>

#include "figures/figure_readers.h"
#include "figures/sweep_figure.h"
#include "figures/sweep_points.h"

namespace qo {
namespace {

// Solves a problem again at a series of values of one input and gathers the answers as samples
// sorted by x. A probing input is explored in whole steps outward from the user's value; other
// inputs visit a prepared list and may then get a finer second pass. Both paths share one budget
// and one result, whose `refused` list holds the values that hit the limit. The user's own point
// is read from the rows already computed, so it costs no solve.
SweepSample sample_from_rows(std::span<const ResultRow> rows, const VariedInput& varied, double x) {
    SweepSample sample;
    sample.x = x;
    for (const OutputRef& output : varied.outputs) sample.outputs.push_back(output_ref_number(rows, output));
    if (varied.text_output)
        if (const ResultRow* row = find_row(rows, *varied.text_output)) sample.text = short_value_text(row->value);
    return sample;
}

// Sizes `outputs` to match `varied.outputs` with empty entries, so an index means the same output
// in a failed sample as in a solved one.
SweepSample unanswered(const VariedInput& varied, double x) {
    SweepSample sample;
    sample.x = x;
    sample.outputs.assign(varied.outputs.size(), std::nullopt);
    return sample;
}

struct Sampler {
    SampleBudget& budget;
    const FigureContext& context;
    const VariedInput& varied;
    SweepSamples result;

    void solve_at(double x) {
        auto solved = solve_sample(budget, inputs_with_number(context.inputs, varied, x));
        // A solve stopped by the limit says nothing about the input, so x goes to `refused`. Any
        // other failure is a finding about x and stays in the samples as an unanswered point,
        // which `refine` counts.
        if (!solved) {
            if (budget.limit_hit)
                result.refused.push_back(x);
            else
                result.samples.push_back(unanswered(varied, x));
            return;
        }
        const std::vector<ResultRow> rows = result_rows(budget.pack, budget.key, *solved);
        result.samples.push_back(sample_from_rows(rows, varied, x));
    }

    void own_sample() { result.samples.push_back(sample_from_rows(context.rows, varied, varied.value)); }

    std::size_t answered() const {
        return static_cast<std::size_t>(
            std::count_if(result.samples.begin(), result.samples.end(), [](const SweepSample& s) { return s.answered(); }));
    }

    void sort() {
        std::stable_sort(result.samples.begin(), result.samples.end(),
                         [](const SweepSample& a, const SweepSample& b) { return a.x < b.x; });
    }

    void outward(std::size_t n) {
        own_sample();
        // With n = 10 this allows 4 * 24 = 96 probes. Values outside the bounds are skipped
        // without counting.
        const std::size_t max_probes = 4 * std::max<std::size_t>(n, 24);
        std::size_t probes = 0;
        const double v = varied.value;
        for (int d = 1; d <= 400; ++d) {
            if (probes >= max_probes) break;
            for (double x : {v - d, v + d}) {
                // Stops once 16 samples have an answer, the user's own included, or when the
                // budget is spent. The check runs before each probe, not once per distance.
                if (answered() > 15 || !can_sample(budget)) return sort();
                if ((varied.lower && x < *varied.lower) || (varied.upper && x > *varied.upper)) continue;
                solve_at(x);
                ++probes;
            }
        }
        sort();
    }

    void visit(const std::vector<double>& candidates) {
        // The order takes both ends first and then midpoints, so a budget that runs out midway
        // still leaves points spread over the whole range.
        for (std::size_t index : sample_order(candidates.size())) {
            const double x = candidates[index];
            const bool seen = std::any_of(result.samples.begin(), result.samples.end(),
                                          [&](const SweepSample& s) { return s.x == x; }) ||
                              std::find(result.refused.begin(), result.refused.end(), x) != result.refused.end();
            if (seen) continue;
            if (near_value(x, varied.value)) {
                own_sample();
                continue;
            }
            // Continues rather than breaks, because the user's value may come later in the order
            // and can still be added without a solve.
            if (!can_sample(budget)) continue;
            solve_at(x);
        }
        sort();
    }

    void refine() {
        if (varied.integer || varied.step || varied.explicit_values) return;
        const std::size_t s = result.samples.size();
        const std::size_t a = answered();
        // A second pass runs when something was answered but less than half was, and at least 8
        // solves remain. Requiring one answer also keeps `s - 1` below from wrapping.
        if (a < 1 || 2 * a >= s || samples_left(budget) < 8) return;
        std::size_t first = s;
        std::size_t last = 0;
        for (std::size_t i = 0; i < s; ++i)
            if (result.samples[i].answered()) {
                first = std::min(first, i);
                last = i;
            }
        // Widens the answered stretch by one sample on each side, as the edge of the answers lies
        // somewhere in those gaps. This relies on `visit` having sorted the samples. With x = 0 to
        // 8 and answers at 3 and 4, the new range is 2 to 5.
        const std::size_t i0 = first == 0 ? 0 : first - 1;
        const std::size_t i1 = std::min(last + 1, s - 1);
        const double x_lo = result.samples[i0].x;
        const double x_hi = result.samples[i1].x;
        const uint64_t r = samples_left(budget);
        // With 12 solves left, m = max(8, 6) = 8 and 7 interior points are made; with 100 left, m
        // = 50 is cut to k = 25, giving 24 points.
        const uint64_t m = std::max<uint64_t>(std::min<uint64_t>(r, 8), r / 2);
        const uint64_t k = std::min<uint64_t>(m, 25);
        std::vector<double> fresh;
        for (uint64_t i = 1; i < k; ++i)
            fresh.push_back(x_lo + static_cast<double>(i) * (x_hi - x_lo) / static_cast<double>(k));
        visit(fresh);
    }
};

}  // namespace

bool SweepSample::answered() const {
    if (text) return true;
    return std::any_of(outputs.begin(), outputs.end(), [](const std::optional<double>& o) { return o.has_value(); });
}

SweepSamples collect_sweep_samples(SampleBudget& budget, const FigureContext& context, const VariedInput& varied,
                                   std::size_t n) {
    Sampler sampler{budget, context, varied, {}};
    if (varied.probing) {
        sampler.outward(n);
    } else {
        sampler.visit(sweep_values(varied, std::max<std::size_t>(n, 3)));
        sampler.refine();
    }
    // The result is a member of a local object, so without the explicit move it would be copied.
    return std::move(sampler.result);
}

}  // namespace qo
