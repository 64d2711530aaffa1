// The text drawn over a lesson thumbnail: the title's size and lines, the
// kicker, the accent bar and the product name under a dark gradient, as
// one SVG document of 1280 x 720.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qorvel {

inline constexpr unsigned thumbnail_width = 1280, thumbnail_height = 720;

// Wraps a text at a font size (bold) to a width: the card fonts' wrap.
using WrapText = std::function<std::vector<std::string>(std::string_view, float size)>;
// The width of one line at a font size (bold).
using MeasureText = std::function<float(std::string_view, float size)>;

struct TitleFit {
    float size = 84;
    std::vector<std::string> lines;
};

// From 84 down by 4 to 44 until the title wraps to at most three lines no
// wider than 700; at 44 the wrapping stands.
TitleFit fit_thumbnail_title(std::string_view title, const WrapText& wrap, const MeasureText& measure);

std::string thumbnail_svg(const TitleFit& title, std::string_view kicker);

}  // namespace qorvel
