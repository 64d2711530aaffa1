// Turning premultiplied pixels back into straight colours.
#include "compute/straight_colours.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qorvel {

namespace {

// Converts premultiplied colours to straight ones and sizes the picture that holds them.
// straight_pixel holds the rule, and straight_rgba_from_argb looks up the same results in a table
// built from it on first use. straight_channel divides by alpha, so straight_pixel deals with
// alpha 0 before calling it. For colour 40 at alpha 200 it gives 51.
std::uint8_t straight_channel(std::uint8_t c, std::uint8_t a) {
    const double value = std::floor(static_cast<double>(c) / (static_cast<double>(a) / 255.0) + 0.5);
    return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0));
}

// straight_pixel's channels for every (alpha, colour), built once.
const std::array<std::uint8_t, 256 * 256>& straight_table() {
    static const auto table = [] {
        std::array<std::uint8_t, 256 * 256> t{};
        for (int a = 0; a < 256; ++a) {
            for (int c = 0; c < 256; ++c) {
                const auto u = static_cast<std::uint8_t>(c), v = static_cast<std::uint8_t>(a);
                // A grey pixel is enough, since each channel depends only on itself and alpha.
                t[static_cast<std::size_t>(a) * 256 + static_cast<std::size_t>(c)] = straight_pixel(u, u, u, v)[0];
            }
        }
        return t;
    }();
    return table;
}

}  // namespace

std::array<std::uint8_t, 4> straight_pixel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if (a == 255) return {r, g, b, a};
    if (a == 0) return {0, 0, 0, 0};
    return {straight_channel(r, a), straight_channel(g, a), straight_channel(b, a), a};
}

void straight_rgba_from_argb(const std::uint8_t* argb, std::uint8_t* rgba, std::size_t count) {
    const auto& table = straight_table();
    for (std::size_t i = 0; i < count; ++i, argb += 4, rgba += 4) {
        std::uint32_t p;
        // Copying into a word avoids any alignment demand on `argb`, and the shifts then work in
        // either byte order.
        std::memcpy(&p, argb, 4);
        const std::size_t a = p >> 24;
        const std::uint8_t* channel = table.data() + a * 256;
        rgba[0] = channel[(p >> 16) & 0xff];
        rgba[1] = channel[(p >> 8) & 0xff];
        rgba[2] = channel[p & 0xff];
        rgba[3] = static_cast<std::uint8_t>(a);
    }
}

std::uint32_t picture_extent(float size, float scale) {
    const float pixels = std::ceil(size * scale);
    std::uint32_t n = 0;
    // The cap comes before the cast, which is undefined for a float too large for the integer.
    // Zero, negative and NaN sizes leave n at 0 and end as 1.
    if (pixels >= 4096.0f) n = 4096;
    else if (pixels > 0.0f) n = static_cast<std::uint32_t>(pixels);
    return n == 0 ? 1 : n;
}

}  // namespace qorvel
