// The field plot's value scale: the range of the present cells, the
// shading mode it calls for, the shade of a value and the iso-line levels;
// and where each level's label goes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/figkit/point_helpers.h"

namespace orvane::figures {

enum class Shading { diverging, logarithmic, linear };

struct Scale {
    double lo = 0;
    double hi = 0;
    double maxabs = 0;
    Shading mode = Shading::linear;
};

struct Shade {
    const char* class_name = "qop-hp";
    double opacity = 0;
};

// The scale of the present values (at least one).
Scale field_scale(const std::vector<double>& values);
// Ten opacity steps from 0.08 to 0.82; 0.4 on a scale of one value.
Shade shade_of(const Scale& scale, double v);
// Powers of ten inside a logarithmic scale, else the ticks strictly inside.
std::vector<double> field_levels(const Scale& scale);

struct PlacedLabel {
    figkit::Point at;
    std::string text;
};

// Of a level's label candidates, the one nearest their centroid that clashes
// with no placed label and stays clear of the given point; none when every
// candidate fails.
std::optional<figkit::Point> place_label(std::vector<figkit::Point> candidates, std::string_view text,
                                         const std::vector<PlacedLabel>& placed, figkit::Point given);

}  // namespace orvane::figures
