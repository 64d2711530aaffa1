// Bilinear sampling with the column positions and weights worked out once
// per frame; every step is in single precision, as for one pixel at a time.
#include "record/frame_sampling.h"

#include <algorithm>
#include <cmath>

namespace qorvel {

namespace {

struct Tap {
    std::uint32_t i0 = 0, i1 = 0;
    float f = 0;
};

// Source taps along one axis for `count` frame pixels.
std::vector<Tap> axis_taps(std::uint32_t count, std::uint32_t source, float view_origin, float view_size) {
    std::vector<Tap> taps(count);
    const float scale = view_size * static_cast<float>(source) / static_cast<float>(count);
    const float offset = view_origin * static_cast<float>(source);
    const float last = static_cast<float>(source - 1);
    for (std::uint32_t i = 0; i < count; ++i) {
        float s = (static_cast<float>(i) + 0.5f) * scale + offset - 0.5f;
        s = std::clamp(s, 0.0f, last);
        const float floor_s = std::floor(s);
        const auto i0 = static_cast<std::uint32_t>(floor_s);
        taps[i] = {i0, std::min(i0 + 1, source - 1), s - floor_s};
    }
    return taps;
}

std::uint8_t blend(float p00, float p01, float p10, float p11, float fx, float fy) {
    const float top = p00 * (1.0f - fx) + p01 * fx;
    const float bottom = p10 * (1.0f - fx) + p11 * fx;
    const float value = (top * (1.0f - fy) + bottom * fy) + 0.5f;
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

}  // namespace

std::vector<std::uint8_t> compose_base_frame(const RgbaPicture& picture, const FrameView& view, std::uint32_t width,
                                             std::uint32_t height) {
    std::vector<std::uint8_t> frame;
    compose_base_frame_into(picture, view, width, height, frame);
    return frame;
}

void compose_base_frame_into(const RgbaPicture& picture, const FrameView& view, std::uint32_t width,
                             std::uint32_t height, std::vector<std::uint8_t>& frame) {
    if (view == FrameView{} && picture.width == width && picture.height == height) {
        frame.assign(picture.pixels.begin(), picture.pixels.end());
        return;
    }
    // Every byte is written below: a buffer of the right size is reused as it is.
    frame.resize(static_cast<std::size_t>(width) * height * 4);
    const std::vector<Tap> columns = axis_taps(width, picture.width, view.x, view.w);
    const std::vector<Tap> rows = axis_taps(height, picture.height, view.y, view.h);
    const std::size_t stride = static_cast<std::size_t>(picture.width) * 4;
    std::uint8_t* out = frame.data();
    for (const Tap& row : rows) {
        const std::uint8_t* upper = picture.pixels.data() + row.i0 * stride;
        const std::uint8_t* lower = picture.pixels.data() + row.i1 * stride;
        for (const Tap& column : columns) {
            const std::size_t a = column.i0 * 4, b = column.i1 * 4;
            for (int c = 0; c < 3; ++c)
                out[c] = blend(upper[a + c], upper[b + c], lower[a + c], lower[b + c], column.f, row.f);
            out[3] = 255;
            out += 4;
        }
    }
}

}  // namespace qorvel
