// The SVG documents of the recording's cards, laid out for a frame size:
// the full-frame title card and the caption box with its place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qorvel {

// Title, accent bar and subtitle centred on the theme's background.
std::string title_card_svg(std::uint32_t width, std::uint32_t height, bool dark, const std::string& title,
                           const std::string& subtitle);

struct CaptionLayout {
    double font = 0;
    std::vector<std::string> lines;  // none: nothing to draw
    std::uint32_t box_width = 0, box_height = 0;
    std::string svg;
    std::int32_t x = 0;       // left of the box in the frame
    float normal_y = 0;       // top near the bottom of the frame
    float moved_y = 0;        // top near the top, out of the pointer's way
};

CaptionLayout caption_layout(std::uint32_t width, std::uint32_t height, const std::string& text);

}  // namespace qorvel
