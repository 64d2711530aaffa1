// Tests of the recording overlays: ring, ripple, pointer and zoom.
#include "record/frame_overlays.h"

#include <gtest/gtest.h>

#include "record/video_recording.h"

namespace {

using namespace qorvel;

// A uniform picture, four bytes a pixel and each 128, alpha included, so a test can spot a drawn
// pixel by its differing from 128. Widening w before the multiplication keeps the byte count out
// of 32-bit arithmetic.
RgbaPicture grey(std::uint32_t w, std::uint32_t h) {
    return RgbaPicture{std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 128), w, h};
}

TEST(FrameOverlays, ZoomTargets) {
    struct Case {
        std::optional<FloatRect> region;
        FrameView view;
    };
    // The view is centred on the region and then held inside 0..1. In the second case the centre
    // is 0.505, and 0.505 - 0.32 / 2 = 0.345. In the last the centre 0.975 would give x = 0.815,
    // which is pulled back to 1 - 0.32 = 0.68, and y would be negative, so it becomes 0.
    const Case cases[] = {
        {std::nullopt, {0, 0, 1, 1}},
        {FloatRect{0.5f, 0.5f, 0.01f, 0.01f}, {0.345f, 0.345f, 0.32f, 0.32f}},  // never closer than 0.32
        {FloatRect{0.1f, 0.1f, 0.9f, 0.2f}, {0, 0, 1, 1}},                      // wider than 1/1.16
        {FloatRect{0.95f, 0.0f, 0.05f, 0.05f}, {0.68f, 0, 0.32f, 0.32f}},       // kept inside at the edge
    };
    for (const Case& c : cases) {
        const FrameView v = zoom_target(c.region);
        EXPECT_NEAR(v.x, c.view.x, 1e-6);
        EXPECT_NEAR(v.y, c.view.y, 1e-6);
        EXPECT_NEAR(v.w, c.view.w, 1e-6);
        EXPECT_NEAR(v.h, c.view.h, 1e-6);
    }
}

TEST(FrameOverlays, HighlightRampsInAndOutOverEightFramesAtThirty) {
    const Recording::Highlight h{{0, 0, 1, 1}, 10, 40};
    // The highlight runs from frame 10 to 40. Frame 14 is 4 of 8 frames into the rise and frame 36
    // is 4 of 8 before the end, so both give 0.5; the end frame itself is already at 0.
    const std::pair<std::uint64_t, float> cases[] = {{9, 0}, {10, 0}, {14, 0.5f}, {18, 1}, {30, 1}, {36, 0.5f}, {40, 0}};
    for (const auto& [frame, strength] : cases)
        EXPECT_FLOAT_EQ(highlight_strength(h, OverlayFrame{100, 100, 30, frame, {}}), strength) << frame;
}

class OverlayRecording : public ::testing::Test {
protected:
    std::unique_ptr<VideoRecording> begin(bool pointer, bool dark) {
        RecordingRequest request;
        request.pointer = pointer;
        request.dark = dark;
        auto started = VideoRecording::start(request, grey(108, 108), std::nullopt);
        EXPECT_TRUE(started);
        return std::move(*started);
    }
};

TEST_F(OverlayRecording, RingTakesTheAccentOfTheTheme) {
    for (const bool dark : {true, false}) {
        auto recording = begin(false, dark);
        // Frame 50 of 0 to 100 is far from both ramps, so the ring has its full strength and the
        // colour can be compared exactly.
        recording->highlight = Recording::Highlight{{0.25f, 0.25f, 0.5f, 0.5f}, 0, 100};
        std::vector<std::uint8_t> frame = grey(1080, 1080).pixels;
        draw_overlays(frame, *recording, OverlayFrame{1080, 1080, 30, 50, {}, dark});
        // The middle row crosses the ring at the padded left edge, x = 270 - 6.
        const std::size_t ring = (540 * 1080 + 264) * 4;
        EXPECT_EQ(frame[ring], dark ? 240 : 200);
        EXPECT_EQ(frame[ring + 1], dark ? 52 : 21);
        EXPECT_EQ(frame[(540 * 1080 + 540) * 4], 128);  // inside stays as it was
    }
}

