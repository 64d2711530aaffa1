// The pixels a rasterised figure is uploaded with. Dear ImGui's renderers
// blend with straight alpha (source alpha, one minus source alpha), so the
// picture's straight RGBA is uploaded as it is: premultiplying it would
// darken every soft edge twice. Fully transparent pixels become four zero
// bytes, so linear filtering at a shape's edge blends towards nothing
// rather than towards a hidden colour.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "compute/computed_answer.h"

namespace qorvel {

// None when the byte count is not width * height * 4.
std::optional<std::vector<std::uint8_t>> texture_pixels(const FigureImage& image);

}  // namespace qorvel
