// Bounding an SVG figure's coordinates before it is rasterised: numbers of
// the coordinate and size attributes are clamped to +-100000, straight-line
// paths with far coordinates are clipped to a box around the figure, and in
// the dark theme three greys become lighter ones.
//
//   rewrite_svg_attributes  the whole text, attribute by attribute
//   clamp_numbers           one attribute value, number by number
//   append_clamped_number   one number token
//   clip_path_data          one path's d value
//   format_2dp              at most two decimals ("2.5", "3", "-0", "NaN")
#pragma once

#include <string>
#include <string_view>

namespace qorvel {

std::string format_2dp(double x);

void append_clamped_number(std::string& token, std::string& out);

std::string clamp_numbers(std::string_view value);

std::string clip_path_data(std::string_view value);

std::string rewrite_svg_attributes(std::string_view svg);

// The dark theme's lighter greys, swapped as plain text.
std::string swap_dark_greys(std::string svg);

}  // namespace qorvel
