// letter_grid and its built-in class choosers.
#include "figkit/letter_grid.h"

#include <algorithm>

#include "figkit/svg_text.h"
#include "qo/figures/figure_api.h"
#include "qo/text/utf8.h"

namespace orvane::figkit {

using qo::svg_fixed1;

// Draws a sequence as rows of square SVG cells, each holding one letter. letters_of first splits
// UTF-8 into code points, so that positions count characters and not bytes. letter_grid then asks
// the chooser for a class per cell and returns the markup with the y where the next block can
// start. The choosers at the end match capital letters only.
std::u32string letters_of(std::string_view text) {
    std::u32string letters;
    for (char32_t c : qo::utf8::code_points(text)) letters.push_back(c);
    return letters;
}

TextBlock letter_grid(std::u32string_view letters, std::size_t per_row, double top, const ClassChooser& chooser) {
    TextBlock grid{{}, top};
    if (letters.empty()) return grid;
    if (per_row == 0) per_row = 1;
    const std::size_t n = letters.size();
    const std::size_t d = std::min(n, per_row);
    // The pitch of the cells: 20 letters in a row give 440 / 20 = 22, while 10 would give 44 and
    // are held at 30.
    const double f = std::min(440.0 / static_cast<double>(d), 30.0);
    const double side = f - 2;
    const double baseline = 0.66 * f;
    // Set as a style: the stylesheet's size for the class outranks an attribute.
    const double size = std::min(15.0, std::max(8.0, 0.55 * f));
    const std::string side_text = svg_fixed1(side);
    const std::string size_text = qo::svg_font_size(size);
    double y = top;
    // d is smaller than per_row only when everything fits in one row, so first equals row *
    // per_row throughout.
    for (std::size_t first = 0, row = 0; first < n; first += d, ++row) {
        const std::string y_text = svg_fixed1(y);
        const std::string letter_y = svg_fixed1(y + baseline);
        // Row numbers appear only when there is more than one row. They give the position of the
        // row's first letter counted from 1: 1, 11, 21 for rows of 10.
        if (per_row < n)
            grid.svg += "<text class=\"qop-t\" x=\"52.0\" y=\"" + letter_y +
                        "\" text-anchor=\"end\"" + qo::svg_font_size(12) + ">" + std::to_string(row * per_row + 1) + "</text>";
        for (std::size_t i = 0; i < d && first + i < n; ++i) {
            const std::size_t position = row * per_row + i;
            const char32_t letter = letters[first + i];
            std::string cls = chooser ? chooser(position, letter) : std::string();
            // Covers both a missing chooser and one that returned no class.
            if (cls.empty()) cls = "qop-f";
            const double x = 60 + static_cast<double>(i) * f;
            std::string glyph;
            qo::utf8::append(glyph, letter);
            grid.svg += "<rect class=\"" + cls + "\" x=\"" + svg_fixed1(x) + "\" y=\"" + y_text + "\" width=\"" +
                        side_text + "\" height=\"" + side_text + "\"/><text class=\"qop-bt\" x=\"" +
                        svg_fixed1(x + side / 2) + "\" y=\"" + letter_y + "\" text-anchor=\"middle\"" + size_text + ">" +
                        xml_escape(glyph) + "</text>";
        }
        // Rows are 4 further apart than cells within a row.
        y += f + 4;
    }
    grid.y = y;
    return grid;
}

std::string gc_class(std::size_t, char32_t letter) {
    return letter == U'C' || letter == U'G' ? "qop-b" : "";
}

std::string aromatic_class(std::size_t, char32_t letter) {
    switch (letter) {
    case U'F': return "qop-b";
    case U'W': return "qop-b2";
    case U'Y': return "qop-b3";
    default: return "";
    }
}

}  // namespace orvane::figkit
