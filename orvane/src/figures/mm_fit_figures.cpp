// mm_fit_figure and direct_linear_figure: the measured rates of a
// Michaelis-Menten fit under the fitted curve, and every measurement as a
// line in the (Km, Vmax) plane, both drawn from the model's Vmax and Km.
#include <algorithm>
#include <vector>

#include "figkit/point_lists.h"
#include "figures/kinetics_builders.h"
#include "orvane/figkit/plot_frame.h"

namespace orvane::figures {

namespace {

using qo::format_sig;

std::string sig(double x) { return format_sig(x, 4); }

std::string whole(std::size_t n) { return std::to_string(n); }

struct FitValues {
    std::vector<figkit::Point> points;
    double vmax = 0;
    double km = 0;
};

// Gives both figures the same measurements, with S as x and v as y, and the same two fitted
// values. If the points, Vmax or Km are missing the result is none and neither figure is drawn.
std::optional<FitValues> read_fit(const qo::FigureRequest& request) {
    auto points = figkit::read_xy_points(request, "S", "v");
    if (!points) return std::nullopt;
    const auto vmax = qo::result_number(request.solved, "Vmax");
    const auto km = qo::result_number(request.solved, "Km");
    if (!vmax || !km) return std::nullopt;
    return FitValues{std::move(*points), *vmax, *km};
}

// This array and the one below are indexed by the same remainder modulo 3, so that a line and its
// dots get matching classes. Adding a class means extending both and changing the modulus.
constexpr const char* line_classes[] = {"qop-c", "qop-c2", "qop-c3"};
constexpr const char* dot_classes[] = {"qop-d", "qop-d2", "qop-d3"};

}  // namespace

std::optional<qo::Figure> mm_fit_figure(qo::FigureRequest& request) {
    const std::optional<FitValues> fit = read_fit(request);
    // With Km above 0 the divisor Km + S of the curve stays positive from S = 0 onwards, so the
    // sampled curve has no pole.
    if (!fit || fit->vmax <= 0 || fit->km <= 0) return std::nullopt;
    // Needed for the caption alone; the plotted values come from fit->points.
    const auto s_list = qo::read_number_list_input(request, "S");
    if (!s_list) return std::nullopt;
    const double vmax = fit->vmax, km = fit->km;

    // Starting from Km keeps the S = Km mark inside the axis even when the measurements all lie
    // below it.
    double s_top = km;
    for (const figkit::Point& p : fit->points) s_top = std::max(s_top, p.x);
    std::vector<figkit::Point> curve;
    for (int k = 0; k <= 80; ++k) {
        // Steps evenly from 0 to 1.2 times s_top, which is also the right edge of the frame. With
        // s_top = 10 the 81 samples are 0.15 apart and end at 12.
        const double s = k / 80.0 * 1.2 * s_top;
        curve.push_back({s, vmax * s / (km + s)});
    }
    // Zero and Vmax are put in with the measured rates, so the range covers the foot of the curve,
    // the Vmax line and any rate measured above Vmax.
    std::vector<double> ys{0, vmax};
    for (const figkit::Point& p : fit->points) ys.push_back(p.y);
    const auto [ylo, yhi] = figkit::finite_range(ys);

    figkit::PlotFrame frame = figkit::plot_frame(0, 1.2 * s_top, ylo, yhi, false, false, false, true, "substrate S",
                                                 "rate v", "Vmax = " + sig(vmax) + ", Km = " + sig(km));
    frame.hline(vmax, "Vmax");
    frame.curve(curve, "qop-c", "", false);
    frame.markers(fit->points, "qop-d2", 5);
    // At S = Km the rate law gives Vmax Km/(2 Km) = Vmax/2, so the mark lies on the curve.
    frame.mark_answer(km, vmax / 2, "S = Km = " + sig(km));
    const std::string caption = "Michaelis-Menten fit to " + whole(fit->points.size()) + " measured rates (S = " +
                                figkit::float_list_text(*s_list) + "): the model returns Vmax = " + sig(vmax) +
                                " and Km = " + sig(km) +
                                "; the curve drawn is v = Vmax S/(Km + S) with those two values. Marked: S = Km, "
                                "v = Vmax/2 = " +
                                sig(vmax / 2) + ".";
    return qo::make_figure(request, "fit", "Michaelis-Menten kinetics: measured rates and fitted curve", caption,
                           frame.finish(), 340);
}

std::optional<qo::Figure> direct_linear_figure(qo::FigureRequest& request) {
    const std::optional<FitValues> fit = read_fit(request);
    if (!fit) return std::nullopt;
    const double vmax = fit->vmax, km = fit->km;
    double s_hi = fit->points.front().x;
    for (const figkit::Point& p : fit->points) {
        // One S of zero or below drops the whole figure, since the slope v/S and the starting
        // point -S both depend on a positive S.
        if (p.x <= 0) return std::nullopt;
        s_hi = std::max(s_hi, p.x);
    }
    const auto s_list = qo::read_number_list_input(request, "S");
    const auto v_list = qo::read_number_list_input(request, "v");
    if (!s_list || !v_list) return std::nullopt;
    // The lines start at -S on the horizontal axis. The tenth beyond the largest S leaves a margin
    // to the left of the farthest start.
    const double x_lo = -1.1 * s_hi;
    // Km lands in the middle of the positive part, or further left when it is small against S.
    // With s_hi = 10, Km = 5 gives 10 and Km = 1 gives 4.
    const double x_hi = 2 * std::max(km, 0.2 * s_hi);

    // The vertical axis ends at twice Vmax, which puts the marked answer at half height.
    figkit::PlotFrame frame = figkit::plot_frame(x_lo, x_hi, 0, 2 * vmax, false, false, false, false, "Km", "Vmax",
                                                 "lines meet at Km = " + sig(km) + ", Vmax = " + sig(vmax));
    for (std::size_t i = 0; i < fit->points.size(); ++i) {
        const double s = fit->points[i].x, v = fit->points[i].y;
        // Solving the rate law for Vmax gives Vmax = v + (v/S) Km, a line over Km. S = 2, v = 4
        // starts at (-2, 0), passes (0, 4) and reaches 24 at x_hi = 10.
        const figkit::Point line[] = {{-s, 0}, {x_hi, v + v / s * x_hi}};
        frame.curve(line, line_classes[i % 3], "", false);
        const figkit::Point dots[] = {{-s, 0}, {0, v}};
        frame.markers(dots, dot_classes[i % 3], 3.5);
    }
    // Km = 0 lies inside the frame and not at its edge, so the axis on which the lines show their
    // v is drawn separately.
    frame.vline(0, "");
    frame.mark_answer(km, vmax, "Km = " + sig(km) + ", Vmax = " + sig(vmax));
    const std::string caption =
        "Direct linear plot of the " + whole(fit->points.size()) + " measured rates (S = " +
        figkit::float_list_text(*s_list) + ", v = " + figkit::float_list_text(*v_list) +
        "): each measurement is the line through (-S, 0) and (0, v), the (Km, Vmax) pairs that would explain it "
        "exactly. The lines meet near the parameters the model's fit returns. Marked: Km = " +
        sig(km) + ", Vmax = " + sig(vmax) + ".";
    return qo::make_figure(request, "fit-2", "Direct linear plot: every measurement as a line in (Km, Vmax)", caption,
                           frame.finish(), 340);
}

}  // namespace orvane::figures
