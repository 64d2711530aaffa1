// linearised_plot_figure.
#include "figkit/linearised_plot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "orvane/figkit/plot_frame.h"

namespace orvane::figkit {
namespace {

// Composes a straight-line plot in a PlotFrame: axis ranges are worked out first, then the zero
// axes, fitted line, points and marks are drawn into the frame, and its finished output becomes
// the figure. further_mark handles the marked points after the first. Since those from the third
// on do not widen the axes, it drops a mark that is not finite or falls outside them.
void further_mark(PlotFrame& frame, const MarkedPoint& mark) {
    if (!std::isfinite(mark.x) || !std::isfinite(mark.y) || !frame.x.contains(mark.x) || !frame.y.contains(mark.y))
        return;
    const Point at[] = {{mark.x, mark.y}};
    frame.markers(at, "qop-d3", 5);
    const double px = frame.x.to_pixel(mark.x);
    const double py = frame.y.to_pixel(mark.y);
    // The label goes towards the roomier side: at pixel 300 it starts at 308, at 301 it ends at
    // 293.
    const bool right = px <= 300;
    frame.label(right ? px + 8 : px - 8, std::min(py + 20, 276.0), right ? "start" : "end", "qop-mt", mark.label);
}

}  // namespace

qo::Figure linearised_plot_figure(const qo::FigureRequest& request, std::string_view title,
                                  std::span<const Point> points, double intercept, double slope,
                                  std::string_view x_title, std::string_view y_title, std::string_view plot_title,
                                  std::span<const MarkedPoint> marked, std::string_view caption) {
    const std::span<const MarkedPoint> ranged = marked.first(std::min<std::size_t>(marked.size(), 2));
    std::vector<double> xs;
    for (const Point& p : points) xs.push_back(p.x);
    for (const MarkedPoint& m : ranged) xs.push_back(m.x);
    xs.push_back(0);
    const auto [xl, xh] = finite_range(xs);
    // The line spans the whole x range, so its end heights are known only now and must join the y
    // range below.
    const Point line[] = {{xl, slope * xl + intercept}, {xh, slope * xh + intercept}};
    std::vector<double> ys;
    for (const Point& p : points) ys.push_back(p.y);
    ys.push_back(line[0].y);
    ys.push_back(line[1].y);
    for (const MarkedPoint& m : ranged) ys.push_back(m.y);
    const auto [yl, yh] = finite_range(ys);

    PlotFrame frame = plot_frame(xl, xh, yl, yh, false, false, true, true, x_title, y_title, plot_title);
    frame.vline(0, "");
    frame.hline(0, "");
    frame.curve(line, "qop-c", "", false);
    frame.markers(points, "qop-d2", 5);
    if (!marked.empty()) frame.mark_answer(marked[0].x, marked[0].y, marked[0].label);
    for (std::size_t i = 1; i < marked.size(); ++i) further_mark(frame, marked[i]);
    return qo::make_figure(request, "linear", title, caption, frame.finish(), 340);
}

}  // namespace orvane::figkit
