// The sweep: one input takes a range of values while every other input stays
// as entered, and the plotted outputs are drawn against it.
//
//   SweepSample            one solved point (or one without an answer)
//   collect_sweep_samples  the points, in ascending x, and the refused values
//   sweep_figure           the figure's draft, or none
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "figures/figure_context.h"
#include "figures/live_figure.h"
#include "figures/sample_budget.h"

namespace qo {

struct SweepSample {
    std::vector<std::optional<double>> outputs;  // one per OutputRef of the input
    double x = 0;
    std::optional<std::string> text;
    bool answered() const;
};

struct SweepSamples {
    std::vector<SweepSample> samples;
    std::vector<double> refused;
};

SweepSamples collect_sweep_samples(SampleBudget& budget, const FigureContext& context, const VariedInput& varied,
                                   std::size_t n);

std::optional<FigureDraft> sweep_figure(SampleBudget& budget, const FigureContext& context,
                                        const VariedInput& varied, std::size_t n);

}  // namespace qo
