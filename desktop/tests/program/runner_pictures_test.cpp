// Tests of runner pictures: regions, PNG files, typing, captions, glide and hold.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "automation/output_files.h"
#include "automation/runner_pictures.h"
#include "automation/typing_stages.h"
#include "fake_recording.h"

namespace {

using namespace qorvel;
using qorvel::testing::FakeRecording;

// Each Rect holds left, top, right and bottom, so ask_box is 100 wide and 30 high. The quarter
// points exercise rounding and the negative edge exercises clamping.
const RectRegistry kRects{{"ask_box", Rect{10.25f, 20, 110.25f, 50}}, {"compute_button", Rect{-4, 0, 6, 10}}};

TEST(RegionRect, NamesScaleByPixelsPerPointNumbersDoNot) {
    struct Case {
        std::string region;
        // Pixels per point; named regions are multiplied by it, while typed numbers are pixels
        // already.
        float ppp;
        std::uint32_t w, h;
        // Without a rectangle the case expects the error text instead.
        std::optional<PixelRect> rect;
        std::string error;
    };
    const std::string known = "give x,y,w,h in pixels or one of ask_box, compute_button";
    // A part that is no number is skipped, so "10,20,word,300,200" still gives four values, while
    // "nan" is read as a number and becomes 0. With only three numbers the text is treated as a
    // name, hence the unknown region error. For compute_button the left edge moves from -4 to 0
    // but the width stays 6 - (-4) = 10.
    const std::vector<Case> cases{
        {"ask_box", 2, 1000, 1000, PixelRect{21, 40, 200, 60}, ""},  // 20.5 rounds away from zero
        {"ask_box", 1, 1000, 1000, PixelRect{10, 20, 100, 30}, ""},
        {"10, 20, 300, 200", 2, 1000, 1000, PixelRect{10, 20, 300, 200}, ""},
        {"10,20,word,300,200", 1, 1000, 1000, PixelRect{10, 20, 300, 200}, ""},
        {"-5,-7,0,0.2", 1, 100, 100, PixelRect{0, 0, 1, 1}, ""},           // negatives to 0, sides at least 1
        {"nan,10,5,5", 1, 100, 100, PixelRect{0, 10, 5, 5}, ""},
        {"90,0,50,50", 1, 100, 100, PixelRect{90, 0, 10, 50}, ""},         // cut at the right edge
        {"compute_button", 1, 100, 100, PixelRect{0, 0, 10, 10}, ""},      // left edge -4 counts as 0
        {"10,20,300", 1, 1000, 1000, std::nullopt, "no region \"10,20,300\" on screen: " + known},
        {"Ask_Box", 1, 1000, 1000, std::nullopt, "no region \"Ask_Box\" on screen: " + known},
        {"100,0,5,5", 1, 100, 100, std::nullopt, "the region \"100,0,5,5\" is outside the window"},
        {"0,4000000000000,5,5", 1, 100, 100, std::nullopt, "the region \"0,4000000000000,5,5\" is outside the window"},
    };
    for (const Case& c : cases) {
        const auto got = region_rect(c.region, kRects, c.ppp, c.w, c.h);
        if (c.rect) {
            ASSERT_TRUE(got) << c.region << ": " << got.error();
            EXPECT_EQ(*got, *c.rect) << c.region;
        } else {
            // error() may be called only when there is no value, so a wrong success has to stop
            // the test here.
            ASSERT_FALSE(got) << c.region;
            EXPECT_EQ(got.error(), c.error);
        }
    }
}

TEST(WindowPicture, BytesKeepTheColourOrderAndTooFewColoursFail) {
    // Each colour is one 32-bit number whose lowest byte comes first: 0x04030201 gives 1, 2, 3, 4.
    WindowPicture picture{2, 1, {0x04030201u, 0x08070605u}};
    const auto rgba = window_picture(picture);
    ASSERT_TRUE(rgba);
    EXPECT_EQ(rgba->pixels, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    // A side of 0 needs no colours, so an empty picture is valid.
    EXPECT_TRUE(window_picture(WindowPicture{0, 5, {}}));
    // 2 x 2 needs four colours and only three are given.
    EXPECT_EQ(window_picture(WindowPicture{2, 2, {0, 0, 0}}).error(), "the picture has no pixels");
    // Multiplied in 32 bits these sides would wrap round to 1 and match the single colour given,
    // so the check needs a wider product.
    EXPECT_FALSE(window_picture(WindowPicture{0xFFFFFFFFu, 0xFFFFFFFFu, {0}}));
}

TEST(WindowPicture, CropCopiesTheRowsOfTheRectangle) {
    RgbaPicture picture;
    picture.width = 3;
    picture.height = 2;
    // 3 x 2 pixels of 4 bytes make 24, and each byte holds its own index. Row 1 starts at byte 12
    // and its second pixel at 16, so the cut holds 16 to 23.
    for (std::uint8_t i = 0; i < 24; ++i) picture.pixels.push_back(i);
    const RgbaPicture cut = crop_picture(picture, PixelRect{1, 1, 5, 5});  // clamped to 2 x 1
    EXPECT_EQ(cut.width, 2u);
    EXPECT_EQ(cut.height, 1u);
    EXPECT_EQ(cut.pixels, (std::vector<std::uint8_t>{16, 17, 18, 19, 20, 21, 22, 23}));
}

TEST(TypingStages, AtMostFourteenStagesCutAtBlanks) {
    std::string thirty;
    for (int i = 1; i <= 30; ++i) thirty += (i > 1 ? " w" : "w") + std::to_string(i);
    const auto stages = typing_prefixes(thirty);
    ASSERT_EQ(stages.size(), 14u);
    EXPECT_EQ(stages.front(), "w1 w2 w3");
    // The last stage is the whole text, so typing ends with nothing missing.
    EXPECT_EQ(stages.back(), thirty);
    EXPECT_EQ(typing_prefixes("gc"), std::vector<std::string>{"gc"});
    EXPECT_EQ(typing_prefixes("a  b"), (std::vector<std::string>{"a", "a ", "a  b"}));  // an empty word
    // Even an empty text has one stage, so a caller can rely on a last one.
    EXPECT_EQ(typing_prefixes(""), std::vector<std::string>{""});
}

TEST(TypingStages, CaptionSecondsGrowWithWords) {
    // Short captions share a floor of 2.5 seconds, which also covers an empty one; thirteen words
    // are well above it.
    const std::vector<std::pair<std::string, float>> cases{
        {"two words", 2.5f}, {"", 2.5f}, {"a b c d e f g h i j k l m", 6.0f}, {"  spaced\tout\u00a0words ", 2.5f}};
    for (const auto& [text, seconds] : cases) EXPECT_FLOAT_EQ(caption_seconds(text), seconds) << text;
}

TEST(PointerGlide, ThirtyFramesASecondGlideInTwentyOneFrames) {
    FakeRecording recording;
    recording.fps = 30;
    recording.picture_width = 1000;
    recording.picture_height = 500;
    recording.frames_written = 100;
    ASSERT_TRUE(glide_pointer(recording, FloatRect{100, 100, 200, 50}, false));
    // The glide takes 30 x 0.7 = 21 frames and the pause after it 30 x 0.35 = 10.5, rounded to 11.
    ASSERT_EQ(recording.frame_pointers.size(), 21u + 11u);
    ASSERT_TRUE(recording.highlight);
    // Frame numbers count from the start of the recording, so the 100 frames already written are
    // included.
    EXPECT_EQ(recording.highlight->first, 110u);
    EXPECT_EQ(recording.highlight->last, 163u);
    // Positions are stored as shares of the picture: 100 / 1000 and 100 / 500 for the corner, 200
    // / 1000 and 50 / 500 for the sides.
    EXPECT_EQ(recording.highlight->rect, (FloatRect{0.1f, 0.2f, 0.2f, 0.1f}));
    // From the default start to the middle of the target, eased.
    const FloatPoint aim{0.2f, 0.25f};
    // Index 20 is the last glide frame, where the pointer must have reached the middle: (100 + 200
    // / 2) / 1000 = 0.2.
    EXPECT_FLOAT_EQ(recording.frame_pointers[20]->x, aim.x);
    EXPECT_FLOAT_EQ(recording.frame_pointers[20]->y, aim.y);
    EXPECT_GT(recording.frame_pointers[0]->x, 0.49f);  // eased: the first frame barely leaves 0.5
    ASSERT_TRUE(recording.click);
    // The glide fills frames 100 to 120, so the click falls on the first frame after the pointer
    // has arrived.
    EXPECT_EQ(recording.click->frame, 121u);

    // A text box is aimed at 86 % x 60 %; the glide starts where the last ended.
    FakeRecording box;
    box.fps = 1;
    box.pointer_at = FloatPoint{0, 0};
    ASSERT_TRUE(glide_pointer(box, FloatRect{0, 0, 1, 1}, true));  // picture size 0 counts as 1
    EXPECT_EQ(box.frame_pointers.size(), 1u + 0u);                 // round(0.7) = 1, round(0.35) = 0
    EXPECT_EQ(box.click->at, (FloatPoint{0.86f, 0.6f}));

    FakeRecording failing;
    failing.fail_at_frame = 3;
    // An error while writing a frame ends the glide and reaches the caller unchanged.
    EXPECT_EQ(glide_pointer(failing, FloatRect{0, 0, 1, 1}, false).error(), "disk full");
    FakeRecording off;
    off.pointer = false;
    // With the pointer switched off the glide succeeds without adding frames, so it takes no time
    // in the video.
    EXPECT_TRUE(glide_pointer(off, FloatRect{0, 0, 1, 1}, false));
    EXPECT_TRUE(off.frame_pointers.empty());
}

TEST(PointerGlide, HeldMillisecondsRoundToFrames) {
    // The two short holds lie on either side of the rounding limit: 25 fps x 20 ms is 0.5 and
    // gives one frame, 30 fps x 16 ms is 0.48 and gives none.
    const std::vector<std::tuple<std::uint32_t, std::uint64_t, std::size_t>> cases{
        {30, 500, 15}, {30, 0, 0}, {24, 1000, 24}, {25, 20, 1}, {30, 16, 0}};
    for (const auto& [fps, ms, frames] : cases) {
        FakeRecording recording;
        recording.fps = fps;
        ASSERT_TRUE(hold_milliseconds(recording, ms));
        EXPECT_EQ(recording.frame_pointers.size(), frames) << fps << " fps, " << ms << " ms";
    }
}

class OutputFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time apart. The folder is only
        // named and cleared here, not created, so output_path has to create what it needs.
        folder = std::filesystem::temp_directory_path() / ("qorvel-out-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
    }
    // Runs after a failed assertion as well, so a broken test leaves no folder behind.
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(OutputFiles, RelativeNamesGoIntoTheFolderWithTheirFolders) {
    const auto inside = output_path(folder, "shots/a.png");
    EXPECT_EQ(inside, folder / "shots" / "a.png");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "shots"));
    // An absolute name ignores the output folder.
    EXPECT_EQ(output_path(folder, "/tmp/x.png"), std::filesystem::path("/tmp/x.png"));
}

