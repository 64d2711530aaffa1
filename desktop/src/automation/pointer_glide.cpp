// The video pointer's glide and held frames.
#include "automation/recording.h"

#include <cmath>

namespace qorvel {

// Animates the video pointer by changing the recording's overlay fields and writing frames one by
// one. glide_pointer converts the target with frame_fractions, moves pointer_at before each
// add_frame, then sets the click mark and writes the frames after it. Highlight and click are
// timed by frame numbers based on frames_written. The first frame that fails ends the glide or
// hold and its error is returned.
FloatRect frame_fractions(const Recording& recording, const FloatRect& window_pixels) {
    const float width = recording.picture_width == 0 ? 1.0f : static_cast<float>(recording.picture_width);
    const float height = recording.picture_height == 0 ? 1.0f : static_cast<float>(recording.picture_height);
    return {window_pixels.x / width, window_pixels.y / height, window_pixels.w / width, window_pixels.h / height};
}

namespace {

// round() of a non-negative count, saturating to 64 bits.
std::uint64_t frame_count(double value) {
    const double rounded = std::round(value);
    // Written as a negation so that NaN gives 0 as well.
    if (!(rounded > 0)) return 0;
    // As a double this constant is 2 to the power 64, so whatever passes the test fits the cast
    // below.
    if (rounded >= 18446744073709551615.0) return UINT64_MAX;
    return static_cast<std::uint64_t>(rounded);
}

}  // namespace

RecordResult glide_pointer(Recording& recording, const FloatRect& target_pixels, bool text_box) {
    if (!recording.pointer) return {};
    const FloatRect target = frame_fractions(recording, target_pixels);
    const float fx = text_box ? 0.86f : 0.5f;
    const float fy = text_box ? 0.6f : 0.5f;
    const FloatPoint aim{target.x + fx * target.w, target.y + fy * target.h};
    const FloatPoint start = recording.pointer_at.value_or(FloatPoint{0.5f, 0.62f});
    // 21 steps at 30 fps. The minimum of 1 keeps the division by steps valid and lets the pointer
    // arrive even when the rate gives no frames.
    const std::uint64_t steps = std::max<std::uint64_t>(frame_count(0.7 * recording.fps), 1);
    const std::uint64_t first = recording.frames_written;
    // The highlight starts halfway through the glide. At 30 fps from frame 100 it runs from 110 to
    // 163, which is 42 frames past the glide's 21.
    recording.highlight =
        Recording::Highlight{target, first + steps / 2, first + steps + frame_count(1.4 * recording.fps)};
    recording.last_target = target;
    for (std::uint64_t i = 1; i <= steps; ++i) {
        const float t = std::min(static_cast<float>(i) / static_cast<float>(steps), 1.0f);
        // Eases in and out: a quarter of the time covers about 0.16 of the way, half covers 0.5,
        // and t = 1 gives exactly 1, so the glide ends on the aim.
        const float e = t * t * (3 - 2 * t);
        recording.pointer_at = FloatPoint{start.x + (aim.x - start.x) * e, start.y + (aim.y - start.y) * e};
        if (auto added = recording.add_frame(); !added) return added;
    }
    recording.click = Recording::Click{aim, recording.frames_written};
    const std::uint64_t after = frame_count(0.35 * recording.fps);
    for (std::uint64_t i = 0; i < after; ++i) {
        if (auto added = recording.add_frame(); !added) return added;
    }
    return {};
}

RecordResult hold_milliseconds(Recording& recording, std::uint64_t ms) {
    // 250 ms at 30 fps is 7.5 and gives 8 frames; 10 ms is 0.3 and gives none.
    const std::uint64_t frames = frame_count(static_cast<double>(recording.fps) * static_cast<double>(ms) / 1000.0);
    for (std::uint64_t i = 0; i < frames; ++i) {
        if (auto added = recording.add_frame(); !added) return added;
    }
    return {};
}

}  // namespace qorvel
