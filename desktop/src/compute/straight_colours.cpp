// Turning premultiplied pixels back into straight colours.
#include "compute/straight_colours.h"

#include <algorithm>
#include <cmath>

namespace qorvel {

namespace {

std::uint8_t straight_channel(std::uint8_t c, std::uint8_t a) {
    const double value = std::floor(static_cast<double>(c) / (static_cast<double>(a) / 255.0) + 0.5);
    return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0));
}

}  // namespace

std::array<std::uint8_t, 4> straight_pixel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if (a == 255) return {r, g, b, a};
    if (a == 0) return {0, 0, 0, 0};
    return {straight_channel(r, a), straight_channel(g, a), straight_channel(b, a), a};
}

std::uint32_t picture_extent(float size, float scale) {
    const float pixels = std::ceil(size * scale);
    std::uint32_t n = 0;
    if (pixels >= 4096.0f) n = 4096;
    else if (pixels > 0.0f) n = static_cast<std::uint32_t>(pixels);
    return n == 0 ? 1 : n;
}

}  // namespace qorvel
