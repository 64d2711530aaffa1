// Tests of video recording: hashes, frames, sinks and the report.
#include "record/video_recording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "qo/json/json_writer.h"
#include "test_folder.h"
#include "record/frame_digest.h"
#include "record/frame_sampling.h"
#include "record/frames_folder.h"

namespace {

using namespace qorvel;
using qorvel_test::make_scratch_folder;
using qorvel_test::read_file;

// Checks video recording from its small parts upwards: hashes, frame counts, names and scaling,
// then whole recordings. A recording takes its frame size from the first picture; later pictures
// replace the current one, adding or holding writes it as frames, and finishing gives a JSON
// report or an error. The one-colour pictures made here keep this easy to follow, as another red
// value is enough for a distinct frame. Tests that write to disk each make their own scratch
// folder.
RgbaPicture solid(std::uint32_t w, std::uint32_t h, std::uint8_t r, std::uint8_t alpha = 255) {
    RgbaPicture picture{{}, w, h};
    for (std::uint32_t i = 0; i < w * h; ++i) picture.pixels.insert(picture.pixels.end(), {r, 20, 30, alpha});
    return picture;
}

// Gives the member as JSON text, so strings come with their quotes. An absent member becomes a
// marker that equals no JSON value, which lets a test compare without a null check.
std::string member(const qo::json::Value& report, const char* key) {
    const qo::json::Value* value = report.find(key);
    return value ? qo::json::to_text(*value) : "<absent>";
}

TEST(FrameDigest, HashOfWordsAndTailBytes) {
    std::vector<std::uint8_t> thirteen(13);
    for (std::uint8_t i = 0; i < 13; ++i) thirteen[i] = i;
    const std::vector<std::uint8_t> abc{'a', 'b', 'c'};
    // Lengths 0, 3, 8 and 13 cover empty input, a short one, a multiple of eight and one with
    // bytes left over. The expected hashes are fixed values: another hash would change the digests
    // in reports too.
    const std::pair<std::vector<std::uint8_t>, std::uint64_t> cases[] = {
        {{}, 0x9e3779b97f4a7c15ull},
        {abc, 0x2302fb5c1a022c42ull},
        {std::vector<std::uint8_t>(thirteen.begin(), thirteen.begin() + 8), 0x7d17964c23cbca09ull},
        {thirteen, 0x31338b72624ea01eull},
    };
    for (const auto& [bytes, hash] : cases) EXPECT_EQ(frame_hash(bytes), hash) << bytes.size();
    // The text is padded with zeros to 16 digits, so digests have one length.
    EXPECT_EQ(digest_text(0xabcull), "0000000000000abc");
}

TEST(FrameDigest, SecondsToFrames) {
    // The product is rounded to the nearest frame: 2 x 0.25 = 0.5 gives 1, and 2 x 0.2 = 0.4 gives
    // 0. Negative times and NaN give no frames.
    const std::tuple<std::uint32_t, double, std::uint64_t> cases[] = {
        {30, 1.2, 36}, {30, 0, 0}, {30, -1, 0}, {2, 0.25, 1}, {2, 0.2, 0},
        {30, std::numeric_limits<double>::quiet_NaN(), 0}, {120, 600, 72000},
    };
    for (const auto& [fps, seconds, frames] : cases) EXPECT_EQ(frames_for_seconds(fps, seconds), frames) << seconds;
}

TEST(FramesFolder, NamesAndCommands) {
    // Only the last extension is cut off, a leading dot does not start one, and a path that ends
    // in a slash gets the name "video".
    const std::pair<std::string, std::string> folders[] = {
        {"out/intro.mp4", "out/intro_frames"}, {"a.b.mp4", "a.b_frames"}, {".hidden", ".hidden_frames"},
        {"out/", "out/video_frames"},          {"plain", "plain_frames"},
    };
    for (const auto& [output, folder] : folders) EXPECT_EQ(frames_folder_path(output).string(), folder) << output;
    EXPECT_EQ(frame_png_name(1), "f000001.png");
    // Six digits are a minimum width; larger numbers are not cut.
    EXPECT_EQ(frame_png_name(1234567), "f1234567.png");
    EXPECT_EQ(concat_duration_line(1, 30), "duration 0.033333\n");
    // The command names the files without their folder, so it is meant to run inside the frames
    // folder. The pad filter rounds odd sizes up, 3 to 4 for example, because yuv420p with libx264
    // needs even ones.
    EXPECT_EQ(make_video_command(30, "out/intro.mp4"),
              "ffmpeg -f concat -safe 0 -i frames.txt -vf \"fps=30,pad=ceil(iw/2)*2:ceil(ih/2)*2\" -c:v libx264 "
              "-crf 18 -pix_fmt yuv420p -movflags +faststart \"intro.mp4\"");
    EXPECT_NE(make_video_command(24, "out/").find("\"video.mp4\""), std::string::npos);
}

// The sampling rule pixel by pixel, as written, in single precision.
std::vector<std::uint8_t> sampled_pixel_by_pixel(const RgbaPicture& p, const FrameView& v, std::uint32_t W,
                                                 std::uint32_t H) {
    std::vector<std::uint8_t> out;
    const auto w = static_cast<float>(p.width), h = static_cast<float>(p.height);
    for (std::uint32_t Y = 0; Y < H; ++Y) {
        for (std::uint32_t X = 0; X < W; ++X) {
            // Pixel centres are mapped, hence the half added before scaling and taken off after
            // it. For a width of 2 drawn at 4 the scale is 0.5, so X = 1 reads at 1.5 x 0.5 - 0.5
            // = 0.25, and X = 0 would read at -0.25 and is clamped to 0.
            const float sx = std::clamp((static_cast<float>(X) + 0.5f) * (v.w * w / static_cast<float>(W)) + v.x * w - 0.5f,
                                        0.0f, w - 1);
            const float sy = std::clamp((static_cast<float>(Y) + 0.5f) * (v.h * h / static_cast<float>(H)) + v.y * h - 0.5f,
                                        0.0f, h - 1);
            // The clamp above has removed negative values, so the conversion to unsigned is
            // defined.
            const auto x0 = static_cast<std::uint32_t>(std::floor(sx)), y0 = static_cast<std::uint32_t>(std::floor(sy));
            // In the last column or row the second neighbour is the pixel itself, which keeps the
            // reads inside the picture.
            const std::uint32_t x1 = std::min(x0 + 1, p.width - 1), y1 = std::min(y0 + 1, p.height - 1);
            const float fx = sx - std::floor(sx), fy = sy - std::floor(sy);
            const auto at = [&](std::uint32_t x, std::uint32_t y, int c) {
                return static_cast<float>(p.pixels[(std::size_t{y} * p.width + x) * 4 + c]);
            };
            for (int c = 0; c < 3; ++c) {
                // The result is compared byte for byte, so the grouping of these single precision
                // operations matters: across, then down, then the half that turns the later
                // truncation into rounding.
                const float value = ((at(x0, y0, c) * (1 - fx) + at(x1, y0, c) * fx) * (1 - fy) +
                                     (at(x0, y1, c) * (1 - fx) + at(x1, y1, c) * fx) * fy) +
                                    0.5f;
                out.push_back(static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f)));
            }
            out.push_back(255);
        }
    }
    return out;
}

