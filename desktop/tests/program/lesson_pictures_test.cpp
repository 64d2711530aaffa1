// Tests of lesson pictures: the thumbnail's title fit and layout, contact
// sheet times, places and labels, frame grabs, and the pictures cut from a
// short real video.
#include "course/lesson_pictures.h"

#include <gtest/gtest.h>

#include "course/contact_sheet_layout.h"
#include "course/frame_grab.h"
#include "course/thumbnail_layout.h"
#include "platform/child_process.h"
#include "qo/json/json_reader.h"
#include "record/find_ffmpeg.h"
#include "test_folder.h"

namespace {

using namespace qorvel;

// Words of width 100 at size 84, narrower as the size falls.
float fake_measure(std::string_view text, float size) { return static_cast<float>(text.size()) * size / 84.0f * 20; }
// Greedy wrap to a width of 700. By fake_measure a character is 20 wide at size 84, so a line
// holds 35 characters there and more as the size falls.
std::vector<std::string> fake_wrap(std::string_view text, float size) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string word(text.substr(start, end - start));
        if (!line.empty() && fake_measure(line + " " + word, size) <= 700) line += " " + word;
        else {
            // The first word arrives here with an empty line; without this check the result would
            // start with an empty string.
            if (!line.empty()) lines.push_back(line);
            line = word;
        }
        // Steps over the space. After the last word start becomes one more than the text size,
        // which ends the loop.
        start = end + 1;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

TEST(LessonPictures, TitleFit) {
    // Two five-letter words per line at 84 (5 x 20 = 100 per word).
    EXPECT_EQ(fit_thumbnail_title("aaaaa bbbbb", fake_wrap, fake_measure).size, 84);
    // These 132 characters need four lines at 84. Going down in steps of 4, fake_wrap first gets
    // them into three lines at 64.
    const auto six = fit_thumbnail_title("aaaaa bbbbb ccccc ddddd eeeee fffff ggggg hhhhh iiiii jjjjj kkkkk llllll mmmmmm "
                                         "nnnnnn oooooo pppppp qqqqqq rrrrrr sssss ttttt uuuuu",
                                         fake_wrap, fake_measure);
    EXPECT_LT(six.size, 84);
    EXPECT_LE(six.lines.size(), 3u);
    // Sizes go down from 84 in steps of 4, so ten steps land exactly on the minimum of 44.
    EXPECT_EQ(static_cast<int>(84 - six.size) % 4, 0);
    // A word too wide even at 44 stands at 44 on its own line.
    const auto wide = fit_thumbnail_title(std::string(80, 'w'), fake_wrap, fake_measure);
    // At 44 the 80 letters still measure about 838, more than the 700 allowed, so the size stops
    // at its minimum instead of shrinking until the word fits.
    EXPECT_EQ(wide.size, 44);
    EXPECT_EQ(wide.lines.size(), 1u);
}

TEST(LessonPictures, ThumbnailLayout) {
    const std::string svg = thumbnail_svg(TitleFit{84, {"Michaelis & Menten"}}, "Lesson 2 of 5 <b>");
    // The label must be upper-cased before it is escaped; the other way round the entities would
    // turn into &LT; and &GT;.
    EXPECT_NE(svg.find(R"(<text x="64" y="297" font-family="Liberation Sans" font-size="32" font-weight="700" )"
                       R"(fill="#f0347a" letter-spacing="1">LESSON 2 OF 5 &lt;B&gt;</text>)"),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find(R"(<text x="64" y="406" font-family="Liberation Sans" font-size="84" font-weight="700" )"
                       R"(fill="#ffffff">Michaelis &amp; Menten</text>)"),
              std::string::npos);
    EXPECT_NE(svg.find(R"(<rect x="64" y="449" width="120" height="8" rx="4" fill="#f0347a"/>)"), std::string::npos);
    EXPECT_NE(svg.find(R"(y="664" font-family="Liberation Sans" font-size="34" font-weight="700" fill="#eeedf3">QORVEL)"),
              std::string::npos);
}

TEST(LessonPictures, ContactTimesPlacesAndLabels) {
    // Each time is the middle of one of 24 equal slices: (0 + 0.5) * 48 / 24 = 1.0, and for index
    // 7 of a 10 s video 7.5 * 10 / 24 = 3.125.
    EXPECT_DOUBLE_EQ(contact_time(0, 48, std::nullopt), 1.0);
    EXPECT_DOUBLE_EQ(contact_time(23, 48, std::nullopt), 47.0);
    EXPECT_DOUBLE_EQ(contact_time(5, 0, std::nullopt), 0.0);
    EXPECT_DOUBLE_EQ(contact_time(7, 10, std::nullopt), 3.125);
    // A one-second video of 30 frames: no time past its last frame.
    EXPECT_DOUBLE_EQ(contact_time(23, 1.0, 0.966), 0.966);
    EXPECT_EQ(contact_label(1.0), "0:01.0");
    EXPECT_EQ(contact_label(47.0), "0:47.0");
    // 754.25 s is 12 minutes and 34.25 s; the halfway quarter is expected as .2, not .3.
    EXPECT_EQ(contact_label(754.25), "12:34.2");
    // Index 23 is the last cell, sixth column and fourth row. Columns are 392 apart and rows 254,
    // both starting at 8: 8 + 5 * 392 = 1968 and 8 + 3 * 254 = 770.
    EXPECT_EQ(sheet_x(23), 1968u);
    EXPECT_EQ(sheet_y(23), 770u);
    const std::string svg = contact_labels_svg(48, std::nullopt);
    // The label belongs to the cell at 1968, 770: it starts 4 to the right of the cell's edge,
    // with its baseline 238 below the cell's top.
    EXPECT_NE(svg.find(R"(<text x="1972" y="1008" font-family="Liberation Sans" font-size="20" fill="#d6d4dd">0:47.0</text>)"),
              std::string::npos);
    EXPECT_EQ(svg.rfind(R"(<svg xmlns="http://www.w3.org/2000/svg" width="2360" height="1024">)", 0), 0u);
    // The last frame starts at 29 / 30 = 0.9666..., cut to 0.966. Rounding to 0.967 would give a
    // time after that frame's start.
    EXPECT_EQ(last_frame_seconds(*qo::json::parse_json(R"({"frames":30,"fps":30})")), 0.966);
    EXPECT_EQ(last_frame_seconds(*qo::json::parse_json(R"({"frames":0,"fps":30})")), std::nullopt);
    EXPECT_EQ(last_frame_seconds(*qo::json::parse_json(R"({"fps":30})")), std::nullopt);
}

TEST(LessonPictures, GrabFailures) {
    const auto args = frame_grab_arguments(1.5, "v.mp4", "scale=1280:720", "f.png");
    // ffmpeg applies options to the file that follows them, so -ss has to stand before -i to seek
    // in the input, and the filter before the output name.
    EXPECT_EQ(args, (std::vector<std::string>{"-y", "-hide_banner", "-loglevel", "error", "-ss", "1.500", "-i", "v.mp4",
                                              "-frames:v", "1", "-vf", "scale=1280:720", "f.png"}));
    // The program false fails without printing anything, so nothing follows the colon.
    EXPECT_EQ(grab_frame("false", args).error(), "ffmpeg failed: ");
    const auto folder = qorvel_test::make_scratch_folder("grab-fail");
    // The message is expected to be the last line of error output that is not blank, without its
    // trailing spaces and carriage return.
    qorvel_test::write_file(folder / "say.sh", "printf 'first\\nno such file  \\r\\n\\n' >&2; exit 1\n");
    EXPECT_EQ(grab_frame("sh", {(folder / "say.sh").string()}).error(), "ffmpeg failed: no such file");
    EXPECT_EQ(grab_frame((folder / "missing").string(), args).error().rfind("could not start ffmpeg: ", 0), 0u);
    EXPECT_EQ(read_png(folder / "say.sh").error().rfind("could not read " + (folder / "say.sh").string() + ": ", 0), 0u);
    // A 1 x 1 RGBA picture needs four bytes and this one has three, so it must be refused.
    EXPECT_EQ(save_png(RgbaPicture{{1, 2, 3}, 1, 1}, folder / "p.png").error(), "picture size");
}

// A 30-frame, 30 fps video: the thumbnail and the sheet from a video this short.
TEST(LessonPictures, PicturesOfAOneSecondVideo) {
    const auto ffmpeg = find_ffmpeg();
    if (!ffmpeg) GTEST_SKIP() << "no ffmpeg";
    const auto folder = qorvel_test::make_scratch_folder("pictures");
    const auto video = folder / "v.mp4";
    // ffmpeg's own test pattern is the source, so the test needs no video file of its own.
    auto made = run_child({*ffmpeg, "-y", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc=size=640x360:rate=30",
                           "-frames:v", "30", "-pix_fmt", "yuv420p", video.string()},
                          {}, {});
    ASSERT_TRUE(made && exited_cleanly(made->status));
    const auto last = last_frame_seconds(*qo::json::parse_json(R"({"frames":30,"fps":30})"));
    ThumbnailRequest request{*ffmpeg, video, 0.966, "A title", "Lesson 1 of 1", folder, folder / "t.png"};
    ASSERT_TRUE(make_thumbnail(request, fake_wrap, fake_measure));
    const auto thumb = read_png(folder / "t.png");
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->width, 1280u);
    EXPECT_EQ(thumb->height, 720u);
    // The grabbed frame must not be left behind in the work folder.
    EXPECT_FALSE(std::filesystem::exists(folder / "thumb-frame.png"));
    const auto sheet = make_contact_sheet(*ffmpeg, video, 1.0, last, folder, folder / "c.png");
    ASSERT_TRUE(sheet) << sheet.error();
    const auto picture = read_png(folder / "c.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 2360u);
    EXPECT_EQ(picture->height, 1024u);
    // The canvas colour in the gap, a frame where frame 0 lies.
    EXPECT_EQ(picture->pixels[0], 0x0b);
    EXPECT_EQ(picture->pixels[2], 0x10);
    // Pixels are stored row by row with four bytes each. Row 100, column 100 falls inside the
    // first cell, which starts at 8, 8.
    const std::size_t inside = (std::size_t{100} * 2360 + 100) * 4;
    EXPECT_NE(picture->pixels[inside] + picture->pixels[inside + 1] + picture->pixels[inside + 2], 0x0b + 0x0b + 0x10);
    // Unclamped, the last sheet time (0.979) lies past the last frame: ffmpeg
    // succeeds without writing the frame.
    EXPECT_DOUBLE_EQ(contact_time(23, 1.0, std::nullopt), 0.979);
    // Success here says nothing about the picture, so a caller has to read the file to learn
    // whether a frame was written.
    ASSERT_TRUE(grab_frame(*ffmpeg, frame_grab_arguments(0.979, video, "scale=384:216", folder / "late.png")));
    EXPECT_FALSE(read_png(folder / "late.png"));
}

}  // namespace
