// Letter class choosers of the sequence figures.
#include "figkit/letter_classes.h"

namespace orvane::figkit {

// Picks the CSS class of a sequence letter from its position or its character, for use as
// letter_grid's chooser; an empty result leaves the cell in the grid's default class. Choosers
// that need settings are returned as lambdas holding their own copies, so they can outlive the
// arguments.
std::function<std::string(std::size_t, char32_t)> marked_letter_class(std::vector<bool> flags) {
    return [flags = std::move(flags)](std::size_t position, char32_t) {
        return position < flags.size() && flags[position] ? std::string("qop-b") : std::string();
    };
}

std::string codon_class(std::size_t position, char32_t) { return (position / 3) % 2 == 0 ? "qop-b" : "qop-b4"; }

std::string uracil_class(std::size_t, char32_t letter) { return letter == U'U' ? "qop-b" : ""; }

std::string thymine_class(std::size_t, char32_t letter) { return letter == U'T' ? "qop-b4" : ""; }

std::string base_pair_class(std::size_t, char32_t letter) {
    if (letter == U'A' || letter == U'T' || letter == U'U') return "qop-b";
    if (letter == U'C' || letter == U'G') return "qop-b2";
    return "";
}

std::function<std::string(std::size_t, char32_t)> orf_class(std::size_t start, std::size_t length) {
    return [start, length](std::size_t p, char32_t) -> std::string {
        // Testing p < start first keeps the unsigned subtraction from wrapping.
        if (p < start || p - start >= length) return "";
        if (p - start < 3) return "qop-b2";
        // With length 9, offsets 6 to 8 are the last codon. A frame of 3 letters is all first
        // codon.
        if (p - start + 3 >= length) return "qop-b3";
        return ((p - start) / 3) % 2 == 0 ? "qop-b" : "qop-b4";
    };
}

std::string aromatic_mark_class(std::size_t, char32_t letter) {
    return letter == U'F' || letter == U'W' || letter == U'Y' ? "qop-b" : "";
}

}  // namespace orvane::figkit
