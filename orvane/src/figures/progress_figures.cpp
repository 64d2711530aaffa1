// progress_curve_figure and progress_family_figure: substrate and product of
// an enzyme reaction over time, and the substrate left from three starts
// around Km, every point a re-run of the progress capability.
#include <algorithm>
#include <array>
#include <vector>

#include "figkit/progress_points.h"
#include "figures/kinetics_builders.h"
#include "figures/request_numbers.h"
#include "orvane/figkit/plot_frame.h"

namespace orvane::figures {

namespace {

// Draws two line plots of an enzyme reaction by solving the request again at many times instead of
// integrating here. Both builders take their constants from the solved result's SI values, refuse
// any that are not positive, and size the time axis with the integrated rate law t = (S0 - S + Km
// ln(S0/S)) / Vmax. Times that give no point are left out of the curves, and too few points or
// curves mean no figure. The points go into a PlotFrame, whose finished text becomes the figure
// body.
std::string sig(double x) { return qo::format_sig(x, 4); }

// The logarithm term at 98% conversion, where S0/S = 50; it belongs with the factor 0.98 in
// progress_curve_figure.
constexpr double ln_50 = 3.912023005428146;
// The same term at 90% conversion, where S0/S = 10; it belongs with the factor 0.9 in
// progress_family_figure.
constexpr double ln_10 = 2.302585092994046;
// Indexed by the position of a start in progress_family_figure, so it needs at least as many
// entries as there are starts.
constexpr const char* start_classes[] = {"qop-c", "qop-c2", "qop-c3"};

// Passes the constants on as the floats that si_value returned. An empty result costs only the
// vertical marker and the caption's note, not the figure.
std::optional<double> half_time(qo::FigureRequest& request, double s0, double vmax, double km) {
    const qo::ExtraInput extras[] = {{"S0", qo::InputValue::Float{s0}},
                                     {"Vmax", qo::InputValue::Float{vmax}},
                                     {"Km", qo::InputValue::Float{km}},
                                     {"X", qo::InputValue::Float{0.5}}};
    return figkit::solve_half_time(request, extras);
}

}  // namespace

std::optional<qo::Figure> progress_curve_figure(qo::FigureRequest& request) {
    const auto s0 = si_value(request.solved, "S0");
    const auto vmax = si_value(request.solved, "Vmax");
    const auto km = si_value(request.solved, "Km");
    const auto t = si_value(request.solved, "t");
    if (!s0 || !vmax || !km || !t) return std::nullopt;
    const auto s_at_t = qo::result_number(request.solved, "S");
    // Vmax divides the time span below and S0 is the top of the concentration axis, so neither may
    // be zero.
    if (!s_at_t || *s0 <= 0 || *vmax <= 0 || *km <= 0) return std::nullopt;

    // Long enough for 98% conversion and for the marked time with a tenth to spare. With S0 = Km =
    // Vmax = 1 the first is 0.98 + 3.912 = 4.892; a t of 10 moves the end to 11.
    const double end = std::max(1.1 * *t, (0.98 * *s0 + ln_50 * *km) / *vmax);
    std::vector<figkit::Point> substrate, product;
    for (double tau : qo::sample_range(0, end, 101, false)) {
        const auto result = qo::solve_with_number(request, "t", tau);
        if (!result) continue;
        const auto s = qo::result_number(*result, "S");
        const auto p = qo::result_number(*result, "P");
        // S and P are added together or not at all, so both curves have the same times and the
        // count in the caption holds for each.
        if (!s || !p) continue;
        substrate.push_back({tau, *s});
        product.push_back({tau, *p});
    }
    if (substrate.size() < 2) return std::nullopt;
    const std::optional<double> t_half = half_time(request, *s0, *vmax, *km);

    figkit::PlotFrame frame =
        figkit::plot_frame(0, end, 0, *s0, false, false, false, true, "time t", "concentration",
                           "S0 = " + sig(*s0) + ", Vmax = " + sig(*vmax) + ", Km = " + sig(*km));
    frame.curve(substrate, "qop-c", "substrate S", false);
    frame.curve(product, "qop-c2", "product P", false);
    if (t_half) frame.vline(*t_half, "half converted at t = " + sig(*t_half));
    frame.mark_answer(*t, *s_at_t, "t = " + sig(*t) + ", S = " + sig(*s_at_t));

    const std::string caption = "Substrate and product over time for an enzyme reaction with S0 = " + sig(*s0) +
                                ", Vmax = " + sig(*vmax) + " and Km = " + sig(*km) +
                                " (integrated Michaelis-Menten law), computed by the model at " +
                                std::to_string(substrate.size()) + " times" +
                                (t_half ? figkit::half_time_note(*t_half) : "") + ". Marked: t = " + sig(*t) +
                                ", S = " + sig(*s_at_t) + ".";
    return qo::make_figure(request, "kinetics", "Enzyme progress curve: substrate and product over time", caption,
                           frame.finish(), 340);
}

std::optional<qo::Figure> progress_family_figure(qo::FigureRequest& request) {
    const auto vmax = si_value(request.solved, "Vmax");
    const auto km = si_value(request.solved, "Km");
    if (!vmax || !km || *vmax <= 0 || *km <= 0) return std::nullopt;

    // Kept in step with the caption, which calls them a fifth, twice and twenty times Km in this
    // order.
    const std::array<double, 3> starts{*km / 5, 2 * *km, 20 * *km};
    // The time at which the largest start, 20 Km, is 90% used up: (18 + 2.303) Km / Vmax, about
    // 20.3 Km / Vmax. The smallest start gets there at about 2.5 Km / Vmax, so its whole decay
    // fits as well.
    const double end = (0.9 * 20 * *km + ln_10 * *km) / *vmax;
    std::vector<double> grid;
    // Dividing by 59 puts the last of the 60 times exactly on the end of the axis.
    for (int k = 0; k < 60; ++k) grid.push_back(end * k / 59);

    figkit::PlotFrame frame =
        figkit::plot_frame(0, end, 0, 1, false, false, false, true, "time t", "substrate left S/S0",
                           "Vmax = " + sig(*vmax) + ", Km = " + sig(*km));
    int drawn = 0;
    for (std::size_t j = 0; j < starts.size(); ++j) {
        std::vector<figkit::Point> fractions;
        // A fresh view of the whole grid for each start; the loop hands it over again and again
        // until no point comes back.
        std::span<const double> remaining = grid;
        while (auto point = figkit::next_progress_point(remaining, request, starts[j])) fractions.push_back(*point);
        if (fractions.size() < 2) continue;
        frame.curve(fractions, start_classes[j], "S0 = " + sig(starts[j]), false);
        ++drawn;
    }
    // The figure is a comparison, so a single curve is not enough.
    if (drawn < 2) return std::nullopt;

    const std::string caption =
        "Substrate left as a fraction of the start, S/S0, against time for an enzyme with Vmax = " + sig(*vmax) +
        " and Km = " + sig(*km) + " starting from S0 = " + sig(starts[0]) + ", " + sig(starts[1]) + " and " +
        sig(starts[2]) +
        " (a fifth, twice and twenty times Km): S is the model's integrated Michaelis-Menten value at 60 times, "
        "divided by S0. Far below Km the decay is exponential; far above it the enzyme is saturated and S falls at a "
        "nearly constant rate.";
    return qo::make_figure(request, "kinetics-2", "Progress curves from below to far above Km", caption,
                           frame.finish(), 340);
}

}  // namespace orvane::figures
