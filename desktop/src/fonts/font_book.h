// The window's fonts as Dear ImGui draws them. ImGui bakes every font at one
// pixel size into its atlas, so each (family, size) the window uses becomes
// one ImFont whose fonts are merged in the family's fallback order. Sizes
// are asked in points; the book bakes them at the current pixels-per-point
// and bakes again when that scale changes or a frame asks for a size not yet
// baked (until then the nearest baked size of the family serves).
//
// At a window's start two bakes run on threads of their own while the window
// and its renderer start (start_bakes): the first frame's sizes into the
// atlas in use, every wanted size into a second atlas that later takes its
// place (swap_in_full, fonts/atlas_swap.h). Both hold the same characters
// for a family, so a font of the first atlas lacks no glyph of the full one.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include <imgui.h>

#include "fonts/atlas_swap.h"
#include "fonts/font_families.h"

struct ImFont;
struct ImFontAtlas;

namespace qorvel {

class FontBook {
public:
    // Sizes every window uses from its first frame; the rest come on request.
    void want(FontFamily family, float size_points);
    // A size the start page's first frame draws with: wanted, and baked into
    // the first atlas as well.
    void want_first(FontFamily family, float size_points);

    // The font of that family and size, for drawing in this frame.
    ImFont* font(FontFamily family, float size_points);

    bool needs_rebuild(float pixels_per_point) const;

    // Waits for the bakes under way and drops them, then clears the atlas and
    // bakes every wanted font at this scale. The caller uploads the atlas
    // texture afterwards.
    void rebuild(ImFontAtlas& atlas, float pixels_per_point);

    // The two bakes of a window's start, on threads of their own: the sizes
    // wanted first into own_atlas(), which nobody may touch until
    // finish_first() returns, and every wanted size into the second atlas.
    // `on_full_baked` runs on the baking thread when the second is done.
    void start_bakes(float pixels_per_point, std::function<void()> on_full_baked = {});
    // Waits for the first bake; nothing when none runs.
    void finish_first();
    bool full_pending() const { return full_baking_.joinable(); }
    // Waits for the full bake if one is pending, and makes its atlas
    // own_atlas() and its fonts the ones served. False when none was
    // pending. The caller points the toolkit at own_atlas() and uploads it.
    bool swap_in_full();

    // Whether a frame asked, since the last call, for a size the atlas in use
    // lacks (a nearby size stood in).
    bool take_stand_in_used() { return std::exchange(stand_in_used_, false); }
    AtlasState atlas_state(float pixels_per_point) const;

    // The atlas in use, for a toolkit context created to share it (so it can
    // be baked before that context exists).
    ImFontAtlas& own_atlas() { return *own_atlas_; }

    FontBook() = default;
    FontBook(const FontBook&) = delete;
    FontBook& operator=(const FontBook&) = delete;
    ~FontBook() { join_bakes(); }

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
        bool first = false;
    };
    struct Bake {
        std::vector<Baked> baked;
        float scale = 0;
        double milliseconds = 0;
    };
    static Bake bake_all(ImFontAtlas& atlas, const std::vector<Wanted>& wanted, float pixels_per_point);
    void take(Bake bake);
    void join_bakes();

    std::vector<Wanted> wanted_;
    std::vector<Baked> baked_;
    float baked_scale_ = 0;
    float full_scale_ = 0;
    double last_bake_ms_ = 0;
    bool missing_ = false;
    bool stand_in_used_ = false;
    std::unique_ptr<ImFontAtlas> own_atlas_ = std::make_unique<ImFontAtlas>();
    std::unique_ptr<ImFontAtlas> full_atlas_ = std::make_unique<ImFontAtlas>();
    std::thread first_baking_;
    std::thread full_baking_;
    std::atomic<bool> full_ready_{false};
    Bake first_result_;
    Bake full_result_;
};

}  // namespace qorvel
