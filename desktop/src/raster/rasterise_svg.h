// Rasterising the recordings' own SVG (title cards, caption boxes, lesson
// thumbnails) with librsvg and cairo in the card fonts, one SVG unit per
// pixel, and measuring a text's width in those fonts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "automation/runner_pictures.h"

namespace qorvel {

// A transparent picture of width x height (each at least 1) with the
// document drawn on it, straight RGBA; none when the SVG does not parse or
// the width reaches 2^29.
std::optional<RgbaPicture> rasterise_svg(const std::string& svg, std::uint32_t width, std::uint32_t height);

// The right edge of the drawn ink of a document laid out in the card fonts
// (none when it does not parse; 0 when it has no ink).
std::optional<double> svg_ink_right(const std::string& svg);

}  // namespace qorvel
