// Escaping, measuring and wrapping card text.
#include "record/card_text.h"

#include <fmt/format.h>

#include "qo/text/unicode.h"
#include "qo/text/utf8.h"
#include "raster/rasterise_svg.h"

namespace qorvel {

namespace {

// Turns plain text into lines that fit a card. wrap_text splits the text into words here, then
// asks measure_text_width about each longer candidate line, which in turn renders the escaped text
// as a small SVG and reads where its ink ends. Measuring through the rasteriser makes a wrap cost
// about one rendering per word.
std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (const char32_t c : qo::utf8::code_points(text)) {
        if (qo::unicode::is_white_space(c)) {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            qo::utf8::append(word, c);
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

}  // namespace

std::string escape_markup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Working byte by byte is enough for UTF-8, whose multi-byte sequences never contain these
        // ASCII characters.
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string one_decimal(double value) { return fmt::format("{:.1f}", value); }

std::string svg_size(double value) { return fmt::format("{}", value); }

float measure_text_width(std::string_view text, float font_size, bool bold) {
    if (qo::unicode::trim_white_space(text).empty()) return 0;
    // The text starts at x = 0, so the right edge of its ink is its width. The baseline lies two
    // font sizes down in a canvas three sizes high, leaving room above and below the letters.
    const std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20000\" height=\"{}\"><text x=\"0\" y=\"{}\" "
        "font-family=\"Liberation Sans, DejaVu Sans\" font-size=\"{}\" font-weight=\"{}\">{}</text></svg>",
        svg_size(3.0 * font_size), svg_size(2.0 * font_size), svg_size(font_size), bold ? 700 : 400,
        escape_markup(text));
    const auto right = svg_ink_right(svg);
    // Without an ink edge the width is estimated: a length of 10 at size 20 gives 110.
    if (!right) return static_cast<float>(qo::utf8::length(text)) * font_size * 0.55f;
    return static_cast<float>(std::max(0.0, *right));
}

std::vector<std::string> wrap_text(std::string_view text, float font_size, bool bold, float limit) {
    std::vector<std::string> lines;
    std::string line;
    for (std::string& word : words_of(text)) {
        if (line.empty()) {
            // The first word of a line is taken unmeasured, so an overlong word cannot stall the
            // loop.
            line = std::move(word);
            continue;
        }
        std::string longer = line + " " + word;
        if (measure_text_width(longer, font_size, bold) <= limit) {
            line = std::move(longer);
        } else {
            lines.push_back(std::move(line));
            line = std::move(word);
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace qorvel
