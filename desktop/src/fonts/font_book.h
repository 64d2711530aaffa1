// The window's fonts as Dear ImGui draws them. ImGui bakes every font at one
// pixel size into its atlas, so each (family, size) the window uses becomes
// one ImFont whose fonts are merged in the family's fallback order. Sizes
// are asked in points; the book bakes them at the current pixels-per-point
// and bakes again when that scale changes or a frame asks for a size not yet
// baked (until then the nearest baked size of the family serves).
#pragma once

#include <vector>

#include "fonts/font_families.h"

struct ImFont;
struct ImFontAtlas;

namespace qorvel {

class FontBook {
public:
    // Sizes every window uses from its first frame; the rest come on request.
    void want(FontFamily family, float size_points);

    // The font of that family and size, for drawing in this frame.
    ImFont* font(FontFamily family, float size_points);

    bool needs_rebuild(float pixels_per_point) const;

    // Clears the atlas and bakes every wanted font at this scale. The caller
    // uploads the atlas texture afterwards.
    void rebuild(ImFontAtlas& atlas, float pixels_per_point);

    float baked_pixels_per_point() const { return baked_scale_; }
    std::size_t baked_count() const { return baked_.size(); }

private:
    struct Baked {
        FontFamily family;
        float size;
        ImFont* font;
    };
    struct Wanted {
        FontFamily family;
        float size;
    };
    std::vector<Wanted> wanted_;
    std::vector<Baked> baked_;
    float baked_scale_ = 0;
    bool missing_ = false;
};

}  // namespace qorvel
