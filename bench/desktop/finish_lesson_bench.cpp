// Finishing a recorded lesson as a course run does after its child run: a
// sample lesson of 9.6 s at 1280 x 720 and 30 fps (the length of the
// two-chapter GC-content lesson) gets its thumbnail, its 24-frame contact
// sheet and its metadata. Each picture is one ffmpeg run, so the time is
// mostly 25 starts of ffmpeg and its seeks.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "course/finish_lesson.h"
#include "platform/child_process.h"
#include "qo/json/json_reader.h"
#include "record/find_ffmpeg.h"

namespace {

using qorvel::LessonFacts;

void BM_FinishLesson(benchmark::State& state) {
    const auto ffmpeg = qorvel::find_ffmpeg();
    if (!ffmpeg) {
        state.SkipWithError("no ffmpeg");
        return;
    }
    const auto folder = std::filesystem::temp_directory_path() / "qorvel-finish-lesson-bench" / "gc-content";
    std::filesystem::create_directories(folder);
    const auto video = folder / "gc-content.mp4";
    auto made = qorvel::run_child({*ffmpeg, "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                                   "testsrc=size=1280x720:rate=30", "-frames:v", "288", "-pix_fmt", "yuv420p",
                                   "-c:v", "libx264", video.string()},
                                  {}, {});
    if (!made || !qorvel::exited_cleanly(made->status)) {
        state.SkipWithError("the sample video could not be made");
        return;
    }
    const auto lesson = *qo::json::parse_json(R"({"id":"GC content","title":"The GC content"})");
    const auto course = *qo::json::parse_json(R"({"course":"Sequences","footer":"Made with QORVEL"})");
    const auto report = *qo::json::parse_json(
        R"({"frames":288,"fps":30,"seconds":9.6,"width":1280,"height":720,"digest":"c9e2f88a1d5f8539",)"
        R"("chapters":{"list":[],"youtube_ok":false,"problems":[]}})");
    for (auto _ : state) {
        auto summary = qorvel::finish_lesson(LessonFacts{lesson, course, "gc-content", 1, 2, folder, report, 9.6, 28});
        if (!summary) state.SkipWithError(summary.error().c_str());
        benchmark::DoNotOptimize(summary);
    }
    std::filesystem::remove_all(folder.parent_path());
}
BENCHMARK(BM_FinishLesson)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
