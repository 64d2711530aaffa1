// SVG drawn over pictures through a premultiplied cairo surface.
#include "course/svg_over_picture.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstring>
#include <memory>

#include "compute/straight_colours.h"
#include "fonts/svg_font_options.h"
#include "raster/cairo_release.h"
#include "raster/svg_handle.h"

namespace qorvel {

namespace {

// Straight RGBA bytes to native-endian premultiplied ARGB words.
void to_premultiplied(const std::uint8_t* rgba, std::uint8_t* argb, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i, rgba += 4, argb += 4) {
        const std::uint32_t a = rgba[3];
        // Rounds to nearest: channel 200 at alpha 128 gives (25600 + 127) / 255 = 100.
        auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        const std::uint32_t word = a << 24 | mul(rgba[0]) << 16 | mul(rgba[1]) << 8 | mul(rgba[2]);
        // Copying the word as a whole gives the machine's own byte order, which cairo's ARGB32
        // uses, and needs no alignment of the buffer.
        std::memcpy(argb, &word, 4);
    }
}

}  // namespace

// Works on a premultiplied copy and writes back only at the end, so the picture is unchanged
// whenever this returns false.
bool draw_svg_over(RgbaPicture& picture, const std::string& svg) {
    const std::size_t count = std::size_t{picture.width} * picture.height;
    if (count == 0 || picture.pixels.size() < count * 4) return false;
    const int width = static_cast<int>(picture.width), height = static_cast<int>(picture.height);
    // The copy has no padding between rows, so cairo's stride must be exactly four bytes per
    // pixel.
    if (cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width) != width * 4) return false;
    std::vector<std::uint8_t> argb(count * 4);
    to_premultiplied(picture.pixels.data(), argb.data(), count);
    const SvgHandle handle = read_svg_handle(svg);
    if (!handle) return false;
    // The surface draws straight into argb without owning it, so the vector is declared first and
    // outlives it.
    std::unique_ptr<cairo_surface_t, CairoRelease> surface(
        cairo_image_surface_create_for_data(argb.data(), CAIRO_FORMAT_ARGB32, width, height, width * 4));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return false;
    {
        // The block releases the drawing context and ends the font scope before the surface is
        // finished.
        const SvgTextScope text_scope(card_font_options());
        std::unique_ptr<cairo_t, CairoRelease> cr(cairo_create(surface.get()));
        const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
        GError* error = nullptr;
        const bool drawn = rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error);
        g_clear_error(&error);
        if (!drawn) return false;
    }
    // Finishing completes any pending drawing into argb before its bytes are read.
    cairo_surface_finish(surface.get());
    straight_rgba_from_argb(argb.data(), picture.pixels.data(), count);
    return true;
}

}  // namespace qorvel
