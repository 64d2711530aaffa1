// The fonts formulas are drawn with: baked sizes, scaled to any size asked.
#include "math/math_fonts.h"

#include <array>

namespace qorvel {

namespace {

// Script sizes of a 15.5 or 21 point formula, its body, and its large
// operators (up to 1.75 times the body for integrals).
constexpr std::array<float, 4> kTextSizes{11.0f, 15.5f, 21.0f, 28.0f};
constexpr std::array<float, 5> kUprightSizes{11.0f, 15.5f, 21.0f, 28.0f, 37.0f};

}  // namespace

std::span<const float> math_baked_sizes(FontFamily family) {
    if (family == FontFamily::math) return kUprightSizes;
    return kTextSizes;
}

void want_math_fonts(FontBook& fonts) {
    for (FontFamily family :
         {FontFamily::math, FontFamily::math_it, FontFamily::math_bf, FontFamily::proportional}) {
        for (float size : math_baked_sizes(family)) fonts.want(family, size);
    }
}

ImFont* math_font(FontBook& fonts, FontFamily family, float size_points) {
    const std::span<const float> sizes = math_baked_sizes(family);
    float chosen = sizes.back();
    for (float size : sizes) {
        if (size >= size_points - 0.01f) {
            chosen = size;
            break;
        }
    }
    return fonts.font(family, chosen);
}

}  // namespace qorvel
