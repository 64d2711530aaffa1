// Timing and blending of the card fade and the caption box.
#include "record/card_overlays.h"

#include <algorithm>
#include <cmath>

#include "record/frame_digest.h"

namespace qorvel {

namespace {

// Works out from frame numbers and the frame rate how strongly a card or caption shows, and mixes
// its picture into the frame at that strength. Durations become frame counts raised to at least 1,
// because the strength and step functions divide by them. Nothing is kept between calls: start,
// end and move factor come in as arguments, and the result of step_move_factor is what caption_top
// turns into a pixel row.
std::uint64_t at_least_one(std::uint64_t n) { return std::max<std::uint64_t>(n, 1); }

}  // namespace

void blend_picture(std::vector<std::uint8_t>& frame, std::uint32_t width, std::uint32_t height,
                   const RgbaPicture& picture, std::int64_t x, std::int64_t y, float opacity) {
    opacity = std::clamp(opacity, 0.0f, 1.0f);
    if (opacity <= 0) return;
    // Clipping moves the bounds but not x and y, so a negative position still starts at the
    // matching source pixel.
    const std::int64_t left = std::max<std::int64_t>(x, 0), top = std::max<std::int64_t>(y, 0);
    const std::int64_t right = std::min<std::int64_t>(x + picture.width, width);
    const std::int64_t bottom = std::min<std::int64_t>(y + picture.height, height);
    // The opacity of each source alpha, once per frame.
    float weight[256];
    for (int a = 0; a < 256; ++a) weight[a] = static_cast<float>(a) / 255.0f * opacity;
    for (std::int64_t row = top; row < bottom; ++row) {
        std::uint8_t* out = frame.data() + (static_cast<std::size_t>(row) * width + static_cast<std::size_t>(left)) * 4;
        const std::uint8_t* in = picture.pixels.data() +
                                 (static_cast<std::size_t>(row - y) * picture.width + static_cast<std::size_t>(left - x)) * 4;
        for (std::int64_t column = left; column < right; ++column, out += 4, in += 4) {
            const float w = weight[in[3]];
            if (w <= 0) continue;
            for (int c = 0; c < 3; ++c) {
                // The added 0.5 makes the cast round to nearest instead of truncating.
                const float value = static_cast<float>(in[c]) * w + static_cast<float>(out[c]) * (1.0f - w) + 0.5f;
                out[c] = static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
            }
        }
    }
}

float card_fade_strength(std::uint64_t start, std::uint64_t frame, std::uint32_t fps) {
    const auto r = static_cast<float>(at_least_one(frames_for_seconds(fps, 0.5)));
    // At 30 fps r is 15: the first frame gets 1 - 1/16 = 0.9375 and frame start + 14 gets 0.0625.
    // The subtraction is unsigned, so frame must not lie before start.
    return 1.0f - static_cast<float>(frame - start + 1) / (r + 1.0f);
}

bool card_fade_over(std::uint64_t start, std::uint64_t frame, std::uint32_t fps) {
    return frame >= start + at_least_one(frames_for_seconds(fps, 0.5));
}

float caption_strength(std::uint64_t start, std::uint64_t end, std::uint64_t frame, std::uint32_t fps) {
    const auto r = static_cast<float>(at_least_one(frames_for_seconds(fps, 0.25)));
    // At 20 fps r is 5, so the fade climbs 0.2, 0.4 and so on, and frame end - 1 is back at 0.2.
    const float in = std::min(static_cast<float>(frame - start + 1), r) / r;
    const float out = std::min(static_cast<float>(end - frame), r) / r;
    return std::min(in, out);
}

float step_move_factor(float factor, bool target_up, std::uint32_t fps) {
    const float target = target_up ? 1.0f : 0.0f;
    if (factor == target) return factor;
    const float step = 1.0f / static_cast<float>(at_least_one(frames_for_seconds(fps, 0.35)));
    const float moved = target_up ? factor + step : factor - step;
    return std::clamp(target_up ? std::min(moved, 1.0f) : std::max(moved, 0.0f), 0.0f, 1.0f);
}

std::int64_t caption_top(float normal_y, float moved_y, float factor) {
    // A factor of 0.25 eases to 0.15625, so a move from 900 to 100 stands at 775.
    const float e = factor * factor * (3 - 2 * factor);
    return static_cast<std::int64_t>(std::round(normal_y + (moved_y - normal_y) * e));
}

}  // namespace qorvel
