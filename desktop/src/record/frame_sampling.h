// The base of a video frame: the zoom view of the window picture scaled
// bilinearly to the frame size (a plain copy when nothing needs scaling).
#pragma once

#include <cstdint>
#include <vector>

#include "automation/runner_pictures.h"

namespace qorvel {

struct FrameView {
    float x = 0, y = 0, w = 1, h = 1;
    bool operator==(const FrameView&) const = default;
};

// The picture must be at least 1 x 1.
std::vector<std::uint8_t> compose_base_frame(const RgbaPicture& picture, const FrameView& view, std::uint32_t width,
                                             std::uint32_t height);
// The same into a buffer that may be reused from an earlier frame.
void compose_base_frame_into(const RgbaPicture& picture, const FrameView& view, std::uint32_t width,
                             std::uint32_t height, std::vector<std::uint8_t>& frame);

}  // namespace qorvel
