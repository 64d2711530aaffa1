// Uploading a rasterised figure as a texture, in the straight-alpha pixels the
// renderers blend.
#include "app/workers/picture_texture.h"

#include "app/app_operations.h"

namespace qorvel {

std::optional<std::vector<std::uint8_t>> texture_pixels(const FigureImage& image) {
    const std::uint64_t count = std::uint64_t{image.width} * image.height * 4;
    if (image.pixels.size() != count) return std::nullopt;
    std::vector<std::uint8_t> pixels = image.pixels;
    for (std::size_t at = 0; at < pixels.size(); at += 4) {
        if (pixels[at + 3] == 0) pixels[at] = pixels[at + 1] = pixels[at + 2] = 0;
    }
    return pixels;
}

// A picture whose size does not match its bytes is refused (no texture, so
// the pane shows its no-picture text) rather than read out of bounds.
TextureHandle picture_to_texture(UiContext& context, const std::string& name, const FigureImage& image) {
    auto pixels = texture_pixels(image);
    if (!pixels || image.width == 0 || image.height == 0) return nullptr;
    return context.upload_texture(name, image.width, image.height, *pixels);
}

}  // namespace qorvel
