// A directed edge of the flux network: a line with a filled triangular head
// whose tip is the end point.
#pragma once

#include <string>
#include <string_view>

namespace orvane::figkit {

// The line stops at the 8-unit head's base; the head is 10 units wide.
void draw_arrow(std::string& svg, double x1, double y1, double x2, double y2, std::string_view line_class);

}  // namespace orvane::figkit
