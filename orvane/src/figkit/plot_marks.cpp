// The marks of a PlotFrame: curves, markers, bars, reference lines and the
// answer ring.
#include <algorithm>
#include <cmath>
#include <vector>

#include "orvane/figkit/plot_frame.h"
#include "figkit/svg_text.h"
#include "qo/figures/figure_api.h"

namespace orvane::figkit {
namespace {

using qo::svg_fixed1;

// Turns data points into SVG marks appended to body and notes the pixels they cover in occupied.
// mark_answer reads that list to find a clear place for its label, and finish reads it to place
// the legend, so the answer is best marked after the other marks and before finish. Values that
// are not finite, or not positive on a log axis, are tested for before mapping, except in bar,
// which tests the mapped pixels.
bool placeable(const Axis& axis, double v) { return std::isfinite(v) && (!axis.log || v > 0); }

// Points beyond the axis range still pass, since curve relies on the clip path to cut its lines at
// the border.
bool drawable(const PlotFrame& frame, const Point& p) { return placeable(frame.x, p.x) && placeable(frame.y, p.y); }

// Stricter than drawable, for marks that are written without a clip path and would otherwise show
// outside the plot.
bool inside(const PlotFrame& frame, double x, double y) {
    return placeable(frame.x, x) && placeable(frame.y, y) && frame.x.contains(x) && frame.y.contains(y);
}

struct AnswerSpot {
    double dx = 10;  // from the ring to the label's near end
    double y = 0;    // baseline
    bool right_side = true;
    double left = 0;  // the label box's left edge
};

// Occupied points under a label box (baseline y, 12 px high) with a small margin.
std::size_t covered(std::span<const Point> occupied, double left, double y, double w) {
    return static_cast<std::size_t>(std::count_if(occupied.begin(), occupied.end(), [&](const Point& p) {
        return left - 4 <= p.x && p.x <= left + w + 4 && y - 15 <= p.y && p.y <= y + 6;
    }));
}

// Where the answer's label goes: beside the ring when that is clear, else the
// first clear spot 14 to 70 px above, below or beside it, else the least covered.
AnswerSpot answer_spot(std::span<const Point> occupied, double px, double py, double w, bool right) {
    std::vector<AnswerSpot> spots;
    // Keeps a candidate only if its baseline lies in 56 to 278 and its box in 4 to 516, so label()
    // will not need to move it.
    auto add = [&](double dx, double y, bool side) {
        if (y < 56 || y > 278) return;
        const double left = side ? px + dx : px - dx - w;
        if (left < 4 || left + w > 516) return;
        spots.push_back({dx, y, side, left});
    };
    // The preferred spot has its baseline 10 px above the ring's centre, or 20 px below it near
    // the top edge: py = 60 gives 80.
    add(10, py - 10 < 58 ? py + 20 : py - 10, right);
    // Distances run 14, 28, 42, 56, 70, with the preferred side first at each one. Since ties keep
    // the earlier spot, this order makes the label stay near the ring.
    for (double d = 14; d <= 70; d += 14) {
        for (const bool side : {right, !right}) {
            add(10, py - d, side);
            add(10, py + d + 10, side);
            add(d, py + 4, side);
        }
    }
    // A very wide label can fail every test. It then takes the preferred spot and label() shifts
    // it as far as it can.
    if (spots.empty()) {
        const double left = right ? px + 10 : px - 10 - w;
        return {10, py - 10 < 58 ? py + 20 : py - 10, right, left};
    }
    std::size_t best = 0;
    std::size_t best_count = covered(occupied, spots[0].left, spots[0].y, w);
    // The search ends at the first spot that covers nothing.
    for (std::size_t i = 1; i < spots.size() && best_count > 0; ++i) {
        const std::size_t count = covered(occupied, spots[i].left, spots[i].y, w);
        if (count < best_count) {
            best = i;
            best_count = count;
        }
    }
    return spots[best];
}

}  // namespace

void PlotFrame::curve(std::span<const Point> points, std::string_view class_name, std::string_view legend_label,
                      bool dashed) {
    std::string data;
    bool pen_down = false;
    for (const Point& p : points) {
        // A point that cannot be drawn lifts the pen instead of being bridged. Five points with
        // NaN in the middle give M L M L, two separate strokes.
        if (!drawable(*this, p)) {
            pen_down = false;
            continue;
        }
        const Point pixel{x.to_pixel(p.x), y.to_pixel(p.y)};
        occupied.push_back(pixel);
        data += pen_down ? "L" : "M";
        data += svg_fixed1(pixel.x) + "," + svg_fixed1(pixel.y) + " ";
        pen_down = true;
    }
    // With nothing drawn there is no legend entry either.
    if (data.empty()) return;
    data.pop_back();
    // CLIPID must be the same text as the id in the frame's clip path.
    body += "<g clip-path=\"url(#CLIPID)\"><path class=\"" + std::string(class_name) + "\"" +
            (dashed ? " stroke-dasharray=\"6 4\"" : "") + " d=\"" + data + "\"/></g>";
    if (!legend_label.empty()) legend.push_back({std::string(class_name), std::string(legend_label)});
}

void PlotFrame::markers(std::span<const Point> points, std::string_view class_name, double radius) {
    const std::string r = qo::svg_shortest(radius);
    for (const Point& p : points) {
        if (!inside(*this, p.x, p.y)) continue;
        const Point pixel{x.to_pixel(p.x), y.to_pixel(p.y)};
        occupied.push_back(pixel);
        body += "<circle class=\"" + std::string(class_name) + "\" cx=\"" + svg_fixed1(pixel.x) + "\" cy=\"" +
                svg_fixed1(pixel.y) + "\" r=\"" + r + "\"/>";
    }
}

// at_x and the two y values are in axis units, while width is in pixels. The y values may come in
// either order.
void PlotFrame::bar(double at_x, double y_from, double y_to, double width, std::string_view class_name) {
    const double px = x.to_pixel(at_x);
    double pa = y.to_pixel(y_from);
    double pb = y.to_pixel(y_to);
    // This has to precede the clamping, which would turn an infinite pixel into a plot edge and
    // draw a false bar.
    if (!std::isfinite(px) || !std::isfinite(pa) || !std::isfinite(pb)) return;
    pa = std::clamp(pa, 44.0, 280.0);
    pb = std::clamp(pb, 44.0, 280.0);
    const double top = std::min(pa, pb);
    const double bottom = std::max(pa, pb);
    // A bar with equal ends keeps half a pixel of height so that it remains visible.
    const double h = std::max(bottom - top, 0.5);
    body += "<rect class=\"" + std::string(class_name) + "\" x=\"" + svg_fixed1(px - width / 2) + "\" y=\"" +
            svg_fixed1(top) + "\" width=\"" + svg_fixed1(width) + "\" height=\"" + svg_fixed1(h) + "\"/>";
    // Samples the bar's centre line every 12 px: top 100 and bottom 130 give 100, 112 and 124.
    for (int k = 0; top + 12.0 * k < bottom; ++k) occupied.push_back({px, top + 12.0 * k});
}

void PlotFrame::vline(double at_x, std::string_view text) {
    if (!placeable(x, at_x) || !x.contains(at_x)) return;
    const double px = x.to_pixel(at_x);
    const std::string p = svg_fixed1(px);
    body += "<path class=\"qop-c4\" stroke-dasharray=\"5 4\" d=\"M" + p + ",44 L" + p + ",280\"/>";
    for (double py = 44; py <= 280; py += 12) occupied.push_back({px, py});
    // Right of the plot's middle, 292, the text goes to the left of the line, where there is more
    // room.
    if (px > 292)
        label(px - 4, 58, "end", "qop-lt", text);
    else
        label(px + 4, 58, "start", "qop-lt", text);
}

void PlotFrame::hline(double at_y, std::string_view text) {
    if (!placeable(y, at_y) || !y.contains(at_y)) return;
    const double py = y.to_pixel(at_y);
    const std::string p = svg_fixed1(py);
    body += "<path class=\"qop-c4\" stroke-dasharray=\"5 4\" d=\"M84," + p + " L500," + p + "\"/>";
    for (double px = 84; px <= 500; px += 12) occupied.push_back({px, py});
    label(496, py - 5, "end", "qop-lt", text);
}

void PlotFrame::mark_answer(double at_x, double at_y, std::string_view text) {
    if (!inside(*this, at_x, at_y)) return;
    const double px = x.to_pixel(at_x);
    const double py = y.to_pixel(at_y);
    body += "<circle class=\"qop-m\" cx=\"" + svg_fixed1(px) + "\" cy=\"" + svg_fixed1(py) + "\" r=\"6\"/>";
    // The ring is drawn even when there is no text.
    if (text.empty()) return;
    const double w = 9.0 * static_cast<double>(char_count(text));  // the width label() gives "qop-mt"
    // Prefers the right side if the text ends inside the plot: px = 400 with 10 characters ends
    // exactly at 500 and still fits.
    const bool right = w + px + 10 <= 500;
    const AnswerSpot spot = answer_spot(occupied, px, py, w, right);
    // Six points along the label, slightly above its baseline, make the legend avoid it too.
    for (int k = 0; k <= 5; ++k) occupied.push_back({spot.left + w * k / 5, spot.y - 4});
    label(spot.right_side ? px + spot.dx : px - spot.dx, spot.y, spot.right_side ? "start" : "end", "qop-mt", text);
}

}  // namespace orvane::figkit
