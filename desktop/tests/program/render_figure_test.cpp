// Rasterising figure SVG with librsvg: picture sizes, refusals, straight
// colours, the dark greys, and text drawn with the figure fonts; card SVG
// drawn and measured from several threads at once.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "raster/rasterise_svg.h"
#include "raster/render_figure.h"

namespace {

using namespace qorvel;

// Checks drawing SVG text into pixels, for figures and for cards. Small SVG documents are built
// here, drawn, and then probed at single pixels whose colour follows from the shapes. The thread
// tests draw a set of different pictures on several threads, then draw each again on one thread
// and demand identical bytes, so shared font state that leaks between threads would show up as a
// difference.
std::string figure(const std::string& body, int width = 520, int height = 340) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\">" + body + "</svg>";
}

std::array<std::uint8_t, 4> pixel(const FigureImage& image, std::uint32_t x, std::uint32_t y) {
    // Pixels are stored row by row, four bytes each in the order red, green, blue, alpha. The
    // caller must keep x and y inside the picture.
    const std::size_t at = (std::size_t{y} * image.width + x) * 4;
    return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2], image.pixels[at + 3]};
}

TEST(RenderFigure, PictureSizeFollowsTheScale) {
    struct Case {
        float scale;
        std::uint32_t width, height;
    };
    // A scale of 0 still gives one pixel. At 10 the sides would be 5200 and 3400; the width alone
    // is cut to 4096, so the sides are limited separately and the proportions change.
    for (const Case& c : {Case{2.0f, 1040, 680}, Case{1.0f, 520, 340}, Case{0.0f, 1, 1}, Case{0.5f, 260, 170},
                          Case{10.0f, 4096, 3400}}) {
        const auto image = render_figure(figure(""), false, c.scale);
        ASSERT_TRUE(image) << c.scale;
        EXPECT_EQ(image->width, c.width) << c.scale;
        EXPECT_EQ(image->height, c.height) << c.scale;
        EXPECT_EQ(image->pixels.size(), std::size_t{c.width} * c.height * 4);
        // The source size stays that of the SVG whatever the scale.
        EXPECT_FLOAT_EQ(image->source_width, 520);
        EXPECT_FLOAT_EQ(image->source_height, 340);
    }
}

TEST(RenderFigure, TextsThatAreNotSvgGiveNoPicture) {
    // Covers empty text, text that is not XML, an unfinished tag, and valid markup whose root is
    // not svg.
    for (const char* text : {"", "not xml at all", "<svg xmlns=\"http://www.w3.org/2000/svg\"", "<html></html>"}) {
        EXPECT_FALSE(render_figure(text, false, 1.0f)) << text;
    }
}