TEST(FrameSampling, EqualsTheRulePixelByPixel) {
    RgbaPicture picture{{}, 37, 23};
    // The remainder by 251 gives uneven values from 0 to 250, so a mixed-up channel, column or row
    // shows in the result.
    for (std::uint32_t i = 0; i < 37 * 23 * 4; ++i) picture.pixels.push_back(static_cast<std::uint8_t>(i * 97 % 251));
    // The views cover the whole picture enlarged and reduced, a zoom inside it, one that touches
    // the lower right corner (0.68 + 0.32 = 1), an uneven factor, and a size where only the height
    // changes.
    const std::tuple<FrameView, std::uint32_t, std::uint32_t> cases[] = {
        {{}, 64, 40},           {{}, 20, 11},
        {{0.3f, 0.2f, 0.32f, 0.32f}, 96, 60}, {{0.68f, 0.68f, 0.32f, 0.32f}, 37, 23},
        {{0.1f, 0.05f, 0.7531f, 0.7531f}, 50, 31}, {{0, 0, 1, 1}, 37, 24},
    };
    for (const auto& [view, width, height] : cases)
        EXPECT_EQ(compose_base_frame(picture, view, width, height), sampled_pixel_by_pixel(picture, view, width, height))
            << view.x << " " << view.w << " " << width << "x" << height;
}

