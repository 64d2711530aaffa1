// Bilinear sampling with the column positions and weights worked out once
// per frame; every step is in single precision, as for one pixel at a time.
#include "record/frame_sampling.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qorvel {

namespace {

// Four channels at once; every lane does the single-precision steps of one
// channel in the same order, so the bytes equal a pixel-by-pixel loop's.
typedef float Lanes __attribute__((vector_size(16)));
typedef std::int32_t IntLanes __attribute__((vector_size(16)));

struct Tap {
    std::uint32_t i0 = 0, i1 = 0;
    float f = 0, g = 1;  // g = 1 - f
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
        const float f = s - floor_s;
        taps[i] = {i0, std::min(i0 + 1, source - 1), f, 1.0f - f};
    }
    return taps;
}

Lanes pixel_lanes(const std::uint8_t* p) {
    return Lanes{static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]), static_cast<float>(p[3])};
}

// One source row blended between its columns: p0 (1 - fx) + p1 fx.
void horizontal_row(const std::uint8_t* row, const std::vector<Tap>& columns, std::vector<Lanes>& out) {
    out.resize(columns.size());
    for (std::size_t x = 0; x < columns.size(); ++x) {
        const Tap& c = columns[x];
        const Lanes fx{c.f, c.f, c.f, c.f}, gx{c.g, c.g, c.g, c.g};
        out[x] = pixel_lanes(row + c.i0 * 4) * gx + pixel_lanes(row + c.i1 * 4) * fx;
    }
}

// Keeps the two blended source rows that the next frame rows need again.
class RowCache {
public:
    RowCache(const RgbaPicture& picture, const std::vector<Tap>& columns) : picture_(picture), columns_(columns) {}

    // Both rows, each computed at most once while frame rows keep using it.
    std::pair<const std::vector<Lanes>*, const std::vector<Lanes>*> rows(std::uint32_t upper, std::uint32_t lower) {
        const int a = ensure(upper, -1);
        const int b = ensure(lower, a);
        return {&slots_[a].lanes, &slots_[b].lanes};
    }

private:
    struct Slot {
        std::int64_t index = -1;
        std::vector<Lanes> lanes;
    };
    // The slot holding the row, filled into a slot other than `keep` if needed.
    int ensure(std::uint32_t index, int keep) {
        for (int i = 0; i < 2; ++i)
            if (slots_[i].index == index) return i;
        const int slot = keep == -1 ? oldest_ : keep ^ 1;
        oldest_ = slot ^ 1;
        slots_[slot].index = index;
        horizontal_row(picture_.pixels.data() + std::size_t{index} * picture_.width * 4, columns_, slots_[slot].lanes);
        return slot;
    }

    const RgbaPicture& picture_;
    const std::vector<Tap>& columns_;
    Slot slots_[2];
    int oldest_ = 0;
};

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
    RowCache cache(picture, columns);
    const Lanes half{0.5f, 0.5f, 0.5f, 0.5f}, zero{0, 0, 0, 0}, top_value{255, 255, 255, 255};
    std::uint8_t* out = frame.data();
    for (const Tap& row : rows) {
        const auto [upper_row, lower_row] = cache.rows(row.i0, row.i1);
        const std::vector<Lanes>& upper = *upper_row;
        const std::vector<Lanes>& lower = *lower_row;
        const Lanes fy{row.f, row.f, row.f, row.f}, gy{row.g, row.g, row.g, row.g};
        for (std::size_t x = 0; x < columns.size(); ++x, out += 4) {
            Lanes value = (upper[x] * gy + lower[x] * fy) + half;
            value = value < zero ? zero : value;
            value = value > top_value ? top_value : value;
            const IntLanes bytes = __builtin_convertvector(value, IntLanes);
            out[0] = static_cast<std::uint8_t>(bytes[0]);
            out[1] = static_cast<std::uint8_t>(bytes[1]);
            out[2] = static_cast<std::uint8_t>(bytes[2]);
            out[3] = 255;
        }
    }
}

}  // namespace qorvel
