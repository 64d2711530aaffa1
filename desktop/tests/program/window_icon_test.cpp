// Tests of the window icon decoded from its built-in picture.
#include <gtest/gtest.h>

#include <vector>

#include "platform/window_icon.h"

namespace qorvel {
namespace {

TEST(WindowIcon, BuiltInPictureDecodesToOpaqueCornersFreeRgba) {
    const std::optional<IconImage> icon = decode_png_rgba(window_icon_png());
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width, 256u);
    EXPECT_EQ(icon->height, 256u);
    // Four bytes a pixel, 262144 in all, with alpha the fourth byte of each; index 3 is the alpha
    // of the top left pixel.
    ASSERT_EQ(icon->pixels.size(), 256u * 256u * 4u);
    EXPECT_EQ(icon->pixels[3], 0) << "the rounded corner is transparent";
    // Row 128, column 40: halfway down but near the left side. The pixel starts at byte 131232 and
    // its alpha is at 131235.
    const std::size_t centre = (128u * 256u + 40u) * 4u;
    EXPECT_EQ(icon->pixels[centre + 3], 255) << "the face is opaque";
}

TEST(WindowIcon, BytesThatAreNotAPngGiveNoIcon) {
    const std::vector<unsigned char> junk{'n', 'o', 't', ' ', 'p', 'n', 'g'};
    EXPECT_FALSE(decode_png_rgba(junk));
    EXPECT_FALSE(decode_png_rgba({}));
    // A PNG header cut short.
    const auto png = window_icon_png();
    EXPECT_FALSE(decode_png_rgba(png.first(64)));
}

}  // namespace
}  // namespace qorvel
