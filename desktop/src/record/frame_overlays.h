// The marks drawn over a composed frame: the highlight ring, the click
// ripple and the pointer arrow, in frame pixels through the zoom view, with
// the frame-key parts that say what was drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "automation/recording.h"
#include "record/frame_sampling.h"

namespace qorvel {

struct OverlayFrame {
    std::uint32_t width = 0, height = 0, fps = 30;
    std::uint64_t frame = 0;  // frames written before this one
    FrameView view;
    bool dark = false;
};

// Strength of a highlight at this frame (0 outside it); fades over frames(0.25).
float highlight_strength(const Recording::Highlight& highlight, const OverlayFrame& at);

// The key parts of the overlays shown at this frame, in drawing order.
std::string overlay_key(const Recording& recording, const OverlayFrame& at);

// Draws ring, ripple and pointer over RGBA pixels (opaque), converting
// only the part of the frame they can touch.
void draw_overlays(std::vector<std::uint8_t>& rgba, const Recording& recording, const OverlayFrame& at);

// The part of the frame the overlays can touch (empty when none is shown;
// none when it cannot be bounded), and drawing within a given part.
std::optional<PixelRect> overlay_region(const Recording& recording, const OverlayFrame& at);
void draw_overlays_in(std::vector<std::uint8_t>& rgba, const Recording& recording, const OverlayFrame& at,
                      PixelRect region);

// The zoom view that shows a region with some room, never closer than 0.32
// of the picture and kept inside it; none gives the whole picture.
FrameView zoom_target(const std::optional<FloatRect>& region);

}  // namespace qorvel
