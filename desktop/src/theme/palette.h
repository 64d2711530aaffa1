// The 14 colours the program's own widgets draw with, light and dark, and
// the colour arithmetic of the theme: a colour "at N %" scales its four
// premultiplied channels, alpha included, by N / 100, rounding half up.
#pragma once

#include <array>
#include <cstdint>

#include <imgui.h>

namespace qorvel {

// Premultiplied RGBA, 8 bits a channel.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

constexpr Rgba rgb(std::uint32_t hex) {
    return {static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>(hex >> 8), static_cast<std::uint8_t>(hex),
            255};
}

Rgba at_percent(Rgba colour, int percent);

// Dear ImGui works in straight (unmultiplied) alpha.
ImU32 to_imgui(Rgba colour);
ImVec4 to_imgui_vec(Rgba colour);

struct Palette {
    bool dark = false;
    Rgba panel, faint, surface, field, hover, border, text, muted, faint_text, accent, accent_soft, good, bad, bad_soft;
};

Palette palette_for(bool dark);

}  // namespace qorvel
