// next_progress_point, solve_half_time and half_time_note.
#include "figkit/progress_points.h"

namespace orvane::figkit {

// Runs the model again to get progress-curve points and the half-conversion time. Each call yields
// at most one point and shortens the caller's span, so repeated calls walk through the times until
// none is left.
std::optional<Point> next_progress_point(std::span<const double>& remaining, qo::FigureRequest& request, double s0) {
    while (!remaining.empty()) {
        const double t = remaining.front();
        // The time is removed before the run, so one that fails is skipped and not tried again.
        remaining = remaining.subspan(1);
        const qo::ExtraInput extras[] = {{"S0", qo::InputValue::Float{s0}}, {"t", qo::InputValue::Float{t}}};
        const auto result = qo::solve_varied(request, extras);
        if (!result) continue;
        // s0 must not be zero, as it divides the result.
        if (const auto s = qo::result_number(*result, "S")) return Point{t, *s / s0};
    }
    return std::nullopt;
}

std::optional<double> solve_half_time(qo::FigureRequest& request, std::span<const qo::ExtraInput> extras) {
    const auto result = qo::solve_capability(request, "bio_michaelis_menten_time", extras);
    if (!result) return std::nullopt;
    return qo::result_number(*result, "t");
}

std::string half_time_note(double t) {
    return "; half the substrate is converted at t = " + qo::format_sig(t, 4) + " (the model's time capability)";
}

}  // namespace orvane::figkit
