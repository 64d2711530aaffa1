// chemostat_figure: the operating diagram of a chemostat, steady-state
// biomass, substrate and productivity against the dilution rate, each rate a
// re-run of the steady-state capability, with the requested rate marked.
#include <vector>

#include "figures/model_fit_builders.h"
#include "figures/request_numbers.h"
#include "orvane/figkit/plot_frame.h"

namespace orvane::figures {

namespace {

std::string sig(double x) { return qo::format_sig(x, 4); }

}  // namespace

// Returns no figure when mu_max, D, S or X is missing from the solved request or mu_max is not
// positive, since mu_max scales the sweep and sets the right end of the axis.
std::optional<qo::Figure> chemostat_figure(qo::FigureRequest& request) {
    const auto mu_max = si_value(request.solved, "mu_max");
    const auto d = si_value(request.solved, "D");
    if (!mu_max || !d) return std::nullopt;
    const auto s = qo::result_number(request.solved, "S");
    const auto x = qo::result_number(request.solved, "X");
    if (!s || !x || *mu_max <= 0) return std::nullopt;

    std::vector<figkit::Point> biomass, substrate, productivity;
    for (int k = 0; k < 90; ++k) {
        // The 90 rates run evenly from 0.5% of mu_max to mu_max itself. With mu_max = 0.4, k = 0
        // gives 0.002 and k = 89 gives 0.002 + 0.398 = 0.4, so a rate of zero is not asked of the
        // model.
        const double rate = 0.005 * *mu_max + (k / 89.0) * 0.995 * *mu_max;
        const auto result = qo::solve_with_number(request, "D", rate);
        if (!result) continue;
        const auto s_k = qo::result_number(*result, "S");
        const auto x_k = qo::result_number(*result, "X");
        // A rate without both S and X adds to none of the three series, which keeps them equal in
        // length and aligned index by index.
        if (!s_k || !x_k) continue;
        biomass.push_back({rate, *x_k});
        substrate.push_back({rate, *s_k});
        productivity.push_back({rate, rate * *x_k});
    }
    // One point makes no curve, and the front() below needs a non-empty series.
    if (biomass.size() < 2) return std::nullopt;

    figkit::Point peak = productivity.front();
    // The strict comparison keeps the lowest rate when several share the highest productivity.
    for (const figkit::Point& p : productivity)
        if (p.y > peak.y) peak = p;
    // Starting from 0 brings the zero baseline into the vertical range along with the three
    // curves.
    std::vector<double> ys{0};
    for (const auto* series : {&biomass, &substrate, &productivity})
        for (const figkit::Point& p : *series) ys.push_back(p.y);
    const auto [ylo, yhi] = figkit::finite_range(ys);

    figkit::PlotFrame frame =
        figkit::plot_frame(0, *mu_max, ylo, yhi, false, false, false, true, "dilution rate D", "steady-state value",
                           "D = " + sig(*d) + ": X = " + sig(*x) + ", S = " + sig(*s));
    frame.curve(biomass, "qop-c", "biomass X", false);
    frame.curve(substrate, "qop-c2", "substrate S", false);
    frame.curve(productivity, "qop-c3", "productivity D X", true);
    frame.mark_answer(*d, *x, "D = " + sig(*d));

    const std::string caption = "Chemostat operating diagram: steady-state substrate and biomass computed by the model "
                                "at " +
                                std::to_string(biomass.size()) +
                                " dilution rates up to washout (rates the model refuses are left out); biomass "
                                "productivity D X (derived) peaks near D = " +
                                sig(peak.x) + " (" + sig(peak.y) + "). Marked: D = " + sig(*d) + ", X = " + sig(*x) +
                                ", S = " + sig(*s) + ".";
    return qo::make_figure(request, "operating", "Chemostat steady states against dilution rate", caption,
                           frame.finish(), 340);
}

}  // namespace orvane::figures