TEST_F(OverlayRecording, HighlightAndZoomProducersWriteTheirFrames) {
    auto recording = begin(true, false);
    ASSERT_TRUE(recording->highlight_frames({0.1f, 0.1f, 0.2f, 0.2f}, 0));
    EXPECT_EQ(recording->frames_written, 0u);
    // 1.5 seconds make 45 frames, so the recording runs at 30 frames a second. The call before,
    // with 0 seconds, succeeds without writing a frame.
    ASSERT_TRUE(recording->highlight_frames({0.1f, 0.1f, 0.2f, 0.2f}, 1.5f));
    EXPECT_EQ(recording->frames_written, 45u);
    // The ring fades in and out: frames differ while it moves.
    EXPECT_GT(recording->distinct_frames(), 10u);
    // Unlike a highlight, a zoom of 0 seconds still writes one frame, which shows the new view: 45
    // + 1 = 46. The way back takes 0.9 seconds, 27 frames more, which makes 73.
    ASSERT_TRUE(recording->zoom_frames(FloatRect{0.5f, 0.5f, 0.01f, 0.01f}, 0));
    EXPECT_EQ(recording->frames_written, 46u);
    EXPECT_FLOAT_EQ(recording->view().w, 0.32f);
    ASSERT_TRUE(recording->zoom_frames(std::nullopt, 0.9f));
    EXPECT_EQ(recording->frames_written, 73u);
    EXPECT_EQ(recording->view(), FrameView{});
}

TEST_F(OverlayRecording, PointerIsDrawnOnlyWhenOn) {
    for (const bool on : {true, false}) {
        auto recording = begin(on, false);
        // The position is set in both rounds, so only the request's pointer flag can make the
        // difference.
        recording->pointer_at = FloatPoint{0.5f, 0.5f};
        std::vector<std::uint8_t> frame = grey(108, 108).pixels;
        draw_overlays(frame, *recording, OverlayFrame{108, 108, 30, 0, {}});
        EXPECT_EQ(frame != grey(108, 108).pixels, on);
    }
}

TEST_F(OverlayRecording, DrawingOnlyTheTouchedPartEqualsDrawingTheWholeFrame) {
    struct Case {
        const char* name;
        FrameView view;
        FloatPoint pointer;
        FloatRect ring;
        FloatPoint click;
    };
    const Case cases[] = {
        {"middle", {}, {0.5f, 0.5f}, {0.3f, 0.3f, 0.2f, 0.1f}, {0.4f, 0.35f}},
        {"zoomed", {0.2f, 0.3f, 0.32f, 0.32f}, {0.31f, 0.41f}, {0.25f, 0.35f, 0.1f, 0.05f}, {0.3f, 0.37f}},
        {"edges", {}, {0.99f, 0.98f}, {0.8f, 0.9f, 0.3f, 0.3f}, {1.0f, 0.95f}},
        {"outside", {0.5f, 0.5f, 0.32f, 0.32f}, {0.1f, 0.1f}, {0.0f, 0.0f, 0.1f, 0.1f}, {0.05f, 0.05f}},
    };
    for (const Case& c : cases) {
        auto recording = begin(true, true);
        recording->pointer_at = c.pointer;
        recording->highlight = Recording::Highlight{c.ring, 0, 100};
        // Drawn at frame 50, the click is two frames old, while the ring is at full strength.
        recording->click = Recording::Click{c.click, 48};
        const OverlayFrame at{192, 108, 30, 50, c.view, true};
        // The grey only sets the size. The loop below fills both buffers with the same varying
        // pattern, so a pixel changed in just one of them shows up in the comparison.
        std::vector<std::uint8_t> whole = grey(192, 108).pixels, part = whole;
        // Frames are opaque.
        for (std::size_t i = 0; i < whole.size(); ++i)
            whole[i] = part[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(i * 7 / 13);
        // The reference: the same overlays with the whole frame as the part to draw.
        draw_overlays_in(whole, *recording, at, PixelRect{0, 0, 192, 108});
        draw_overlays(part, *recording, at);
        EXPECT_EQ(part, whole) << c.name;
        const auto region = overlay_region(*recording, at);
        ASSERT_TRUE(region) << c.name;
        // The region must be smaller than the frame's 20736 pixels, or the equality above would
        // compare two full draws.
        EXPECT_LT(std::uint64_t{region->w} * region->h, 192u * 108u) << c.name;
    }
}

}  // namespace
