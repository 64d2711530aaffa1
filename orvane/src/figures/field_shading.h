// The field plot's value scale: the range of the present cells, the
// shading mode it calls for, the shade of a value and the iso-line levels.
#pragma once

#include <vector>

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

}  // namespace orvane::figures
