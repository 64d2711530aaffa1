// read_sequence: the letters of a text input.
#include "figures/sequence_input.h"

#include "figures/input_text.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace orvane::figures {

std::optional<std::u32string> read_sequence(const qo::FigureRequest& request, std::string_view name,
                                            std::size_t max_letters) {
    std::optional<std::string> text = text_input(request, name);
    if (!text) return std::nullopt;
    std::u32string letters;
    // Goes by code points, not bytes, so a letter of several UTF-8 bytes counts once. Digits,
    // blanks and punctuation are dropped: "ac-g 1" becomes "ACG".
    for (char32_t c : qo::utf8::code_points(*text)) {
        const bool ascii_letter = (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
        if (!ascii_letter && (c < 0x80 || !qo::unicode::is_alphabetic(c))) continue;
        if (c >= U'a' && c <= U'z') c -= U'a' - U'A';
        // Tested before adding, and only for kept letters: exactly max_letters pass, while one
        // more rejects the whole input instead of cutting it short.
        if (letters.size() == max_letters) return std::nullopt;
        letters.push_back(c);
    }
    if (letters.empty()) return std::nullopt;
    return letters;
}

std::string sequence_text(std::u32string_view letters) {
    std::string text;
    for (char32_t c : letters) qo::utf8::append(text, c);
    return text;
}

}  // namespace orvane::figures
