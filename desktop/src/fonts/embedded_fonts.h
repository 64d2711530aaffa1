// The nine font files built into the program (Debian's font packages, see
// desktop/CMakeLists.txt), each the bytes of a complete TrueType file.
#pragma once

#include <span>
#include <string_view>

namespace qorvel {

std::span<const unsigned char> font_bytes_ui();        // Liberation Sans Regular
std::span<const unsigned char> font_bytes_ui_bold();   // Liberation Sans Bold
std::span<const unsigned char> font_bytes_ui_mono();   // Noto Sans Mono Regular
std::span<const unsigned char> font_bytes_sans();      // DejaVu Sans Book
std::span<const unsigned char> font_bytes_bold();      // DejaVu Sans Bold
std::span<const unsigned char> font_bytes_mono();      // DejaVu Sans Mono Book
std::span<const unsigned char> font_bytes_serif();     // DejaVu Serif Book
std::span<const unsigned char> font_bytes_serif_it();  // DejaVu Serif Italic
std::span<const unsigned char> font_bytes_serif_bf();  // DejaVu Serif Bold

struct EmbeddedFont {
    std::string_view name;  // "ui", "ui-bold", "ui-mono", "sans", "bold", "mono", "serif", "serif-it", "serif-bf"
    std::span<const unsigned char> bytes;
};

// The nine files under their font names, in that order.
std::span<const EmbeddedFont> embedded_fonts();

// The file of a font name; empty for an unknown name.
std::span<const unsigned char> embedded_font(std::string_view name);

}  // namespace qorvel
