// Decoding the built-in window icon PNG to straight-alpha RGBA.
#include "platform/window_icon.h"

#include <png.h>

#include <cstring>

namespace qorvel {

std::optional<IconImage> decode_png_rgba(std::span<const unsigned char> png) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return std::nullopt;
    // An icon has no business being large; refuse before allocating.
    if (image.width == 0 || image.height == 0 || image.width > 1024 || image.height > 1024) {
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    IconImage icon{image.width, image.height, std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
    if (!png_image_finish_read(&image, nullptr, icon.pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return icon;
}

}  // namespace qorvel
