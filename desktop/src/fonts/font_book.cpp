#include "fonts/font_book.h"

#include <imgui.h>

#include <cmath>

#include "fonts/embedded_fonts.h"

namespace qorvel {

namespace {

// Latin, Greek, and the punctuation, letter-like, arrow, mathematical and
// symbol blocks that formulas, the top bar ("☰", "☀", "☾"), the menus and
// the close buttons use. Every size of every family holds these glyphs, so
// the atlas, and the time to bake it before the first frame, grows with
// each range.
const ImWchar kGlyphRanges[] = {
    0x0020, 0x017F,  // Basic Latin, Latin-1, Latin Extended-A
    0x0370, 0x03FF,  // Greek
    0x2000, 0x214F,  // punctuation, super- and subscripts, currency, letter-like
    0x2190, 0x22FF,  // arrows, mathematical operators
    0x25A0, 0x25FF,  // geometric shapes (the menu arrow)
    0x2600, 0x263F,  // miscellaneous symbols (sun, moon, the menu bars)
    0x2713, 0x2717,  // check marks and the close cross
    0x27E6, 0x27EF,  // mathematical brackets
    0,
};

bool same_size(float a, float b) { return std::fabs(a - b) < 0.01f; }

ImFont* bake(ImFontAtlas& atlas, FontFamily family, float pixels) {
    ImFont* font = nullptr;
    for (std::string_view name : font_family_list(family)) {
        ImFontConfig config;
        config.MergeMode = font != nullptr;
        config.SizePixels = pixels;
        // Large text looks the same without horizontal oversampling and
        // takes half the atlas.
        config.OversampleH = pixels >= 14 ? 1 : 2;
        config.OversampleV = 1;
        config.GlyphRanges = kGlyphRanges;
        config.FontDataOwnedByAtlas = false;  // the bytes are the program's own
        ImFont* added = nullptr;
        if (name == kToolkitDefaultFont) {
            added = atlas.AddFontDefault(&config);
        } else {
            const auto bytes = embedded_font(name);
            // ImGui takes a mutable pointer but never writes when it does not own the data.
            added = atlas.AddFontFromMemoryTTF(const_cast<unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                                               pixels, &config);
        }
        if (!font) font = added;
    }
    return font;
}

}  // namespace

void FontBook::want(FontFamily family, float size_points) {
    for (const Wanted& w : wanted_) {
        if (w.family == family && same_size(w.size, size_points)) return;
    }
    wanted_.push_back({family, size_points});
    missing_ = true;
}

ImFont* FontBook::font(FontFamily family, float size_points) {
    ImFont* nearest = nullptr;
    float distance = 0;
    for (const Baked& baked : baked_) {
        if (baked.family != family) continue;
        if (same_size(baked.size, size_points)) return baked.font;
        const float d = std::fabs(baked.size - size_points);
        if (!nearest || d < distance) nearest = baked.font, distance = d;
    }
    want(family, size_points);
    return nearest ? nearest : (baked_.empty() ? nullptr : baked_.front().font);
}

bool FontBook::needs_rebuild(float pixels_per_point) const {
    return missing_ || !same_size(baked_scale_, pixels_per_point);
}

void FontBook::rebuild(ImFontAtlas& atlas, float pixels_per_point) {
    atlas.Clear();
    baked_.clear();
    for (const Wanted& w : wanted_) {
        baked_.push_back({w.family, w.size, bake(atlas, w.family, w.size * pixels_per_point)});
    }
    atlas.Build();
    baked_scale_ = pixels_per_point;
    missing_ = false;
}

}  // namespace qorvel
