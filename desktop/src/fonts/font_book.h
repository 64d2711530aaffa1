// The window's fonts as Dear ImGui draws them. ImGui bakes every font at one
// pixel size into its atlas, so each (family, size) the window uses becomes
// one ImFont whose fonts are merged in the family's fallback order. Sizes
// are asked in points; the book bakes them at the current pixels-per-point
// and bakes again when that scale changes or a frame asks for a size not yet
// baked (until then the nearest baked size of the family serves).
//
// The first bake can run on a thread of its own while the window and its
// renderer start (start_rebuild); every other call first waits for it.
#pragma once

#include <memory>
#include <thread>
#include <vector>

#include <imgui.h>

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

    // The same on a thread of its own: the fonts wanted now, into `atlas`,
    // which nobody may touch until finish_rebuild() returns.
    void start_rebuild(ImFontAtlas& atlas, float pixels_per_point);
    // Waits for a bake that start_rebuild began; nothing when none runs.
    void finish_rebuild();

    // An atlas the book owns, for a toolkit context created to share it
    // (so it can be baked before that context exists).
    ImFontAtlas& own_atlas() { return *own_atlas_; }

    FontBook() = default;
    FontBook(const FontBook&) = delete;
    FontBook& operator=(const FontBook&) = delete;
    ~FontBook() { finish_rebuild(); }

    float baked_pixels_per_point() const { return baked_scale_; }
    // Processor time the last bake took on its thread, milliseconds.
    double last_bake_milliseconds() const { return last_bake_ms_; }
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
    struct Bake {
        std::vector<Baked> baked;
        float scale = 0;
        std::size_t wanted_count = 0;
        double milliseconds = 0;
    };
    static Bake bake_all(ImFontAtlas& atlas, const std::vector<Wanted>& wanted, float pixels_per_point);
    void take(Bake bake);

    std::vector<Wanted> wanted_;
    std::vector<Baked> baked_;
    float baked_scale_ = 0;
    double last_bake_ms_ = 0;
    bool missing_ = false;
    std::unique_ptr<ImFontAtlas> own_atlas_ = std::make_unique<ImFontAtlas>();
    std::thread baking_;
    Bake baking_result_;
};

}  // namespace qorvel