TEST(RenderFigure, ColoursAreStraightAndEmptyPixelsZero) {
    const std::string svg = figure(R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000" fill-opacity="0.5"/>)"
                                   R"(<rect x="20" y="0" width="10" height="10" fill="#336699"/>)",
                                   40, 10);
    const auto image = render_figure(svg, false, 1.0f);
    ASSERT_TRUE(image);
    const auto half = pixel(*image, 5, 5);
    // Half-transparent red keeps its full 255 with alpha near 128. Premultiplied pixels, the form
    // cairo draws in, would have about 128 in red as well.
    EXPECT_EQ(half[0], 255);
    EXPECT_EQ(half[1], 0);
    EXPECT_NEAR(half[3], 128, 1);
    EXPECT_EQ(pixel(*image, 25, 5), (std::array<std::uint8_t, 4>{0x33, 0x66, 0x99, 255}));
    // Column 15 lies in the gap between the two squares, which end at 10 and start at 20.
    EXPECT_EQ(pixel(*image, 15, 5), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
}

TEST(RenderFigure, PixelsKeepTheirPlaceInPicturesOfOddWidth) {
    const auto image =
        render_figure(figure(R"(<rect x="6" y="2" width="1" height="1" fill="#0000ff"/>)", 7, 3), false, 1.0f);
    ASSERT_TRUE(image);
    // Probes the last column and row. Rows are 7 x 4 = 28 bytes with no padding, so a wrong row
    // length would move this pixel, and swapped channels would turn the blue red.
    EXPECT_EQ(pixel(*image, 6, 2), (std::array<std::uint8_t, 4>{0, 0, 255, 255}));
    EXPECT_EQ(pixel(*image, 5, 2), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(pixel(*image, 6, 1), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
}

TEST(RenderFigure, DarkThemeLightensTheGreys) {
    const std::string svg = figure(R"(<rect width="10" height="10" fill="#85828f"/>)", 10, 10);
    const auto light = render_figure(svg, false, 1.0f);
    const auto dark = render_figure(svg, true, 1.0f);
    ASSERT_TRUE(light && dark);
    EXPECT_EQ(pixel(*light, 5, 5), (std::array<std::uint8_t, 4>{0x85, 0x82, 0x8f, 255}));
    // The replacement is an exact colour, so a change to the dark greys has to be made here too.
    EXPECT_EQ(pixel(*dark, 5, 5), (std::array<std::uint8_t, 4>{0xb4, 0xb1, 0xbf, 255}));
}

TEST(RenderFigure, FarCoordinatesDrawWithinTheBox) {
    // A line from inside to far outside still draws its inside part.
    const std::string svg =
        figure(R"(<path d="M 0 5 L 900000000 5" stroke="#000000" stroke-width="4"/>)", 20, 10);
    const auto image = render_figure(svg, false, 1.0f);
    ASSERT_TRUE(image);
    // The stroke is 4 wide around y = 5 and covers rows 3 to 6 in full, so the pixel is opaque
    // without any smoothing at the edge.
    EXPECT_EQ(pixel(*image, 10, 5)[3], 255);
}

TEST(RenderFigure, TextIsDrawnWithTheFigureFonts) {
    const auto image = render_figure(
        figure(R"(<text x="4" y="30" font-size="24" font-family="sans-serif">Km 0.25</text>)", 200, 40), false, 1.0f);
    ASSERT_TRUE(image);
    int inked = 0;
    // Counts pixels whose alpha is not 0. The bound below is loose because the exact shapes depend
    // on the font.
    for (std::size_t at = 3; at < image->pixels.size(); at += 4) inked += image->pixels[at] != 0;
    EXPECT_GT(inked, 100);
}

TEST(RenderFigure, ThreadsAtOnceDrawWhatOneThreadDraws) {
    // Each drawing asks for text sizes no other has asked for, so threads
    // look fonts up at the same time, then the same drawings are made one
    // by one.
    const std::string svg = figure(
        R"(<text x="4" y="30" font-size="20" font-family="sans-serif">Km 0.25</text>)"
        R"(<text x="4" y="60" font-size="14" font-weight="bold" font-family="monospace">v = 8.889</text>)",
        200, 70);
    constexpr std::size_t kThreads = 4, kEach = 4;
    // Steps of 1/16 are exact in a float, so the second round asks for precisely the same scales,
    // from 1 to 1.9375.
    const auto scale = [](std::size_t k) { return 1.0f + 0.0625f * static_cast<float>(k); };
    // Sized before the threads start, so that no slot moves while they write.
    std::vector<std::vector<std::uint8_t>> drawn(kThreads * kEach);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (std::size_t i = 0; i < kEach; ++i) {
                // Gives each thread its own slots, so no lock is needed: thread 1 fills 1, 5, 9
                // and 13. A drawing that fails leaves its slot empty and is caught by the
                // comparison below.
                const std::size_t k = i * kThreads + t;
                if (auto image = render_figure(svg, false, scale(k))) drawn[k] = std::move(image->pixels);
            }
        });
    }
    // All threads must have ended before the slots are read.
    for (std::thread& thread : threads) thread.join();
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        const auto alone = render_figure(svg, false, scale(k));
        ASSERT_TRUE(alone);
        EXPECT_EQ(drawn[k], alone->pixels) << "drawing " << k;
    }
}

TEST(RasteriseCard, ThreadsAtOnceDrawAndMeasureWhatOneThreadDoes) {
    const auto card = [](std::size_t k) {
        return figure("<text x=\"8\" y=\"40\" font-size=\"" + std::to_string(18 + k) +
                          "\" font-family=\"sans-serif\">Lesson " + std::to_string(k) + ": kinetics</text>",
                      320, 60);
    };
    constexpr std::size_t kThreads = 4, kEach = 3;
    std::vector<std::vector<std::uint8_t>> drawn(kThreads * kEach);
    // -1 marks a slot that was not filled and -2 a measurement that failed.
    std::vector<double> ink(kThreads * kEach, -1);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (std::size_t i = 0; i < kEach; ++i) {
                const std::size_t k = i * kThreads + t;
                if (auto picture = rasterise_svg(card(k), 320, 60)) drawn[k] = std::move(picture->pixels);
                ink[k] = svg_ink_right(card(k)).value_or(-2);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        const auto alone = rasterise_svg(card(k), 320, 60);
        ASSERT_TRUE(alone);
        EXPECT_EQ(drawn[k], alone->pixels) << "card " << k;
        // The text starts at x = 8, so its right edge must lie beyond that. This also rejects the
        // two markers; without it, a card that fails both times would pass the next check as -2
        // against -2.
        EXPECT_GT(ink[k], 8.0) << "card " << k;
        EXPECT_EQ(ink[k], svg_ink_right(card(k)).value_or(-2)) << "card " << k;
    }
}

}  // namespace
