// Rasterising a figure's SVG with librsvg and cairo in the figure fonts.
#include "raster/render_figure.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <array>

#include "app/workers/workers.h"
#include "compute/straight_colours.h"
#include "compute/svg_rewrite.h"
#include "fonts/svg_font_options.h"

namespace qorvel {

namespace {

struct HandleDeleter {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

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

// straight_pixel's channels for every (alpha, colour), built once.
const std::array<std::uint8_t, 256 * 256>& straight_table() {
    static const auto table = [] {
        std::array<std::uint8_t, 256 * 256> t{};
        for (int a = 0; a < 256; ++a) {
            for (int c = 0; c < 256; ++c) {
                const auto u = static_cast<std::uint8_t>(c), v = static_cast<std::uint8_t>(a);
                t[static_cast<std::size_t>(a) * 256 + static_cast<std::size_t>(c)] = straight_pixel(u, u, u, v)[0];
            }
        }
        return t;
    }();
    return table;
}

void copy_straight(cairo_surface_t* surface, FigureImage& image) {
    const auto& table = straight_table();
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    image.pixels.resize(std::size_t{image.width} * image.height * 4);
    std::uint8_t* out = image.pixels.data();
    for (std::uint32_t y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        for (std::uint32_t x = 0; x < image.width; ++x) {
            const std::uint32_t p = row[x];  // premultiplied 0xAARRGGBB
            const std::size_t a = p >> 24;
            const std::uint8_t* channel = table.data() + a * 256;
            out[0] = channel[(p >> 16) & 0xff];
            out[1] = channel[(p >> 8) & 0xff];
            out[2] = channel[p & 0xff];
            out[3] = static_cast<std::uint8_t>(a);
            out += 4;
        }
    }
}

}  // namespace

std::optional<FigureImage> render_figure(const std::string& svg, bool dark, float scale) {
    if (svg.empty()) return std::nullopt;
    std::string text = rewrite_svg_attributes(svg);
    if (dark) text = swap_dark_greys(std::move(text));

    use_svg_font_options(figure_font_options());
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, HandleDeleter> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error));
    if (error) g_error_free(error);
    if (!handle) return std::nullopt;
    double width = 0, height = 0;
    if (!document_size(handle.get(), width, height)) return std::nullopt;

    FigureImage image;
    image.source_width = static_cast<float>(width);
    image.source_height = static_cast<float>(height);
    image.width = picture_extent(image.source_width, scale);
    image.height = picture_extent(image.source_height, scale);

    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(image.width), static_cast<int>(image.height)));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    {
        std::unique_ptr<cairo_t, CairoDeleter> cr(cairo_create(surface.get()));
        cairo_scale(cr.get(), scale, scale);
        const RsvgRectangle viewport{0, 0, width, height};
        // A document that fails part-way keeps what was drawn, as a viewer shows it.
        if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error) && error) g_error_free(error);
    }
    copy_straight(surface.get(), image);
    return image;
}

void install_figure_rasteriser() {
    set_figure_job_rasteriser([](const std::string& svg, bool dark, float scale) -> std::shared_ptr<const FigureImage> {
        auto image = render_figure(svg, dark, scale);
        if (!image) return nullptr;
        return std::make_shared<const FigureImage>(std::move(*image));
    });
}

}  // namespace qorvel
