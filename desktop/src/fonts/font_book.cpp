// The window's fonts baked into the ImGui atlas, one per family and size,
// rebuilt when a new size is wanted; at a window's start a small first atlas
// and the full one.
#include "fonts/font_book.h"

#include <imgui.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

#include "fonts/embedded_fonts.h"
#include "fonts/glyph_ranges.h"

namespace qorvel {

namespace {

bool same_size(float a, float b) { return std::fabs(a - b) < 0.01f; }

ImFont* bake(ImFontAtlas& atlas, FontFamily family, float pixels) {
    ImFont* first = nullptr;
    for (std::string_view name : font_family_list(family)) {
        ImFontConfig config;
        config.MergeMode = first != nullptr;
        config.SizePixels = pixels;
        // Large text looks the same without horizontal oversampling and
        // takes half the atlas.
        config.OversampleH = pixels >= 14 ? 1 : 2;
        config.OversampleV = 1;
        config.GlyphRanges = glyph_ranges_for(family).data();
        ImFont* added = nullptr;
        if (name == kToolkitDefaultFont) {
            // The toolkit unpacks its default font with a decompressor that
            // keeps global state: one bake at a time.
            static std::mutex unpacking;
            std::lock_guard lock(unpacking);
            added = atlas.AddFontDefault(&config);
        } else {
            const auto bytes = embedded_font(name);
            // An atlas copies font bytes it does not own, half a megabyte for
            // every family and size. It is handed the program's own bytes as
            // if it owned them, and at once told it does not, so it neither
            // copies nor frees them. ImGui takes a mutable pointer but never
            // writes through it.
            config.FontDataOwnedByAtlas = true;
            added = atlas.AddFontFromMemoryTTF(const_cast<unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                                               pixels, &config);
            atlas.ConfigData.back().FontDataOwnedByAtlas = false;
        }
        if (!first) first = added;
    }
    return first;
}

double thread_milliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

void FontBook::want(FontFamily family, float size_points) {
    for (const Wanted& w : wanted_) {
        if (w.family == family && same_size(w.size, size_points)) return;
    }
    wanted_.push_back({family, size_points});
    missing_ = true;
}

void FontBook::want_first(FontFamily family, float size_points) {
    want(family, size_points);
    for (Wanted& w : wanted_) {
        if (w.family == family && same_size(w.size, size_points)) w.first = true;
    }
}

ImFont* FontBook::font(FontFamily family, float size_points) {
    finish_first();
    ImFont* nearest = nullptr;
    float distance = 0;
    for (const Baked& baked : baked_) {
        if (baked.family != family) continue;
        if (same_size(baked.size, size_points)) return baked.font;
        const float d = std::fabs(baked.size - size_points);
        if (!nearest || d < distance) nearest = baked.font, distance = d;
    }
    want(family, size_points);
    stand_in_used_ = true;
    return nearest ? nearest : (baked_.empty() ? nullptr : baked_.front().font);
}

AtlasState FontBook::atlas_state(float pixels_per_point) const {
    AtlasState state;
    state.full_pending = full_pending();
    state.full_ready = full_ready_.load();
    state.scale_matches = same_size(state.full_pending ? full_scale_ : baked_scale_, pixels_per_point);
    state.missing = missing_;
    return state;
}

bool FontBook::needs_rebuild(float pixels_per_point) const {
    const AtlasState state = atlas_state(pixels_per_point);
    if (state.full_pending) return !state.scale_matches;
    return state.missing || !state.scale_matches;
}

FontBook::Bake FontBook::bake_all(ImFontAtlas& atlas, const std::vector<Wanted>& wanted, float pixels_per_point) {
    const double started = thread_milliseconds();
    Bake bake;
    atlas.Clear();
    for (const Wanted& w : wanted) {
        bake.baked.push_back({w.family, w.size, qorvel::bake(atlas, w.family, w.size * pixels_per_point)});
    }
    atlas.Build();
    // The renderer uploads the atlas as RGBA; converting here keeps that
    // work off the window thread.
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    bake.scale = pixels_per_point;
    bake.milliseconds = thread_milliseconds() - started;
    return bake;
}

void FontBook::take(Bake bake) {
    baked_ = std::move(bake.baked);
    baked_scale_ = bake.scale;
    last_bake_ms_ = bake.milliseconds;
    // Sizes asked for while the bake ran wait for the next one.
    missing_ = std::any_of(wanted_.begin(), wanted_.end(), [&](const Wanted& w) {
        return std::none_of(baked_.begin(), baked_.end(), [&](const Baked& b) {
            return b.family == w.family && same_size(b.size, w.size);
        });
    });
}

void FontBook::start_bakes(float pixels_per_point, std::function<void()> on_full_baked) {
    join_bakes();
    // The first wanted font is the toolkit's default font in both atlases.
    std::vector<Wanted> first;
    for (std::size_t i = 0; i < wanted_.size(); ++i) {
        if (i == 0 || wanted_[i].first) first.push_back(wanted_[i]);
    }
    full_scale_ = pixels_per_point;
    full_ready_ = false;
    first_baking_ = std::thread([this, first = std::move(first), pixels_per_point] {
        first_result_ = bake_all(*own_atlas_, first, pixels_per_point);
    });
    full_baking_ = std::thread([this, wanted = wanted_, pixels_per_point, done = std::move(on_full_baked)] {
        full_result_ = bake_all(*full_atlas_, wanted, pixels_per_point);
        full_ready_ = true;
        if (done) done();
    });
}

void FontBook::finish_first() {
    if (!first_baking_.joinable()) return;
    first_baking_.join();
    take(std::exchange(first_result_, {}));
}

bool FontBook::swap_in_full() {
    finish_first();
    if (!full_baking_.joinable()) return false;
    full_baking_.join();
    std::swap(own_atlas_, full_atlas_);
    take(std::exchange(full_result_, {}));
    // The first atlas's fonts are gone from use; its memory goes too.
    full_atlas_->Clear();
    return true;
}

void FontBook::join_bakes() {
    if (first_baking_.joinable()) first_baking_.join();
    if (full_baking_.joinable()) full_baking_.join();
    first_result_ = {};
    full_result_ = {};
}

void FontBook::rebuild(ImFontAtlas& atlas, float pixels_per_point) {
    // A first atlas under way is what `atlas` may hold: wait for it, then
    // replace it with the whole set.
    join_bakes();
    full_atlas_->Clear();
    take(bake_all(atlas, wanted_, pixels_per_point));
}

}  // namespace qorvel
