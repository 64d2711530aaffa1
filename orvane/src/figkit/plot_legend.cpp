// PlotFrame::finish: the frame's body with its legend placed off the marks.
#include <algorithm>
#include <array>
#include <cstddef>

#include "orvane/figkit/plot_frame.h"
#include "figkit/svg_text.h"
#include "qo/figures/figure_api.h"

namespace orvane::figkit {
namespace {

using qo::svg_fixed1;

// Places the legend where it hides the fewest marks. finish sizes a box from the longest label,
// counts the points in occupied that each corner of the plot would cover, and writes either that
// box or a single row above the plot. It works on a copy of body, so it sees only marks and labels
// added before the call.
double label_chars(const LegendEntry& e) { return static_cast<double>(char_count(e.label)); }

// The box is widened by 10 px at the sides and 6 px above and below, so marks that nearly touch it
// count as well.
std::size_t covered(std::span<const Point> occupied, Point corner, double w, double h) {
    return static_cast<std::size_t>(std::count_if(occupied.begin(), occupied.end(), [&](const Point& p) {
        return corner.x - 10 <= p.x && p.x <= corner.x + w + 10 && corner.y - 6 <= p.y && p.y <= corner.y + h + 6;
    }));
}

void one_row(std::string& out, std::span<const LegendEntry> legend, double row_width) {
    // The row is aligned to the right edge of the plot, so its start depends on row_width being
    // the sum of the same steps taken below.
    double lx = 500 - row_width + 4;
    for (const LegendEntry& e : legend) {
        out += "<path class=\"" + e.class_name + "\" d=\"M" + svg_fixed1(lx) + ",34 L" + svg_fixed1(lx + 20) +
               ",34\"/><text class=\"qop-lt\" x=\"" + svg_fixed1(lx + 26) + "\" y=\"38\">" + xml_escape(e.label) +
               "</text>";
        // The 34 px hold a 20 px stroke, a 6 px gap and 8 px before the next entry. finish uses
        // the same sum.
        lx += 7.6 * label_chars(e) + 34;
    }
}

void boxed(std::string& out, std::span<const LegendEntry> legend, Point corner, double w, double h) {
    out += "<rect class=\"qop-ka\" x=\"" + svg_fixed1(corner.x) + "\" y=\"" + svg_fixed1(corner.y) + "\" width=\"" +
           svg_fixed1(w + 8) + "\" height=\"" + svg_fixed1(h) + "\"/>";
    for (std::size_t i = 0; i < legend.size(); ++i) {
        const double ty = corner.y + 12 + 18.0 * static_cast<double>(i);
        const std::string stroke_y = svg_fixed1(ty - 4);
        out += "<path class=\"" + legend[i].class_name + "\" d=\"M" + svg_fixed1(corner.x + 4) + "," + stroke_y +
               " L" + svg_fixed1(corner.x + 24) + "," + stroke_y + "\"/><text class=\"qop-lt\" x=\"" +
               svg_fixed1(corner.x + 30) + "\" y=\"" + svg_fixed1(ty) + "\">" + xml_escape(legend[i].label) +
               "</text>";
    }
}

}  // namespace

std::string PlotFrame::finish() const {
    std::string out = body;
    if (legend.empty()) return out;
    double widest = 0;
    double row_width = 0;
    for (const LegendEntry& e : legend) {
        widest = std::max(widest, label_chars(e));
        row_width += 7.6 * label_chars(e) + 34;
    }
    // The 30 px are the stroke and gap before the text. Labels of 5 and 10 characters give w = 106
    // and h = 40.
    const double w = 7.6 * widest + 30;
    const double h = 18.0 * static_cast<double>(legend.size()) + 4;
    // Order of preference: top right, top left, bottom right, bottom left.
    const std::array<Point, 4> corners{
        Point{500 - w - 6, 48}, Point{94, 48}, Point{500 - w - 6, 280 - h - 4}, Point{94, 280 - h - 4}};
    std::size_t best = 0;
    std::size_t best_count = 0;
    if (!occupied.empty()) {
        best_count = covered(occupied, corners[0], w, h);
        for (std::size_t i = 1; i < corners.size(); ++i) {
            const std::size_t count = covered(occupied, corners[i], w, h);
            // The strict comparison lets the earlier corner win a tie.
            if (count < best_count) {
                best = i;
                best_count = count;
            }
        }
    }
    // The row is used only when even the best corner covers more than two points and all entries
    // fit the plot's 416 px width.
    if (row_width <= 416 && best_count > 2)
        one_row(out, legend, row_width);
    else
        boxed(out, legend, corners[best], w, h);
    return out;
}

}  // namespace orvane::figkit
