// Re-runs of the model for the progress-curve figures: the fraction of
// substrate left at each time, and the half-conversion time.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "orvane/figkit/point_helpers.h"
#include "qo/figures/figure_api.h"

namespace orvane::figkit {

// Takes times from the front of `remaining` until a re-run with S0 and that
// time gives "S": the point (t, S / S0); none once no time is left.
std::optional<Point> next_progress_point(std::span<const double>& remaining, qo::FigureRequest& request, double s0);

// "t" of "bio_michaelis_menten_time" run with exactly these inputs.
std::optional<double> solve_half_time(qo::FigureRequest& request, std::span<const qo::ExtraInput> extras);

// The caption tail naming the half-conversion time.
std::string half_time_note(double t);

}  // namespace orvane::figkit
