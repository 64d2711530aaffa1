// The body of the complex-plane figure: equal scales with the origin (and the
// unit circle when asked) in view, traced roots clipped to the plot, marked
// values with their texts.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "figures/figure_rows.h"

namespace qo {

struct RootTrack {
    std::string name;
    std::vector<Complex> points;
};

struct ComplexMarker {
    std::string label;
    Complex z;
};

std::string complex_plane_chart(std::span<const RootTrack> tracks, std::span<const ComplexMarker> markers,
                                bool unit_circle, std::string_view note);

}  // namespace qo
