// Escaping, cutting and counting of figure texts.
#include "figkit/svg_text.h"

#include "qo/text/utf8.h"

namespace orvane::figkit {

// Measures, cuts and joins figure texts, counting in UTF-8 characters so that a cut never splits
// one.
std::size_t char_count(std::string_view text) { return qo::utf8::length(text); }

std::string truncate_text(std::string_view text, std::size_t limit) {
    if (char_count(text) <= limit) return std::string(text);
    // The three dots count towards the limit: a limit of 10 keeps 7 characters.
    const std::size_t keep = limit < 3 ? 0 : limit - 3;
    std::string cut(text.substr(0, qo::utf8::byte_offset(text, keep)));
    cut += "...";
    return cut;
}

std::string join(std::span<const std::string> texts, std::string_view separator) {
    std::string joined;
    for (const std::string& text : texts) {
        // Empty texts at the front add no separator.
        if (!joined.empty()) joined += separator;
        joined += text;
    }
    return joined;
}

}  // namespace orvane::figkit
