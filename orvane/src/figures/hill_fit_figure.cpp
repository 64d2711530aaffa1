// hill_fit_figure: measured rates on a logarithmic substrate axis with the
// model's fitted Hill curve and the non-cooperative curve of the same Vmax
// and K.
#include <vector>

#include "figkit/point_lists.h"
#include "figures/kinetics_builders.h"
#include "orvane/figkit/plot_frame.h"

namespace orvane::figures {

namespace {

// Draws measured rates together with two curves computed from one set of fitted parameters,
// differing only in the exponent. The points are read and checked first, then the axis ranges are
// gathered from the points and the fit, and last the frame is filled with curves, markers and the
// marked half-rate point. Missing input, a missing parameter, or an S or K that a logarithmic axis
// cannot show means no figure at all.
std::string sig(double x) { return qo::format_sig(x, 4); }

}  // namespace

std::optional<qo::Figure> hill_fit_figure(qo::FigureRequest& request) {
    const auto points = figkit::read_xy_points(request, "S", "v");
    if (!points) return std::nullopt;
    const auto vmax = qo::result_number(request.solved, "Vmax");
    const auto k = qo::result_number(request.solved, "K");
    const auto n = qo::result_number(request.solved, "n");
    if (!vmax || !k || !n || *k <= 0) return std::nullopt;
    // K joins the S values, and 0 and Vmax join the rates, so the axes take in the marked point
    // and the plateau even when no measurement reaches them.
    std::vector<double> s_values{*k};
    std::vector<double> ys{0, *vmax};
    for (const figkit::Point& p : *points) {
        if (p.x <= 0) return std::nullopt;
        s_values.push_back(p.x);
        ys.push_back(p.y);
    }
    const auto v_list = qo::read_number_list_input(request, "v");
    const auto s_list = qo::read_number_list_input(request, "S");
    if (!v_list || !s_list) return std::nullopt;

    const auto [lo, hi] = figkit::positive_range(s_values);
    // The grid covers the same interval as the axis below: with lo = 1 and hi = 8 both run from
    // 0.5 to 16. Change the factors in both places together.
    const std::vector<double> grid = qo::sample_range(0.5 * lo, 2 * hi, 81, true);
    const auto [ylo, yhi] = figkit::finite_range(ys);
    figkit::PlotFrame frame =
        figkit::plot_frame(0.5 * lo, 2 * hi, ylo, yhi, true, false, false, true, "S (logarithmic)", "rate v",
                           "Vmax = " + sig(*vmax) + ", K = " + sig(*k) + ", n = " + sig(*n));
    frame.curve(figkit::hill_curve_points(grid, *vmax, *k, *n), "qop-c", "fit, n = " + sig(*n), false);
    frame.curve(figkit::hill_curve_points(grid, *vmax, *k, 1), "qop-c4", "n = 1", true);
    frame.markers(*points, "qop-d2", 5);
    // At S = K the formula gives Vmax K^n/(2 K^n) = Vmax/2 whatever n is, so the fitted and the n
    // = 1 curve cross at this mark.
    frame.mark_answer(*k, *vmax / 2, "S = K = " + sig(*k));

    const std::string caption = "Hill-equation fit to v = " + figkit::float_list_text(*v_list) + " at S = " +
                                figkit::float_list_text(*s_list) +
                                " (logarithmic S): the curve v = Vmax S^n/(K^n + S^n) drawn with the model's fit "
                                "Vmax = " +
                                sig(*vmax) + ", K = " + sig(*k) + ", n = " + sig(*n) +
                                ", beside the non-cooperative curve with the same Vmax and K (n = 1, dashed). Marked: "
                                "S = K, v = Vmax/2.";
    return qo::make_figure(request, "fit", "Hill fit: a cooperative, sigmoid response", caption, frame.finish(), 340);
}

}  // namespace orvane::figures
