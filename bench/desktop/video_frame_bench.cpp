// One 1920 x 1080 video frame on our side of the encoder: a held frame (a
// copy of the cached pixels), a zoomed frame with ring, pointer and caption
// composed and hashed, and writing one frame as PNG.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "automation/output_files.h"
#include "record/frame_digest.h"
#include "record/video_recording.h"

namespace {

using namespace qorvel;

RgbaPicture window_like() {
    RgbaPicture picture{std::vector<std::uint8_t>(1920u * 1080u * 4u), 1920, 1080};
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = static_cast<std::uint8_t>(i * 7 / 13);
    return picture;
}

std::unique_ptr<VideoRecording> recording() {
    auto started = VideoRecording::start({}, window_like(), std::nullopt);
    return std::move(*started);
}

void BM_HeldFrame(benchmark::State& state) {
    auto r = recording();
    (void)r->add_frame();
    for (auto _ : state) benchmark::DoNotOptimize(r->add_frame());
}
BENCHMARK(BM_HeldFrame)->Unit(benchmark::kMillisecond);

void BM_ZoomedFrameWithOverlays(benchmark::State& state) {
    auto r = recording();
    (void)r->zoom_frames(FloatRect{0.4f, 0.4f, 0.1f, 0.1f}, 0);
    r->highlight = Recording::Highlight{{0.42f, 0.42f, 0.05f, 0.03f}, 0, UINT64_MAX};
    (void)r->caption_card("The answer follows every change of the inputs", 1e6f);
    float x = 0.45f;
    for (auto _ : state) {
        // A moving pointer makes every frame new.
        x += 1e-4f;
        r->pointer_at = FloatPoint{x, 0.45f};
        benchmark::DoNotOptimize(r->add_frame());
    }
}
BENCHMARK(BM_ZoomedFrameWithOverlays)->Unit(benchmark::kMillisecond);

void BM_FramePng(benchmark::State& state) {
    const RgbaPicture picture = window_like();
    const auto file = std::filesystem::temp_directory_path() / ("qorvel-bench-" + std::to_string(::getpid()) + ".png");
    for (auto _ : state) benchmark::DoNotOptimize(save_picture(picture, file));
    std::filesystem::remove(file);
}
BENCHMARK(BM_FramePng)->Unit(benchmark::kMillisecond);

}  // namespace
