// The ask box's hint cut to fit a narrow window.
#include "app/panels/ask_box_hint.h"

#include <cmath>

#include "app/panes/text_count.h"

namespace qorvel {

std::size_t ask_hint_limit(float column_width) {
    const double n = std::floor(static_cast<double>(column_width) / 7.4) - 18;
    // Below 21 the cut hint says too little to be worth cutting finer.
    return n >= 21 && n < 1e9 ? static_cast<std::size_t>(n) : 20;
}

std::string ask_box_hint(std::string_view hint, float column_width, bool narrow) {
    if (!narrow) return std::string(hint);
    const std::size_t limit = ask_hint_limit(column_width);
    if (char_count(hint) <= limit) return std::string(hint);
    std::size_t end = 0;
    std::size_t seen = 0;
    while (end < hint.size()) {
        if ((static_cast<unsigned char>(hint[end]) & 0xC0) != 0x80) {
            if (seen == limit) break;
            ++seen;
        }
        ++end;
    }
    std::string cut(hint.substr(0, end));
    while (!cut.empty() && (cut.back() == ' ' || cut.back() == '\t' || cut.back() == '\n' || cut.back() == '\r')) {
        cut.pop_back();
    }
    return cut + "\xE2\x80\xA6";
}

}  // namespace qorvel
