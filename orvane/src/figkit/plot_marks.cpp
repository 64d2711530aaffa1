// The marks of a PlotFrame: curves, markers, bars, reference lines and the
// answer ring.
#include <algorithm>
#include <cmath>

#include "orvane/figkit/plot_frame.h"
#include "figkit/svg_text.h"
#include "qo/figures/figure_api.h"

namespace orvane::figkit {
namespace {

using qo::svg_fixed1;

bool placeable(const Axis& axis, double v) { return std::isfinite(v) && (!axis.log || v > 0); }

bool drawable(const PlotFrame& frame, const Point& p) { return placeable(frame.x, p.x) && placeable(frame.y, p.y); }

bool inside(const PlotFrame& frame, double x, double y) {
    return placeable(frame.x, x) && placeable(frame.y, y) && frame.x.contains(x) && frame.y.contains(y);
}

}  // namespace

void PlotFrame::curve(std::span<const Point> points, std::string_view class_name, std::string_view legend_label,
                      bool dashed) {
    std::string data;
    bool pen_down = false;
    for (const Point& p : points) {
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
    if (data.empty()) return;
    data.pop_back();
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

void PlotFrame::bar(double at_x, double y_from, double y_to, double width, std::string_view class_name) {
    const double px = x.to_pixel(at_x);
    double pa = y.to_pixel(y_from);
    double pb = y.to_pixel(y_to);
    if (!std::isfinite(px) || !std::isfinite(pa) || !std::isfinite(pb)) return;
    pa = std::clamp(pa, 44.0, 280.0);
    pb = std::clamp(pb, 44.0, 280.0);
    const double top = std::min(pa, pb);
    const double bottom = std::max(pa, pb);
    const double h = std::max(bottom - top, 0.5);
    body += "<rect class=\"" + std::string(class_name) + "\" x=\"" + svg_fixed1(px - width / 2) + "\" y=\"" +
            svg_fixed1(top) + "\" width=\"" + svg_fixed1(width) + "\" height=\"" + svg_fixed1(h) + "\"/>";
    for (int k = 0; top + 12.0 * k < bottom; ++k) occupied.push_back({px, top + 12.0 * k});
}

void PlotFrame::vline(double at_x, std::string_view text) {
    if (!placeable(x, at_x) || !x.contains(at_x)) return;
    const double px = x.to_pixel(at_x);
    const std::string p = svg_fixed1(px);
    body += "<path class=\"qop-c4\" stroke-dasharray=\"5 4\" d=\"M" + p + ",44 L" + p + ",280\"/>";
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
    label(496, py - 5, "end", "qop-lt", text);
}

void PlotFrame::mark_answer(double at_x, double at_y, std::string_view text) {
    if (!inside(*this, at_x, at_y)) return;
    const double px = x.to_pixel(at_x);
    const double py = y.to_pixel(at_y);
    for (int k = 0; k <= 5; ++k) occupied.push_back({px + 14.0 * k, py - 10});
    body += "<circle class=\"qop-m\" cx=\"" + svg_fixed1(px) + "\" cy=\"" + svg_fixed1(py) + "\" r=\"6\"/>";
    if (text.empty()) return;
    const bool right = qo::text_width(text) * 1.15 + px + 10 <= 500;
    const double ly = py - 10 < 58 ? py + 20 : py - 10;
    label(right ? px + 10 : px - 10, ly, right ? "start" : "end", "qop-mt", text);
}

}  // namespace orvane::figkit
