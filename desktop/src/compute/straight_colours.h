// Rasterisers keep colours multiplied by alpha; pictures are handed on with
// straight colours. Each channel c of a pixel with alpha a (0 < a < 255)
// becomes the integer part of c / (a / 255) + 0.5, at most 255; a pixel
// with alpha 0 becomes four zero bytes; an opaque one is unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qorvel {

std::array<std::uint8_t, 4> straight_pixel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

// `count` pixels of cairo's native-endian premultiplied 0xAARRGGBB words
// into straight RGBA bytes, as straight_pixel makes them. `rgba` may be
// `argb` itself: each pixel is read whole before its bytes are written.
void straight_rgba_from_argb(const std::uint8_t* argb, std::uint8_t* rgba, std::size_t count);

// The picture's size in pixels for a document of `size` units at `scale`:
// rounded up, from 1 to 4096.
std::uint32_t picture_extent(float size, float scale);

}  // namespace qorvel
