// Reading SVG text into a librsvg handle.
#include "raster/svg_handle.h"

namespace qorvel {

SvgHandle read_svg_handle(std::string_view text) {
    GError* error = nullptr;
    SvgHandle handle(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error));
    g_clear_error(&error);
    return handle;
}

}  // namespace qorvel
