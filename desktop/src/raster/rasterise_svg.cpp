// Card SVG to pixels through librsvg and cairo with the card fonts.
#include "raster/rasterise_svg.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <memory>

#include "compute/straight_colours.h"
#include "fonts/svg_font_options.h"
#include "raster/cairo_release.h"
#include "raster/svg_handle.h"

namespace qorvel {

// Draws SVG text into a pixel buffer, or measures how far right its ink reaches, both with the
// card fonts. Each function parses the text afresh and holds an SvgTextScope while librsvg works
// on the document. Drawing goes through a cairo surface laid directly over the result's bytes,
// which are converted in place to straight RGBA at the end.
std::optional<RgbaPicture> rasterise_svg(const std::string& svg, std::uint32_t width, std::uint32_t height) {
    width = std::max<std::uint32_t>(width, 1);
    height = std::max<std::uint32_t>(height, 1);
    if (width >= (1u << 29) || height >= (1u << 29)) return std::nullopt;
    // cairo's own limit on an image side.
    if (width > 32767 || height > 32767) return std::nullopt;
    const SvgHandle handle = read_svg_handle(svg);
    if (!handle) return std::nullopt;
    RgbaPicture picture{std::vector<std::uint8_t>(std::size_t{width} * height * 4, 0), width, height};
    const int stride = static_cast<int>(width) * 4;
    // The surface borrows the pixels without owning them, so picture must not be resized while it
    // exists.
    std::unique_ptr<cairo_surface_t, CairoRelease> surface(cairo_image_surface_create_for_data(
        picture.pixels.data(), CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height), stride));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    {
        // Declared before cr, so the context is destroyed while the scope is still held.
        const SvgTextScope text_scope(card_font_options());
        std::unique_ptr<cairo_t, CairoRelease> cr(cairo_create(surface.get()));
        const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
        GError* error = nullptr;
        // A rendering error is cleared and not returned; whatever was drawn so far stays in the
        // picture.
        if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error)) g_clear_error(&error);
    }
    // Finishing completes pending drawing, so it must precede the conversion that reads the bytes
    // directly.
    cairo_surface_finish(surface.get());
    surface.reset();
    straight_rgba_from_argb(picture.pixels.data(), picture.pixels.data(), std::size_t{width} * height);
    return picture;
}

std::optional<double> svg_ink_right(const std::string& svg) {
    const SvgHandle handle = read_svg_handle(svg);
    if (!handle) return std::nullopt;
    double width = 0, height = 0;
    // A document without a size in pixels counts as having no ink.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height)) return 0.0;
    const RsvgRectangle viewport{0, 0, width, height};
    RsvgRectangle ink{}, logical{};
    GError* error = nullptr;
    const SvgTextScope text_scope(card_font_options());
    if (!rsvg_handle_get_geometry_for_layer(handle.get(), nullptr, &viewport, &ink, &logical, &error)) {
        g_clear_error(&error);
        return 0.0;
    }
    if (ink.width <= 0 && ink.height <= 0) return 0.0;
    // Ink from x 12 with width 88 gives 100; ink wholly left of the origin gives 0.
    return std::max(0.0, ink.x + ink.width);
}

}  // namespace qorvel
