// Pictures and places of the window for the step runner: the toolkit's
// window picture as plain RGBA bytes, a region of it named by a recorded
// widget rectangle or by "x,y,w,h" pixel numbers, and cutting that region out.
#pragma once

#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/frame_records.h"
#include "window/window_picture.h"

namespace qorvel {

// 4 bytes a pixel (red, green, blue, alpha), rows from the top left.
struct RgbaPicture {
    std::vector<std::uint8_t> pixels;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// A rectangle of a picture in pixels.
struct PixelRect {
    std::uint32_t x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

// A rectangle or a point in fractions of the video frame, or a rectangle of
// the window in pixels.
struct FloatRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool operator==(const FloatRect&) const = default;
};
struct FloatPoint {
    float x = 0, y = 0;
    bool operator==(const FloatPoint&) const = default;
};

using RectRegistry = std::map<std::string, Rect, std::less<>>;

// Fails with "the picture has no pixels" when the colours are fewer than
// width x height.
std::expected<RgbaPicture, std::string> window_picture(const WindowPicture& picture);

// Rounding half away from zero, in single precision, then to unsigned
// 32 bits saturating (NaN and negatives to 0).
float round_away(float value);
std::uint32_t to_u32_saturating(float value);

// The next number of a comma-separated text from `pos` on; pieces that are
// not numbers are skipped. None at the end of the text.
std::optional<float> next_comma_number(std::string_view text, std::size_t& pos);

// A region text (a recorded rectangle's name, scaled by the pixels per
// point, or four pixel numbers) to a rectangle inside a width x height
// picture.
std::expected<PixelRect, std::string> region_rect(std::string_view region, const RectRegistry& rects,
                                                 float pixels_per_point, std::uint32_t width, std::uint32_t height);

// The rectangle (clamped to the picture) as a picture of its own.
RgbaPicture crop_picture(const RgbaPicture& picture, PixelRect rect);

}  // namespace qorvel
