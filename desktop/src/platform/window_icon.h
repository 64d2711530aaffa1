// The window icon: a 256 x 256 PNG built into the program, decoded to
// straight-alpha RGBA for the window system. None when it does not decode;
// the window then opens without an icon.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace qorvel {

struct IconImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels;  // RGBA, row by row
};

std::span<const unsigned char> window_icon_png();

// Decodes PNG bytes to RGBA; none when they are not a PNG the decoder reads
// or the picture is larger than 1024 x 1024.
std::optional<IconImage> decode_png_rgba(std::span<const unsigned char> png);

}  // namespace qorvel
