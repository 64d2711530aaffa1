// The light and dark palettes and the theme's colour arithmetic.
#include "theme/palette.h"

namespace qorvel {

// Doubling both sides keeps the half in whole numbers: 255 at 50 % is (25500 + 100) / 200 = 128.
// Percentages above 100 stop at 255.
Rgba at_percent(Rgba colour, int percent) {
    const auto scale = [percent](std::uint8_t channel) {
        const int scaled = (channel * percent * 2 + 100) / 200;  // channel * N / 100 + 0.5, truncated
        return static_cast<std::uint8_t>(scaled > 255 ? 255 : scaled);
    };
    return {scale(colour.r), scale(colour.g), scale(colour.b), scale(colour.a)};
}

ImVec4 to_imgui_vec(Rgba colour) {
    // Fully transparent has no straight colour to recover, and the division below would be by
    // zero.
    if (colour.a == 0) return {0, 0, 0, 0};
    const float a = colour.a / 255.0f;
    const auto straight = [&](std::uint8_t channel) {
        // Undoes the premultiplication: 64 at alpha 128 gives 0.5. A channel larger than its alpha
        // would pass 1, hence the limit.
        const float v = channel / 255.0f / a;
        return v > 1.0f ? 1.0f : v;
    };
    return {straight(colour.r), straight(colour.g), straight(colour.b), a};
}

ImU32 to_imgui(Rgba colour) { return ImGui::ColorConvertFloat4ToU32(to_imgui_vec(colour)); }

// Values are matched to Palette's fields by position. Since all but the first are Rgba, two
// swapped entries would still compile, so a new field must be added at the same place in both
// lists.
Palette palette_for(bool dark) {
    if (dark) {
        return {true,          rgb(0x0b0b10), rgb(0x101017), rgb(0x15151d), rgb(0x1c1c26),
                rgb(0x22222e), rgb(0x262631), rgb(0xeeedf3), rgb(0xa4a1ad), rgb(0x6f6c7a),
                rgb(0xf0347a), rgb(0x3a1628), rgb(0x3ddc97), rgb(0xff867a), rgb(0x34181a)};
    }
    return {false,         rgb(0xf6f4ef), rgb(0xefece5), rgb(0xffffff), rgb(0xf7f5f1),
            rgb(0xece8e0), rgb(0xe2ded5), rgb(0x19171f), rgb(0x57545f), rgb(0x8e8a95),
            rgb(0xc8155a), rgb(0xfbe4ed), rgb(0x0f8055), rgb(0xb03528), rgb(0xfcece9)};
}

}  // namespace qorvel
