// The font files built into the program, looked up by name.
#include "fonts/embedded_fonts.h"

#include <array>

namespace qorvel {

std::span<const EmbeddedFont> embedded_fonts() {
    // Built on the first call and kept until the program ends, so the returned span stays valid.
    // The language makes this first initialisation safe when two threads bake fonts at once.
    static const std::array<EmbeddedFont, 9> fonts{{
        {"ui", font_bytes_ui()},
        {"ui-bold", font_bytes_ui_bold()},
        {"ui-mono", font_bytes_ui_mono()},
        {"sans", font_bytes_sans()},
        {"bold", font_bytes_bold()},
        {"mono", font_bytes_mono()},
        {"serif", font_bytes_serif()},
        {"serif-it", font_bytes_serif_it()},
        {"serif-bf", font_bytes_serif_bf()},
    }};
    return fonts;
}

std::span<const unsigned char> embedded_font(std::string_view name) {
    // Names must match exactly, including case.
    for (const EmbeddedFont& font : embedded_fonts()) {
        if (font.name == name) return font.bytes;
    }
    return {};
}

}  // namespace qorvel
