// Typing stages and caption lengths.
#include "automation/typing_stages.h"

#include <algorithm>

#include "automation/action_args.h"

namespace qorvel {

// Splits a typed text at its spaces into growing prefixes, and counts a caption's words to get its
// reading time.
std::vector<std::string> typing_prefixes(std::string_view text) {
    std::vector<std::size_t> cuts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') cuts.push_back(i);
    }
    cuts.push_back(text.size());
    const std::size_t words = cuts.size();
    const std::size_t stages = std::min<std::size_t>(words, 14);
    std::vector<std::string> prefixes;
    for (std::size_t j = 1; j <= stages; ++j) {
        // Rounding up spreads the cuts and makes the last one reach the end: 20 words in 14 stages
        // are cut after words 2, 3, 5 and so on up to 20.
        const std::size_t cut = (j * words + stages - 1) / stages;  // ceil, from 1
        prefixes.emplace_back(text.substr(0, cuts[cut - 1]));
    }
    return prefixes;
}

float caption_seconds(std::string_view text) {
    std::size_t words = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::string_view rest = skip_blanks(text.substr(pos));
        if (rest.empty()) break;
        ++words;
        pos = text.size() - rest.size();
        const std::size_t blank = find_blank(text, pos);
        if (blank == std::string_view::npos) break;
        pos = blank;
    }
    // Six words give about 3.3 s; three would give 2.15 s and are raised to 2.5.
    return std::max(1.0f + static_cast<float>(words) / 2.6f, 2.5f);
}

}  // namespace qorvel
