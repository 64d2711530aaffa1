// Text runs of the typesetter: the width and baseline come from the baked
// font scaled to the run's size; the ascent and descent from the classes of
// the run's characters, so every formula of a size has the same line
// heights whatever the font.
#include <cfloat>
#include <string_view>

#include "math/math_fonts.h"
#include "math/math_layout.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qorvel {

namespace {

bool contains(std::u32string_view set, char32_t c) { return set.find(c) != std::u32string_view::npos; }

bool is_tall(char32_t c) {
    if (c >= U'0' && c <= U'9') return true;
    if (qo::unicode::is_uppercase(c)) return true;
    return contains(U"bdfhklt()[]{}|/\u2211\u220F\u222B\u221A\u2016\u230A\u230B\u2308\u2309\u2113\u2202", c);
}

bool is_deep(char32_t c) {
    return contains(U"gjpqy\u03B2\u03B3\u03B6\u03B7\u03BC\u03BE\u03C1\u03C6\u03C7\u03C8()[]{}|/,;\u222B\u230A\u230B", c);
}

// Pixels per point of the book's atlas (1 before the first bake).
float atlas_scale(const FontBook* fonts) {
    const float scale = fonts ? fonts->baked_pixels_per_point() : 0.0f;
    return scale > 0 ? scale : 1.0f;
}

}  // namespace

MathBox layout_math_text(FontBook* fonts, std::string_view text, FontFamily family, float size, ImU32 colour) {
    MathBox box;
    bool tall = false, deep = false;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = qo::utf8::decode(text, i);
        tall = tall || is_tall(c);
        deep = deep || is_deep(c);
    }
    box.ascent = size * (tall ? 0.74f : 0.54f);
    box.descent = size * (deep ? 0.22f : 0.02f);

    ImFont* font = fonts ? math_font(*fonts, family, size) : nullptr;
    float baseline = 0.93f * size;
    if (font && !text.empty()) {
        const float scale = atlas_scale(fonts);
        const float pixels = size * scale;
        box.width = font->CalcTextSizeA(pixels, FLT_MAX, 0, text.data(), text.data() + text.size()).x / scale;
        baseline = font->Ascent * (pixels / font->FontSize) / scale;
    }
    box.items.push_back(MathText{font, size, colour, std::string(text), {0, -baseline}});
    return box;
}

}  // namespace qorvel
