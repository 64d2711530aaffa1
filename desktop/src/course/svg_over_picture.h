// Drawing an SVG document in the card fonts over an RGBA picture, one SVG
// unit per pixel, source-over, with cairo and librsvg.
#pragma once

#include <string>

#include "automation/runner_pictures.h"

namespace qorvel {

// False when the document does not parse or the picture is not whole.
bool draw_svg_over(RgbaPicture& picture, const std::string& svg);

}  // namespace qorvel
