// Rasterising a figure's SVG with librsvg and cairo in the figure fonts.
#include "raster/render_figure.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include "app/workers/workers.h"
#include "compute/straight_colours.h"
#include "compute/svg_rewrite.h"
#include "fonts/svg_font_options.h"
#include "raster/cairo_release.h"
#include "raster/svg_handle.h"

namespace qorvel {

namespace {

// The document's own size: its width and height, else its viewBox.
bool document_size(RsvgHandle* handle, double& width, double& height) {
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) return true;
    gboolean has_width = FALSE, has_height = FALSE, has_box = FALSE;
    RsvgLength w{}, h{};
    RsvgRectangle box{};
    rsvg_handle_get_intrinsic_dimensions(handle, &has_width, &w, &has_height, &h, &has_box, &box);
    if (!has_box) return false;
    width = box.width;
    height = box.height;
    return true;
}

}  // namespace

std::optional<FigureImage> render_figure(const std::string& svg, bool dark, float scale) {
    if (svg.empty()) return std::nullopt;
    std::string text = rewrite_svg_attributes(svg);
    if (dark) text = swap_dark_greys(std::move(text));

    const SvgHandle handle = read_svg_handle(text);
    if (!handle) return std::nullopt;
    double width = 0, height = 0;
    if (!document_size(handle.get(), width, height)) return std::nullopt;

    FigureImage image;
    image.source_width = static_cast<float>(width);
    image.source_height = static_cast<float>(height);
    image.width = picture_extent(image.source_width, scale);
    image.height = picture_extent(image.source_height, scale);

    // Cairo draws straight into the picture's own bytes (a row of ARGB32 words
    // is exactly width x 4 bytes), which start transparent: one buffer, each
    // page touched once.
    const int stride = static_cast<int>(image.width) * 4;
    if (cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, static_cast<int>(image.width)) != stride) return std::nullopt;
    image.pixels.assign(std::size_t{image.width} * image.height * 4, 0);
    std::unique_ptr<cairo_surface_t, CairoRelease> surface(
        cairo_image_surface_create_for_data(image.pixels.data(), CAIRO_FORMAT_ARGB32, static_cast<int>(image.width),
                                            static_cast<int>(image.height), stride));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    {
        // Only librsvg's drawing lays text out: the lock is held for it alone.
        const SvgTextScope text_scope(figure_font_options());
        std::unique_ptr<cairo_t, CairoRelease> cr(cairo_create(surface.get()));
        cairo_scale(cr.get(), scale, scale);
        const RsvgRectangle viewport{0, 0, width, height};
        // A document that fails part-way keeps what was drawn, as a viewer shows it.
        GError* error = nullptr;
        if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error)) g_clear_error(&error);
    }
    cairo_surface_finish(surface.get());
    surface.reset();
    straight_rgba_from_argb(image.pixels.data(), image.pixels.data(), std::size_t{image.width} * image.height);
    return image;
}

std::shared_ptr<const FigureImage> render_figure_picture(const std::string& svg, bool dark, float scale) {
    auto image = render_figure(svg, dark, scale);
    if (!image) return nullptr;
    return std::make_shared<const FigureImage>(std::move(*image));
}

void install_figure_rasteriser() { set_figure_job_rasteriser(render_figure_picture); }

}  // namespace qorvel
