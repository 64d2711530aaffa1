// The curve plot and the path data of its lines.
#include "qo/figures/curve_plot.h"

#include <algorithm>
#include <cmath>

#include "qo/figures/svg_document.h"
#include "qo/figures/svg_number.h"
#include "qo/text/utf8.h"

namespace qo {
namespace {

// The class arrays run in parallel: curve i uses index i % 4 for its line, its dots and its legend
// box, so the orders must match.
constexpr const char* curve_classes[] = {"qop-c", "qop-c2", "qop-c3", "qop-c4"};
constexpr const char* dot_classes[] = {"qop-d", "qop-d2", "qop-d3", "qop-d4"};
constexpr const char* box_classes[] = {"qop-b", "qop-b2", "qop-b3", "qop-b4"};
constexpr const char* band_classes[] = {"qop-s", "qop-s2", "qop-s3", "qop-s4"};

// An empty or non-finite range widened by 10 % of |lo| (by 1 when lo is 0).
void widen_empty(double& lo, double& hi) {
    // For lo = hi = 5 the range becomes 4.5 to 5.5, and for 0 it becomes -1 to 1.
    if (lo < hi && std::isfinite(hi - lo)) return;
    const double p = lo == 0 ? 1 : std::fabs(lo) * 0.1;
    lo -= p;
    hi += p;
}

// Maps x to the pixels 96 to 504. The log scale needs a positive, non-empty range, so a single x
// takes the linear path, is widened and gets margins: 5 ends as 4.44 to 5.56.
PlotScale x_scale(double x_low, double x_high, bool x_margins, bool log_x_allowed) {
    const bool margins = x_margins || x_low == x_high;
    if (log_x_allowed && x_low > 0 && x_high > x_low) {
        if (margins) return {x_low / 1.3, x_high * 1.3, 96, 504, true};
        return {x_low, x_high, 96, 504, true};
    }
    double lo = x_low;
    double hi = x_high;
    widen_empty(lo, hi);
    if (margins) {
        const double m = 0.06 * (hi - lo);
        lo -= m;
        hi += m;
    }
    return {lo, hi, 96, 504, false};
}

// Maps y to the pixels 278 up to 44, or gives none when no value is left after dropping NaN.
// Positive values spanning more than a factor of 1000 take a log scale, which is decided before
// outliers are considered.
std::optional<PlotScale> y_scale(std::vector<double> ys, const std::optional<MarkPoint>& mark) {
    std::erase_if(ys, [](double v) { return std::isnan(v); });
    if (ys.empty()) return std::nullopt;
    const auto [min_it, max_it] = std::minmax_element(ys.begin(), ys.end());
    const double min = *min_it;
    const double max = *max_it;
    if (min > 0 && max / min > 1000) return PlotScale{min / 1.3, max * 1.3, 278, 44, true};
    double lo = min;
    double hi = max;
    if (ys.size() >= 10) {
        std::vector<double> sorted = ys;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        const double p10 = sorted[n / 10];
        const double p90 = sorted[9 * n / 10];
        // A few extreme values, as near a pole, would flatten the rest of the curve. With p10 = 1,
        // p90 = 3, min = 0 and max = 100 the spread 100 exceeds 8 * 2, so the range shrinks to 0
        // to 5.
        if (p90 > p10 && max - min > 8 * (p90 - p10)) {
            const double d = p90 - p10;
            lo = std::max(min, p10 - d);
            hi = std::min(max, p90 + d);
            // The answer must stay in view even when it is itself an outlier.
            if (mark) {
                lo = std::min(lo, mark->y);
                hi = std::max(hi, mark->y);
            }
        }
    }
    widen_empty(lo, hi);
    const double m = 0.06 * (hi - lo);
    return PlotScale{lo - m, hi + m, 278, 44, false};
}

// Shades each run of neighbouring entries with the same label as one rectangle. The entries must
// be in rising x. Distinct labels are collected in labels by first appearance, and that index
// selects the class, which the legend relies on.
void append_bands(std::string& svg, std::span<const BandMark> bands, const PlotScale& xs,
                  std::vector<std::string>& labels) {
    auto label_number = [&](const std::string& label) {
        for (std::size_t i = 0; i < labels.size(); ++i)
            if (labels[i] == label) return i;
        labels.push_back(label);
        return labels.size() - 1;
    };
    std::size_t a = 0;
    while (a < bands.size()) {
        if (!bands[a].label) {
            ++a;
            continue;
        }
        std::size_t b = a;
        while (b + 1 < bands.size() && bands[b + 1].label == bands[a].label) ++b;
        // Runs meet halfway between samples, while the outermost ones end at their sample. Labels
        // A, A, B, B at x = 1, 2, 3, 4 give A from 1 to 2.5 and B from 2.5 to 4.
        const double start = a == 0 ? bands[a].x : (bands[a - 1].x + bands[a].x) / 2;
        const double end = b + 1 == bands.size() ? bands[b].x : (bands[b].x + bands[b + 1].x) / 2;
        const std::size_t number = label_number(*bands[a].label);
        // The bands are drawn outside the clipped group, so they are cut to the plot width here.
        const double ps = std::max(axis_position(xs, start), 96.0);
        const double pe = std::min(axis_position(xs, end), 504.0);
        if (pe > ps)
            svg += std::string("<rect class=\"") + band_classes[number % 4] + "\" x=\"" + svg_fixed1(ps) +
                   "\" y=\"44\" width=\"" + svg_fixed1(pe - ps) + "\" height=\"234\"/>";
        a = b + 1;
    }
}

void append_band_legend(std::string& svg, std::span<const std::string> labels) {
    const std::size_t m = std::min<std::size_t>(labels.size(), 4);
    for (std::size_t j = 0; j < m; ++j) {
        // The last entry sits at y = 270 and the others stack upwards: three labels give 238, 254
        // and 270.
        const double y = 270.0 - 16.0 * static_cast<double>(m - 1) + 16.0 * static_cast<double>(j);
        svg += std::string("<rect class=\"") + band_classes[j] + "\" x=\"104\" y=\"" + svg_fixed1(y - 9) +
               "\" width=\"12\" height=\"10\"/><text class=\"qop-lt\" x=\"120\" y=\"" + svg_fixed1(y) + "\">" +
               svg_escape(shorten_text(labels[j], 40)) + "</text>";
    }
}

void append_answer_mark(std::string& svg, const MarkPoint& mark, std::string_view mark_label, const PlotScale& xs,
                        const PlotScale& ys) {
    if (ys.log && mark.y <= 0) return;
    const double px = axis_position(xs, mark.x);
    const double py = axis_position(ys, mark.y);
    if (!std::isfinite(px) || !std::isfinite(py)) return;
    const std::string label = shorten_text(mark_label, 40);
    // Estimates the text width as 9 per character, counted by utf8::length rather than in bytes.
    const double w = 9.0 * static_cast<double>(utf8::length(label));
    std::string anchor = "start";
    double lx = px + 10;
    if (px + 10 + w > 504) {
        // The label goes right of the mark, else left, else near the centre. At px = 450 with w =
        // 90 the right side would reach 550, so it ends at 440 instead.
        if (px - 10 - w >= 96) {
            anchor = "end";
            lx = px - 10;
        } else {
            anchor = "middle";
            lx = std::min(std::max(300.0, 96 + w / 2), 504 - w / 2);
        }
    }
    // Near the top edge the label moves below the mark.
    const double ly = py < 74 ? py + 22 : py - 10;
    svg += "<circle class=\"qop-m\" cx=\"" + svg_fixed1(px) + "\" cy=\"" + svg_fixed1(py) +
           "\" r=\"6\"/><text class=\"qop-mt\" x=\"" + svg_fixed1(lx) + "\" y=\"" + svg_fixed1(ly) +
           "\" text-anchor=\"" + anchor + "\">" + svg_escape(label) + "</text>";
}

}  // namespace

// Builds the path as M and L commands. A point that is absent, not positive on a log axis, or not
// finite in pixels lifts the pen, and the next drawable point starts a new piece with M.
std::string curve_path_data(std::span<const PlotPoint> points, const PlotScale& x, const PlotScale& y) {
    std::string data;
    bool pen_down = false;
    bool drawn_before = false;
    double prev_y = 0;
    double prev_py = 0;
    for (const PlotPoint& p : points) {
        bool drawable = p.present && (!x.log || p.x > 0) && (!y.log || p.y > 0);
        double px = 0;
        double py = 0;
        if (drawable) {
            px = axis_position(x, p.x);
            py = axis_position(y, p.y);
            drawable = std::isfinite(px) && std::isfinite(py);
        }
        if (!drawable) {
            pen_down = false;
            continue;
        }
        bool move = !pen_down;
        // A sign change with a jump over 140.4, which is 60 % of the plot height 234, is taken for
        // a pole. Joining the points, as for 1/x around 0, would draw a false vertical line.
        if (drawn_before && prev_y * p.y < 0 && std::fabs(py - prev_py) > 140.4) move = true;
        data += move ? "M" : "L";
        data += svg_fixed1(px) + "," + svg_fixed1(py) + " ";
        pen_down = true;
        drawn_before = true;
        prev_y = p.y;
        prev_py = py;
    }
    while (!data.empty() && data.back() == ' ') data.pop_back();
    return data;
}

std::string curve_plot(std::span<const Curve> curves, std::span<const BandMark> bands, double x_low, double x_high,
                       std::string_view x_label, std::string_view y_label, const std::optional<MarkPoint>& mark,
                       std::string_view mark_label, std::string_view note, bool x_margins, bool log_x_allowed) {
    const PlotScale xs = x_scale(x_low, x_high, x_margins, log_x_allowed);
    std::vector<double> ys_values;
    for (const Curve& curve : curves)
        for (const PlotPoint& p : curve.points)
            if (p.present) ys_values.push_back(p.y);
    if (mark) ys_values.push_back(mark->y);
    const std::optional<PlotScale> ys = y_scale(std::move(ys_values), mark);

    std::string svg;
    std::vector<std::string> labels;
    // SVG paints in document order, so the bands come first and lie behind the axes and curves.
    append_bands(svg, bands, xs, labels);
    if (!labels.empty()) append_band_legend(svg, labels);
    draw_plot_axes(svg, xs, ys, x_label, y_label, note);
    // Without any y value there is no scale to place curves or the mark, and ys must not be
    // dereferenced below.
    if (!ys) return svg;
    // y_scale may leave outliers beyond the range, and the clip cuts the curves there.
    svg += "<clipPath id=\"CLIPID\"><rect x=\"96\" y=\"44\" width=\"408\" height=\"234\"/></clipPath>"
           "<g clip-path=\"url(#CLIPID)\">";
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const Curve& curve = curves[i];
        const std::string data = curve_path_data(curve.points, xs, *ys);
        if (!data.empty()) svg += std::string("<path class=\"") + curve_classes[i % 4] + "\" d=\"" + data + "\"/>";
        std::size_t present = 0;
        for (const PlotPoint& p : curve.points) present += p.present ? 1 : 0;
        // Dots are left out for a curve with more than 12 points, unless x_margins is set.
        if (!x_margins && present > 12) continue;
        std::size_t slots = 0;
        for (const PlotPoint& p : curve.points) {
            if (!p.present) continue;
            if (slots++ >= 64) break;
            if (ys->log && p.y <= 0) continue;
            const double cx = axis_position(xs, p.x);
            const double cy = axis_position(*ys, p.y);
            if (!std::isfinite(cx) || !std::isfinite(cy)) continue;
            svg += std::string("<circle class=\"") + dot_classes[i % 4] + "\" cx=\"" + svg_fixed1(cx) + "\" cy=\"" +
                   svg_fixed1(cy) + "\" r=\"3\"/>";
        }
    }
    svg += "</g>";
    if (curves.size() >= 2) {
        std::vector<LegendItem> items;
        for (std::size_t i = 0; i < curves.size(); ++i) items.push_back({curves[i].name, box_classes[i % 4]});
        right_legend(svg, items);
    }
    // Drawn after the group closes, so the mark lies over the curves and its label is not clipped.
    if (mark) append_answer_mark(svg, *mark, mark_label, xs, *ys);
    return svg;
}

}  // namespace qo
