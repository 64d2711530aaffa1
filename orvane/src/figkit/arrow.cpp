// Arrows of the flux network figure.
#include "figkit/arrow.h"

#include <algorithm>
#include <cmath>

#include "qo/figures/figure_api.h"

namespace orvane::figkit {

// Appends two paths to the caller's SVG, the shaft and its head, both placed from the unit vector
// that runs from start to end.
void draw_arrow(std::string& svg, double x1, double y1, double x2, double y2, std::string_view line_class) {
    using qo::svg_fixed1;
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    // The floor keeps the divisions defined when both ends coincide; the head then collapses onto
    // the end point.
    const double len = std::max(std::sqrt(dx * dx + dy * dy), 1e-9);
    const double ux = dx / len;
    const double uy = dy / len;
    const double bx = x2 - 8.0 * ux;
    const double by = y2 - 8.0 * uy;
    // The head's base corners lie along the perpendicular (-uy, ux): from (0,0) to (20,0) they are
    // (12,5) and (12,-5).
    svg += "<path class=\"";
    svg += line_class;
    svg += "\" d=\"M" + svg_fixed1(x1) + "," + svg_fixed1(y1) + " L" + svg_fixed1(bx) + "," + svg_fixed1(by) +
           "\"/><path class=\"qop-kd\" d=\"M" + svg_fixed1(x2) + "," + svg_fixed1(y2) + " L" +
           svg_fixed1(bx - 5.0 * uy) + "," + svg_fixed1(by + 5.0 * ux) + " L" + svg_fixed1(bx + 5.0 * uy) + "," +
           svg_fixed1(by - 5.0 * ux) + " Z\"/>";
}

}  // namespace orvane::figkit