TEST(FrameSampling, CopiesScalesAndZooms) {
    RgbaPicture two{{0, 0, 0, 255, 200, 100, 50, 255}, 2, 1};
    // At equal size the sources fall exactly on pixels, so the blend weights are zero and the
    // frame is a plain copy.
    EXPECT_EQ(compose_base_frame(two, {}, 2, 1), two.pixels);
    // Doubling: the outer pixels clamp, the inner ones blend by a quarter.
    const std::vector<std::uint8_t> doubled{0,   0,  0,  255, 50, 25, 13, 255, 150, 75,
                                            38,  255, 200, 100, 50, 255};
    EXPECT_EQ(compose_base_frame(two, {}, 4, 1), doubled);
    // The right half of the picture fills the frame: sources at 0.75 and 1.25 (clamped).
    const auto zoomed = compose_base_frame(two, {0.5f, 0, 0.5f, 1}, 2, 1);
    EXPECT_EQ(zoomed, (std::vector<std::uint8_t>{150, 75, 38, 255, 200, 100, 50, 255}));
    // One pixel scaled to a frame, alpha always opaque.
    const auto spread = compose_base_frame(solid(1, 1, 7, 0), {}, 3, 2);
    for (std::size_t i = 0; i < spread.size(); i += 4) {
        EXPECT_EQ(spread[i], 7);
        EXPECT_EQ(spread[i + 3], 255);
    }
}

class RecordingTest : public ::testing::Test {
protected:
    // Starts a recording or records the failure and returns null. ASSERT cannot be used in a
    // function with a result, so each caller must check the pointer before using it.
    std::unique_ptr<VideoRecording> begin(RecordingRequest request, RgbaPicture first,
                                          std::optional<std::string> encoder = std::nullopt) {
        auto started = VideoRecording::start(request, std::move(first), encoder);
        EXPECT_TRUE(started) << (started ? "" : started.error());
        return started ? std::move(*started) : nullptr;
    }
};

TEST_F(RecordingTest, HeldFramesAreDigestedButDistinctOnce) {
    auto recording = begin({}, solid(2, 2, 10, 0));
    ASSERT_TRUE(recording);
    // Holding for no time succeeds and writes nothing.
    ASSERT_TRUE(recording->hold_frames(0));
    EXPECT_EQ(recording->frames_written, 0u);
    ASSERT_TRUE(recording->hold_frames(0.1f));  // 3 frames at 30 fps
    EXPECT_EQ(recording->frames_written, 3u);
    EXPECT_EQ(recording->distinct_frames(), 1u);
    // Pins the digest after three equal frames, and with it both the frame hash and the way frames
    // are combined.
    EXPECT_EQ(digest_text(recording->digest()), "347c4674007c93b9");
    ASSERT_TRUE(recording->hold_frames(1.2f));
    auto report = recording->finish_video();
    ASSERT_TRUE(report);
    // 3 frames and 36 more make 39, and 39 / 30 is 1.3 seconds. The digest is asked for after the
    // finish, so it must still be readable then.
    EXPECT_EQ(qo::json::to_text(*report),
              R"({"frames":39,"fps":30,"seconds":1.3,"width":2,"height":2,"distinct_frames":1,"digest":")" +
                  digest_text(recording->digest()) + "\"}");
}

TEST_F(RecordingTest, ZeroSizedPicturesAreRefusedAtStartAndSkippedLater) {
    EXPECT_EQ(VideoRecording::start({}, RgbaPicture{{}, 0, 0}, std::nullopt).error(), "frame size");
    // One pixel needs four bytes; three do not match the stated size, so the picture is refused
    // like an empty one.
    EXPECT_EQ(VideoRecording::start({}, RgbaPicture{{1, 2, 3}, 1, 1}, std::nullopt).error(), "frame size");
    auto recording = begin({}, solid(4, 4, 10));
    ASSERT_TRUE(recording);
    ASSERT_TRUE(recording->add_frame());
    // The empty picture is ignored without an error, and the next frame repeats the 4 x 4 one.
    // That is why two frames still count as one distinct.
    recording->set_window_picture(RgbaPicture{{}, 0, 0});
    EXPECT_EQ(recording->picture_width, 4u);
    ASSERT_TRUE(recording->add_frame());
    EXPECT_EQ(recording->distinct_frames(), 1u);
    // A resized window is scaled into the frame size, which stays.
    recording->set_window_picture(solid(9, 3, 99));
    ASSERT_TRUE(recording->add_frame());
    EXPECT_EQ(recording->frame_width, 4u);
    EXPECT_EQ(recording->picture_width, 9u);
    EXPECT_EQ(recording->distinct_frames(), 2u);
}

