// An SVG document read into a librsvg handle. Reading lays out no text, so
// it needs no lock; drawing the handle does (fonts/svg_font_options.h).
#pragma once

#include <librsvg/rsvg.h>

#include <memory>
#include <string_view>

#include "raster/cairo_release.h"

namespace qorvel {

using SvgHandle = std::unique_ptr<RsvgHandle, CairoRelease>;

// Null when librsvg cannot read the text.
SvgHandle read_svg_handle(std::string_view text);

}  // namespace qorvel