TEST_F(OutputFiles, APngReadsBackWithItsPixels) {
    RgbaPicture picture;
    picture.width = 2;
    picture.height = 1;
    // The second pixel is half transparent, so a writer that drops alpha or multiplies the colours
    // by it would be noticed.
    picture.pixels = {255, 0, 0, 255, 0, 0, 255, 128};
    // The ending is accepted in capitals.
    const auto path = output_path(folder, "p.PNG");
    ASSERT_TRUE(save_picture(picture, path));
    png_image image{};
    // libpng's simplified reader needs a zeroed structure with the version set before the first
    // call.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    // The format has to be set before PNG_IMAGE_SIZE, which computes the buffer size from it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> back(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, back.data(), 0, nullptr));
    EXPECT_EQ(image.width, 2u);
    EXPECT_EQ(back, picture.pixels);

    EXPECT_EQ(save_picture(picture, folder / "p.bmp").error(), "pictures cannot be saved as .bmp (give .png)");
    // Saving does not create folders; that is the work of output_path, which is left out here on
    // purpose.
    const auto missing = save_picture(picture, folder / "no" / "such" / "p.png");
    ASSERT_FALSE(missing);
    EXPECT_FALSE(missing.error().empty());
}

TEST_F(OutputFiles, AFailedWriteLeavesNoFile) {
    const auto path = output_path(folder, "s.json");
    ASSERT_TRUE(write_text_file(path, "{}\n"));
    std::ifstream in(path);
    // The extra parentheses keep this from being read as a function declaration.
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "{}\n");

    // A folder in the file's place: nothing is written, nothing is left.
    std::filesystem::create_directories(folder / "taken.json");
    const auto taken = write_text_file(folder / "taken.json", "{}\n");
    ASSERT_FALSE(taken);
    EXPECT_TRUE(taken.error().starts_with("could not write " + (folder / "taken.json").string() + ": "));
    // Checks the neighbouring partial file too, so that a failed write leaves nothing beside the
    // target.
    EXPECT_FALSE(std::filesystem::exists(folder / "taken.json.partial"));
    const auto nowhere = write_text_file(folder / "none" / "s.json", "{}\n");
    ASSERT_FALSE(nowhere);
    EXPECT_EQ(nowhere.error(), "could not write " + (folder / "none" / "s.json").string() + ": No such file or directory");
}

}  // namespace