TEST_F(RecordingTest, ChaptersWaitForTheNarrationAndSkipBlankTitles) {
    auto recording = begin({}, solid(2, 2, 1));
    ASSERT_TRUE(recording);
    // No frame has been added yet, so a chapter at frame 12 can come only from this value.
    recording->narration_end = 12;
    ASSERT_TRUE(recording->mark_chapter("  Intro  "));
    // A blank title counts as success but leaves no mark.
    ASSERT_TRUE(recording->mark_chapter("   "));
    ASSERT_EQ(recording->chapter_marks().size(), 1u);
    EXPECT_EQ(recording->chapter_marks()[0].frame, 12u);
    EXPECT_EQ(recording->chapter_marks()[0].title, "Intro");
}

TEST_F(RecordingTest, FramesFolderKeepsOnePngPerRunOfEqualFrames) {
    const auto folder = make_scratch_folder("frames");
    RecordingRequest request;
    // The "out" folder does not exist yet; the recording has to create it.
    request.file = folder / "out" / "intro.mp4";
    request.frames = true;
    // An encoder is named as well, but the request for frames wins and PNG files are written.
    auto recording = begin(request, solid(3, 2, 40), std::string("ffmpeg"));
    ASSERT_TRUE(recording);
    ASSERT_TRUE(recording->hold_frames(2));
    auto report = recording->finish_video();
    ASSERT_TRUE(report) << report.error();
    const auto frames = folder / "out" / "intro_frames";
    // The last file is listed twice because ffmpeg's concat reader may otherwise not keep the
    // duration of the last entry.
    EXPECT_EQ(read_file(frames / "frames.txt"),
              "ffconcat version 1.0\nfile 'f000001.png'\nduration 2.000000\nfile 'f000001.png'\n");
    EXPECT_TRUE(std::filesystem::exists(frames / "f000001.png"));
    EXPECT_FALSE(std::filesystem::exists(frames / "f000002.png"));
    EXPECT_EQ(member(*report, "frames"), "60");
    // In the report this member counts PNG files, one here, while "frames" counts the 60 of the
    // video (2 s x 30). The recording's own field of the same name counts video frames.
    EXPECT_EQ(member(*report, "frames_written"), "1");
    EXPECT_EQ(member(*report, "frames_folder"), qo::json::to_text(qo::json::Value::string(frames.string())));
    // The script asked for frames: no encoder is said to be missing.
    EXPECT_EQ(member(*report, "note").find("ffmpeg was not found"), std::string::npos);
}

TEST_F(RecordingTest, FramesFolderWithoutEncoderListsEachChange) {
    const auto folder = make_scratch_folder("frames-changes");
    RecordingRequest request;
    request.file = folder / "talk.mp4";
    // With neither an encoder nor a request for frames, the recording falls back to the folder,
    // and its note says why.
    auto recording = begin(request, solid(2, 2, 40));
    ASSERT_TRUE(recording);
    ASSERT_TRUE(recording->add_frame());
    // One step in the red channel is enough to end the run and start a second PNG.
    recording->set_window_picture(solid(2, 2, 41));
    ASSERT_TRUE(recording->hold_frames(0.1f));
    auto report = recording->finish_video();
    ASSERT_TRUE(report);
    // The first run is one frame, 1 / 30 s; the second is three frames, 0.1 s.
    EXPECT_EQ(read_file(folder / "talk_frames" / "frames.txt"),
              "ffconcat version 1.0\nfile 'f000001.png'\nduration 0.033333\nfile 'f000002.png'\nduration "
              "0.100000\nfile 'f000002.png'\n");
    EXPECT_NE(member(*report, "note").find("ffmpeg was not found"), std::string::npos);
}

TEST_F(RecordingTest, EncoderFailuresAreReported) {
    const auto folder = make_scratch_folder("encoder");
    RecordingRequest request;
    request.file = folder / "v.mp4";
    // A program that cannot be started is reported by start itself, before any frame is added.
    EXPECT_EQ(VideoRecording::start(request, solid(2, 2, 1), std::string("qorvel-no-such-encoder")).error(),
              "could not start ffmpeg: No such file or directory");
    // An encoder that takes nothing and fails: the finish names its exit status.
    auto recording = begin(request, solid(2, 2, 1), std::string("false"));
    ASSERT_TRUE(recording);
    auto report = recording->finish_video();
    ASSERT_FALSE(report);
    EXPECT_EQ(report.error(), "ffmpeg could not write " + request.file.string() + " (exit code: 1)");
}

}  // namespace
