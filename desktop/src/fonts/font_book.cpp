// The window's fonts baked into the ImGui atlas, one per family and size,
// rebuilt when a new size is wanted.
#include "fonts/font_book.h"

#include <imgui.h>

#include <time.h>

#include <cmath>

#include "fonts/embedded_fonts.h"
#include "fonts/glyph_ranges.h"

namespace qorvel {

namespace {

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
        config.GlyphRanges = glyph_ranges_for(family).data();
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
    finish_rebuild();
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
    if (baking_.joinable()) return true;  // finish_rebuild() settles it
    return missing_ || !same_size(baked_scale_, pixels_per_point);
}

FontBook::Bake FontBook::bake_all(ImFontAtlas& atlas, const std::vector<Wanted>& wanted, float pixels_per_point) {
    timespec started{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &started);
    Bake bake;
    atlas.Clear();
    for (const Wanted& w : wanted) {
        bake.baked.push_back({w.family, w.size, qorvel::bake(atlas, w.family, w.size * pixels_per_point)});
    }
    atlas.Build();
    bake.scale = pixels_per_point;
    bake.wanted_count = wanted.size();
    timespec ended{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ended);
    bake.milliseconds = static_cast<double>(ended.tv_sec - started.tv_sec) * 1e3 +
                        static_cast<double>(ended.tv_nsec - started.tv_nsec) / 1e6;
    return bake;
}

void FontBook::take(Bake bake) {
    baked_ = std::move(bake.baked);
    baked_scale_ = bake.scale;
    last_bake_ms_ = bake.milliseconds;
    // Sizes asked for while the bake ran wait for the next one.
    missing_ = wanted_.size() > bake.wanted_count;
}

void FontBook::rebuild(ImFontAtlas& atlas, float pixels_per_point) {
    finish_rebuild();
    take(bake_all(atlas, wanted_, pixels_per_point));
}

void FontBook::start_rebuild(ImFontAtlas& atlas, float pixels_per_point) {
    finish_rebuild();
    baking_ = std::thread([this, &atlas, wanted = wanted_, pixels_per_point] {
        baking_result_ = bake_all(atlas, wanted, pixels_per_point);
    });
}

void FontBook::finish_rebuild() {
    if (!baking_.joinable()) return;
    baking_.join();
    take(std::move(baking_result_));
    baking_result_ = {};
}

}  // namespace qorvel
