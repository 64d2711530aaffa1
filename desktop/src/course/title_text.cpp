// Thumbnail titles measured by an estimate of the bold face's widths.
#include "course/title_text.h"

#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qorvel {

// Counts 0.55 of the size for each code point: ten at size 84 measure 462.
float measure_title_text(std::string_view text, float size) {
    if (qo::unicode::trim_white_space(text).empty()) return 0;
    return static_cast<float>(qo::utf8::length(text)) * size * 0.55f;
}

// Fills lines greedily. At size 84 a line holds 15 characters (693); a sixteenth would make 739.2.
// A single word that is too wide keeps its own line unbroken, and fit_thumbnail_title then tries a
// smaller size.
std::vector<std::string> wrap_title_text(std::string_view text, float size) {
    std::vector<std::string> lines;
    std::string line, word;
    auto add_word = [&] {
        if (word.empty()) return;
        if (line.empty()) line = word;
        else if (measure_title_text(line + " " + word, size) <= 700) line += " " + word;
        else {
            lines.push_back(line);
            line = word;
        }
        word.clear();
    };
    for (char32_t c : qo::utf8::code_points(text)) {
        if (qo::unicode::is_white_space(c)) add_word();
        else qo::utf8::append(word, c);
    }
    add_word();
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace qorvel
